#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace Quorvik9R::render
{

namespace
{
    template <typename Number>
    std::optional<Number> parseWhole (const juce::String& text)
    {
        auto trimmed = text.trim().toStdString();
        auto* first = trimmed.data();
        auto* last = first + trimmed.size();

        // from_chars takes no leading plus, but "+6dB" is how people write a boost.
        if (first != last && *first == '+' && (last - first) > 1 && *(first + 1) != '-')
            ++first;

        Number value {};
        const auto [end, error] = std::from_chars (first, last, value);
        if (error != std::errc() || end != last || first == last)
            return std::nullopt;
        return value;
    }
} // namespace

std::optional<double> parseNumber (const juce::String& text)
{
    // from_chars would read "nan" and "inf"; neither is a setting anybody means.
    const auto value = parseWhole<double> (text);
    if (! value.has_value() || ! std::isfinite (*value))
        return std::nullopt;
    return value;
}

std::optional<long long> parseInteger (const juce::String& text)
{
    return parseWhole<long long> (text);
}

juce::String shortestText (float value)
{
    char digits[32] = {};
    const auto [end, error] = std::to_chars (digits, digits + sizeof (digits) - 1, value);
    juce::ignoreUnused (error);
    return juce::String (digits, (size_t) (end - digits));
}

} // namespace Quorvik9R::render
