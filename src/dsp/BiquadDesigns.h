#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quorvik9R
{

/** Second-order low-pass with a free Q (bilinear transform, prewarped at the corner).
    Note the argument order: Q before frequency. Coefficients are normalised and rounded to float. */
juce::IIRCoefficients makeLowPassQ (double sampleRate, double Q, double frequency) noexcept;

/** Second-order high-pass with a free Q; same form and argument order as makeLowPassQ. */
juce::IIRCoefficients makeHighPassQ (double sampleRate, double Q, double frequency) noexcept;

} // namespace Quorvik9R
