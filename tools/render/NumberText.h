#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace Quorvik9R::render
{

/** Reads a whole text as one finite decimal number ("0.25", "+6", "-3.5e-1"); anything else
    (empty, trailing characters, "nan", "inf", hexadecimal) gives no value. Surrounding blanks are
    allowed. Unlike juce::String::getDoubleValue, "abc" is not silently 0. */
std::optional<double> parseNumber (const juce::String& text);

/** Reads a whole text as a decimal integer, with the same strictness. */
std::optional<long long> parseInteger (const juce::String& text);

/** The shortest decimal text that reads back as exactly this float ("0.5", "0.68000001"). */
juce::String shortestText (float value);

} // namespace Quorvik9R::render
