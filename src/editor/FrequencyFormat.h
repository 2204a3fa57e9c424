#pragma once

#include <juce_core/juce_core.h>

namespace Quorvik9R
{

/** The text of a filter read-out: whole hertz below 1 kHz ("632 Hz"), otherwise kilohertz with
    exactly one decimal, rounded half up ("1.3 kHz", "20.0 kHz").
*/
juce::String formatFrequency (double frequencyHz);

} // namespace Quorvik9R
