#pragma once

#include "processor/Q9r270AudioProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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

/** Parameter index and host value pairs, set in order. */
using Settings = std::vector<std::pair<int, float>>;

inline void apply (Q9r270AudioProcessor& processor, const Settings& settings)
{
    for (auto [index, value] : settings)
        processor.setParameter (index, value);
}

/** Settings under which the whole chain should give the input back: analog off, no boost,
    filters off, 0 dB in and out, polarity normal. */
inline void makeNeutral (Q9r270AudioProcessor& processor)
{
    apply (processor, { { analogParam, 0 }, { hiBoostParam, 0 }, { lowBoostParam, 0 }, { lpOnParam, 0 },
                        { hpOnParam, 0 }, { gainParam, 0.5f }, { outputParam, 0.5f }, { polParam, 0 } });
}

/** Everything on: the every-channel program, both boosts, both filters at order 6. */
inline void makeEverythingOn (Q9r270AudioProcessor& processor)
{
    processor.setCurrentProgram (4);
    apply (processor, { { hiBoostParam, 0.6f }, { lowBoostParam, 0.4f }, { lpParam, 0.9f }, { lpSlopeParam, 1 },
                        { lpOnParam, 1 }, { hpParam, 0.1f }, { hpSlopeParam, 1 }, { hpOnParam, 1 } });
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
