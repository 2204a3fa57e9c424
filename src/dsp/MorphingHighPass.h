#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quorvik9R
{

/** A framework biquad whose coefficients slide on a straight line between two designs, driven
    sample by sample by a position from 0 (start design) to 1 (end design).

    Coefficients are recomputed only when the position changes (exact comparison; a NaN position
    always counts as a change), so a steady position costs nothing beyond the biquad itself. They
    are installed without the framework's lock: only the audio thread ever touches this filter, so
    the lock would guard nothing, and the numbers installed are the same either way.
*/
class MorphingHighPass : public juce::IIRFilter
{
public:
    /** Installs the start design and remembers the line towards the end design (message thread). */
    void setRange (const juce::IIRCoefficients& startCoefficients,
                   const juce::IIRCoefficients& endCoefficients) noexcept;

    /** One block of the filter inside a caller's per-sample loop (audio thread). Works on local
        copies, which the compiler keeps in registers, and stores the memories, the installed
        coefficients and their position back when it ends. Everything is inline so that the
        copies never leave the caller's frame. */
    class BlockPass
    {
    public:
        explicit BlockPass (MorphingHighPass& filterToRun) noexcept
            : filter (filterToRun),
              installedPosition (filterToRun.lastPosition),
              v1 (filterToRun.v1),
              v2 (filterToRun.v2)
        {
            for (int k = 0; k < 5; ++k)
            {
                start[k] = filter.start[k];
                delta[k] = filter.delta[k];
                c[k] = filter.coefficients.coefficients[k];
            }
        }

        ~BlockPass()
        {
            for (int k = 0; k < 5; ++k)
                filter.coefficients.coefficients[k] = c[k];

            filter.v1 = v1;
            filter.v2 = v2;
            filter.lastPosition = installedPosition;
        }

        /** Filters one sample with the coefficients for the position: the arithmetic of
            IIRFilter::processSingleSampleRaw, snap of tiny outputs to zero included. */
        float process (float in, double position) noexcept
        {
            if (! (position == installedPosition))
            {
                for (int k = 0; k < 5; ++k)
                    c[k] = (float) (start[k] + position * delta[k]);

                installedPosition = position;
            }

            auto out = c[0] * in + v1;

            JUCE_SNAP_TO_ZERO (out);

            v1 = c[1] * in - c[3] * out + v2;
            v2 = c[2] * in - c[4] * out;
            return out;
        }

        BlockPass (const BlockPass&) = delete;
        BlockPass& operator= (const BlockPass&) = delete;

    private:
        MorphingHighPass& filter;
        double start[5], delta[5];
        double installedPosition;
        float c[5];
        float v1, v2;
    };

    double start[5] {};         ///< b0, b1, b2, a1, a2 at position 0
    double delta[5] {};         ///< change of each coefficient from position 0 to position 1
    double lastPosition = -1.0; ///< position of the installed coefficients; -1 before setRange()

private:
    friend class StereoMorphingHighPass;
    friend class TransfoStereoPassAvx2;
};

} // namespace Quorvik9R
