#pragma once

#include "dsp/InlineIIRFilter.h"
#include "dsp/InstructionSet.h"
#include "dsp/MorphingHighPass.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quorvik9R
{

/** One channel of the transformer stage: its filters, envelope follower and flux memories.
    Built and designed by Quorvik9RTransfo::prepare(), then used only by the audio thread. */
struct TransfoChannelState
{
    /** Designs every filter for the sample rate and clears every memory. */
    explicit TransfoChannelState (double sampleRate);

    /** Runs the whole chain over a block in place: level-dependent high-pass, the 15 kHz and
        200 Hz bells, the flux stage with curve scale k = fluxScale, the high shelf. The flux curve
        runs in the given compiled form. */
    void process (float* samples, int numSamples, double fluxScale,
                  InstructionSet instructions = fastestInstructionSet()) noexcept;

    /** The level-dependent high-pass followed by the two bells, in one pass over the block: a 5 ms
        envelope of |x| slides the high-pass from its 42 Hz design (quiet) to its 18 Hz design
        (loud), sample by sample. */
    void processHighPassAndBells (float* samples, int numSamples) noexcept;

    /** Leaky integrator, the curve b = 1.5 a - 0.5 tanh (k a) / k with k = fluxScale (transparent
        for small a, slope 1.5 for large), then the matching leaky differentiator, in double. */
    void processFluxStage (float* samples, int numSamples, double fluxScale,
                           InstructionSet instructions = fastestInstructionSet()) noexcept;

    /** Clears the envelope and every memory; the designs stay (audio thread). A high-pass that
        was left with coefficients from a non-finite envelope recomputes them on its next sample. */
    void reset() noexcept;

    MorphingHighPass highPass;  ///< 42 Hz (quiet) to 18 Hz (loud), driven by the envelope
    double envelope = 0.0;      ///< envelope follower output
    double envelopeA;           ///< weight of the new rectified sample (5 ms time constant)
    double envelopeB;           ///< weight of the previous envelope, 1 - envelopeA
    InlineIIRFilter highShelf;  ///< broad shelf near the top of the band, gain growing with the rate
    InlineIIRFilter peak15k;    ///< +1 dB bell at 15 kHz
    InlineIIRFilter peak200;    ///< +1.5 dB bell at 200 Hz
    double fluxState = 0.0;     ///< integrator output of the previous sample
    double outState = 0.0;      ///< curve output of the previous sample
    double integratorLeak;      ///< c: the integrator feeds back 1 - c (2.5 ms time constant)
    double differentiatorLeak;  ///< the differentiator subtracts (1 - c) times the previous curve output
};

} // namespace Quorvik9R
