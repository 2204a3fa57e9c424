/*
 * Makes the hum from a channel state's square oscillator, runs it through the five shaping biquads
 * in one BiquadPipeline pass, and adds each output sample to one or more target channels. Until
 * prepare() runs, and after releaseResources(), the state lookups return nullptr and both process
 * methods return without touching audio.
 */
#include "dsp/OskHum.h"

#include "dsp/BiquadPipeline.h"

#include <algorithm>
#include <iterator>

namespace Quorvik9R
{

void OskHum::prepare (double newSampleRate, int newNumChannels, int newMaximumBlockSize)
{
    OskEffect::prepare (newSampleRate, newNumChannels, newMaximumBlockSize);
    inverseSampleRate = 1.0 / sampleRate;

    channelStates.clear();
    for (int c = 0; c < numChannels; ++c)
        channelStates.add (new HumChannelState (sampleRate));
}

void OskHum::releaseResources()
{
    channelStates.clear();
}

void OskHum::processAll (float** channels, int numSamples)
{
    // OwnedArray's operator[] returns nullptr for an index out of range, so an empty state list is
    // caught by the check below.
    auto* state = channelStates[0];

    if (state == nullptr || channels == nullptr)
        return;

    // Channels beyond the prepared states get no hum.
    const int numTargets = std::min (numChannels, channelStates.size());
    // One null channel pointer skips the whole block for every target.
    if (std::any_of (channels, channels + numTargets, [] (float* c) { return c == nullptr; }))
        return;

    addHum (*state, channels, numTargets, numSamples);
}

void OskHum::processChannel (float* samples, int numSamples, int channel)
{
    auto* state = channelStates[channel];

    if (state == nullptr || samples == nullptr)
        return;

    addHum (*state, &samples, 1, numSamples);
}

void OskHum::addHum (HumChannelState& state, float* const* targets, int numTargets, int numSamples) noexcept
{
    InlineIIRFilter* const filters[] = { &state.humFilters[0], &state.humFilters[1], &state.humFilters[2],
                                         &state.humFilters[3], &state.humFilters[4] };
    static_assert (std::size (filters) == HumChannelState::numHumFilters);
    BiquadPipeline<1> chain ({ filters }, HumChannelState::numHumFilters);
    const double increment = inverseSampleRate;
    const double step = increment * 50.0;
    // The phase lives in a local during the block and is written back once at the end.
    double phase = state.phase;

    // With less than a cycle per step the phase stays below 2, so the floor that wraps it is
    // 0 or 1 and a comparison finds it: the same subtraction as nextSquareSample() makes, without
    // the rounding sequence on the oscillator's own feedback path.
    const bool lessThanACyclePerStep = step >= 0.0 && step < 1.0;

    const auto nextSquareSample = [&]
    {
        if (! lessThanACyclePerStep)
        {
            state.phase = phase;
            const float sample = state.nextSquareSample (increment);
            phase = state.phase;
            return sample;
        }

        const double p = step + phase;
        // For 50 Hz at 44.1 kHz the step is about 0.001134, so p stays below 2 and one subtraction
        // wraps it.
        phase = p >= 1.0 ? p - 1.0 : p;
        return phase < 0.5 ? HumChannelState::squareLevel : -HumChannelState::squareLevel;
    };

    // Each generator call feeds one square sample in the low lane. The output callback gets the
    // filtered sample with its block index i and adds it to every target.
    chain.process (numSamples, [&] { return _mm_set_ss (nextSquareSample()); }, [&] (int i, __m128 out)
    {
        const float hum = _mm_cvtss_f32 (out);

        for (int t = 0; t < numTargets; ++t)
            targets[t][i] += hum;
    });

    state.phase = phase;
}

} // namespace Quorvik9R
