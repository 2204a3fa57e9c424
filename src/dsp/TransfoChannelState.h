#pragma once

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

    /** Level-dependent high-pass: a 5 ms envelope of |x| slides the high-pass from its 42 Hz
        design (quiet) to its 18 Hz design (loud), sample by sample. */
    void processLevelDependentHighPass (float* samples, int numSamples) noexcept;

    /** Leaky integrator, static curve b = 1.5 a - 0.5 tanh (k a) / k with k = fluxScale, then the
        matching leaky differentiator: transparent for small signals, steeper for large ones,
        acting mostly on low frequencies. */
    void processFluxStage (float* samples, int numSamples, double fluxScale) noexcept;

    MorphingHighPass highPass;
    double envelope = 0.0;
    double envelopeA;           ///< weight of the new rectified sample (5 ms time constant)
    double envelopeB;           ///< weight of the previous envelope, 1 - envelopeA
    juce::IIRFilter highShelf;  ///< broad shelf near the top of the band, gain growing with the rate
    juce::IIRFilter peak15k;    ///< +1 dB bell at 15 kHz
    juce::IIRFilter peak200;    ///< +1.5 dB bell at 200 Hz
    double fluxState = 0.0;     ///< integrator output of the previous sample
    double outState = 0.0;      ///< curve output of the previous sample
    double integratorLeak;      ///< c: the integrator feeds back 1 - c (2.5 ms time constant)
    double differentiatorLeak;  ///< the differentiator subtracts (1 - c) times the previous curve output
};

} // namespace Quorvik9R
