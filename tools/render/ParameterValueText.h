#pragma once

#include <juce_core/juce_core.h>

namespace Quorvik9R::render
{

/** What a host value means for the parameter at this index, in the units a user thinks in
    ("+8.64 dB", "10 kHz", "632.5 Hz", "order 2, 12 dB/oct", "on"). The conversions are the
    processor's own: gains d = v * 48 - 24, choices int (v * n + 0.5), cutoffs 10^(3v + 1.30103). */
juce::String describeParameterValue (int parameterIndex, float hostValue);

} // namespace Quorvik9R::render
