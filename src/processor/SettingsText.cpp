#include "processor/SettingsText.h"
#include "processor/ParameterTable.h"
#include "processor/ProductInfo.h"

#include <charconv>
#include <cmath>

namespace Quorvik9R::settingsText
{

namespace
{
    /** The whole text must be one number; std::from_chars ignores the locale, unlike strtod. */
    std::optional<double> parseNumber (const juce::String& attributeValue)
    {
        auto text = attributeValue.trim().toStdString();

        if (! text.empty() && text.front() == '+')
            text.erase (0, 1);

        double value = 0.0;
        const auto* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars (text.data(), end, value);

        if (text.empty() || error != std::errc() || stop != end || ! std::isfinite (value))
            return std::nullopt;

        return value;
    }
} // namespace

std::string formatNumber (double value)
{
    char digits[64];
    const auto result = std::to_chars (digits, digits + sizeof (digits), value, std::chars_format::general, 20);
    return { digits, result.ptr };
}

std::string write (const HostValues& hostValues)
{
    std::string text = "<";
    text += tagName;
    text += " Version=\"";
    text += versionString;
    text += "\"";

    for (int i = 0; i < totalNumParams; ++i)
    {
        text += ' ';
        text += parameterTable::stateKey (i);
        text += "=\"";
        text += formatNumber ((double) hostValues[(size_t) i]);
        text += '"';
    }

    text += "/>";
    return text;
}

std::optional<RestoredValues> read (const juce::String& text)
{
    // JUCE's parser quietly returns an element cut off before its closing bracket, so a block
    // truncated there is caught by looking at the end of the text.
    juce::XmlDocument document (text);
    const auto element = document.getDocumentElement();

    if (element == nullptr || document.getLastParseError().isNotEmpty()
        || ! element->hasTagName (tagName) || ! text.trimEnd().endsWithChar ('>'))
        return std::nullopt;

    RestoredValues values;

    for (int i = 0; i < totalNumParams; ++i)
    {
        const juce::String key (parameterTable::stateKey (i));

        if (! element->hasAttribute (key))
            continue;

        if (const auto number = parseNumber (element->getStringAttribute (key)))
            values[(size_t) i] = (float) *number;
    }

    return values;
}

} // namespace Quorvik9R::settingsText
