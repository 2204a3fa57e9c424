#pragma once

#include "processor/Q9r270AudioProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace Quorvik9R::testing
{

/** A buffer of sines, a slightly different phase per channel so channels are told apart. */
inline juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double frequency, double sampleRate,
                                          float amplitude = 1.0f, int startSample = 0)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (i + startSample) / sampleRate + 0.3 * c));

    return buffer;
}

/** Settings under which the whole chain should give the input back: analog off, no boost,
    filters off, 0 dB in and out, polarity normal. */
inline void makeNeutral (Q9r270AudioProcessor& processor)
{
    processor.setParameter (analogParam, 0.0f);
    processor.setParameter (hiBoostParam, 0.0f);
    processor.setParameter (lowBoostParam, 0.0f);
    processor.setParameter (lpOnParam, 0.0f);
    processor.setParameter (hpOnParam, 0.0f);
    processor.setParameter (gainParam, 0.5f);
    processor.setParameter (outputParam, 0.5f);
    processor.setParameter (polParam, 0.0f);
}

/** Everything on: analog, both boosts, both filters at order 6. */
inline void makeEverythingOn (Q9r270AudioProcessor& processor)
{
    processor.setCurrentProgram (4);
    processor.setParameter (hiBoostParam, 0.6f);
    processor.setParameter (lowBoostParam, 0.4f);
    processor.setParameter (lpParam, 0.9f);
    processor.setParameter (lpSlopeParam, 1.0f);
    processor.setParameter (lpOnParam, 1.0f);
    processor.setParameter (hpParam, 0.1f);
    processor.setParameter (hpSlopeParam, 1.0f);
    processor.setParameter (hpOnParam, 1.0f);
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return false;

    return true;
}

inline bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int numChannels)
{
    for (int c = 0; c < numChannels; ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

} // namespace Quorvik9R::testing
