#include "editor/FrequencyFormat.h"

#include <algorithm>

namespace Quorvik9R
{

juce::String formatFrequency (double frequencyHz)
{
    // A host may send positions far outside 0..1; keep the integer conversions defined.
    if (!(frequencyHz >= 0.0))
        frequencyHz = 0.0;

    frequencyHz = std::min (frequencyHz, 1.0e15);

    if (frequencyHz < 1000.0)
        return juce::String ((juce::int64)frequencyHz) + " Hz";

    // Counting tenths as an integer keeps the rounding half-up and independent of printf's
    // round-half-even, and never prints "-0.0" or an exponent.
    const auto tenths = (juce::int64) (frequencyHz * 0.001 * 10.0 + 0.5);
    return juce::String (tenths / 10) + "." + juce::String (tenths % 10) + " kHz";
}

} // namespace Quorvik9R
