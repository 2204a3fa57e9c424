#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quorvik9R
{

/** A framework biquad whose coefficients slide on a straight line between two designs, driven
    sample by sample by a position from 0 (start design) to 1 (end design).

    Coefficients are recomputed only when the position changes, so a steady position costs
    nothing beyond the biquad itself. They are written straight into the filter rather than
    through setCoefficients(): only the audio thread ever touches this filter, so its lock would
    guard nothing, and the installed numbers are the same either way.
*/
class MorphingHighPass : public juce::IIRFilter
{
public:
    /** Installs the start design and remembers the line towards the end design (message thread). */
    void setRange (const juce::IIRCoefficients& startCoefficients,
                   const juce::IIRCoefficients& endCoefficients) noexcept;

    /** Filters one sample with the coefficients for the given position (audio thread). */
    float processSample (float input, double position) noexcept
    {
        if (! (position == lastPosition))
            installPosition (position);

        // The arithmetic of IIRFilter::processSingleSampleRaw, snap of tiny outputs included.
        const float* c = coefficients.coefficients;
        auto out = c[0] * input + v1;

        JUCE_SNAP_TO_ZERO (out);

        v1 = c[1] * input - c[3] * out + v2;
        v2 = c[2] * input - c[4] * out;

        return out;
    }

    double start[5] {};         ///< b0, b1, b2, a1, a2 at position 0
    double delta[5] {};         ///< change of each coefficient from position 0 to position 1
    double lastPosition = -1.0; ///< position of the installed coefficients; -1 before setRange()

private:
    void installPosition (double position) noexcept;
};

} // namespace Quorvik9R
