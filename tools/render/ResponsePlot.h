#pragma once

#include "ResponseMeasurement.h"

#include <juce_graphics/juce_graphics.h>

namespace Quorvik9R::render
{

/** Draws a magnitude response on a log-frequency axis from 20 Hz to 20 kHz with a dB grid
    (every 6 dB, 0 dB marked), a title and the sample rate it was measured at. */
juce::Image drawResponsePlot (const std::vector<ResponsePoint>& points, const juce::String& title, double sampleRate);

/** The dB range shown: -36 to +24 dB, widened in 6 dB steps when the curve's peak needs it.
    Deep filter stops run off the bottom rather than squashing the interesting part. */
juce::Range<double> plotDecibelRange (const std::vector<ResponsePoint>& points);

/** Writes the picture as a PNG (complete or not at all). */
juce::Result writePng (const juce::Image& image, const juce::File& file);

} // namespace Quorvik9R::render
