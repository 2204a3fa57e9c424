#pragma once

#include "processor/Parameters.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <string>

namespace Quorvik9R::settingsText
{

/** The saved settings: one XML element on one line, no declaration,
    <OSK9R270SETTINGS Version="1.0.2" Gain="0.5" ... Bypass="0"/>, one attribute per parameter
    in index order, named by its state key and holding its host value. */
inline constexpr const char* tagName = "OSK9R270SETTINGS";

using HostValues = std::array<float, totalNumParams>;
using RestoredValues = std::array<std::optional<float>, totalNumParams>;

/** A number as C's "%.20g" writes it in the C locale, whatever locale the host has set:
    20 significant digits, no trailing zeros, an exponent (e-08) only below 1e-4. */
std::string formatNumber (double value);

/** The element for these host values, index order 0 .. 16. */
std::string write (const HostValues& hostValues);

/** Reads an element written by write(), or by any earlier build. Nothing when the text is not one
    complete, well-formed element with our tag. Otherwise one entry per parameter: the attribute's
    number when it is present and a finite number (not yet limited to the host range), else empty.
    The version and any attribute this build does not know are ignored. */
std::optional<RestoredValues> read (const juce::String& text);

} // namespace Quorvik9R::settingsText
