/*
 * Runs the tone section in place per channel. The setters turn control values into designs written
 * into every channel state, and publish the low-boost gain and the orders through atomics.
 * processChannel() reads the switches for each channel, while processAll() takes one snapshot of
 * them per block and pairs channels for the stereo pass. Any odd or unpaired channels go through
 * processChannel(). prepare() replaces the states with fresh ones, so the designs are lost until
 * the setters run again.
 */
#include "dsp/Quorvik9RFilters.h"

#include "dsp/NyquistLimit.h"

#include <cmath>

namespace Quorvik9R
{

namespace
{
    constexpr double highBoostQ = 0.44;
    constexpr double lowBoostThreshold = 0.025;
    constexpr double lowBoostPotResistance = 10000.0;

    double highBoostFrequency (int frequencyIndex) noexcept
    {
        switch (frequencyIndex)
        {
            case 1:  return 10000.0;
            case 2:  return 16000.0;
            default: return 6000.0;
        }
    }

    double lowBoostCapacitance (int frequencyIndex) noexcept
    {
        switch (frequencyIndex)
        {
            case 1:  return 4.7e-7;
            case 2:  return 2.2e-7;
            default: return 6.9e-7;
        }
    }

    /** Corner of the capacitor against the pot in parallel with a fixed 5 kOhm. */
    double lowBoostCorner (double resistance, double capacitance) noexcept
    {
        // The first term is the pot's RC corner and the second is that of the fixed 5 kOhm (2π ×
        // 5000). At amount 1 this gives about 23.1 + 46.1 = 69.2 Hz with 690 nF, and 72.3 + 144.7
        // = 217 Hz with 220 nF.
        return 1.0 / (6.283185307179586 * resistance * capacitance) + 1.0 / (31415.926535897932 * capacitance);
    }

    /** Gain of the parallel path: +28 dB of make-up over the divider of the pot's parallel
        resistance (with 20 kOhm) against 11 kOhm, halved. */
    double lowBoostPathGain (double resistance) noexcept
    {
        // 5e-5 is 1/20000, the 20 kOhm in parallel. A pot at zero gives a gain of 0 instead of a
        // division by zero. At R = 10 kOhm the parallel value is about 6667 and the divider about
        // 0.377; times 10^(28/20) ≈ 25.12, then halved, that is about 4.74.
        const double parallel = resistance > 0.0 ? 1.0 / (1.0 / resistance + 5e-5) : 0.0;
        return 25.11886431509581 * parallel / (parallel + 11000.0) * 0.5;
    }
}

void Quorvik9RFilters::prepare (double newSampleRate, int newNumChannels, int newMaximumBlockSize)
{
    OskEffect::prepare (newSampleRate, newNumChannels, newMaximumBlockSize);

    channelStates.clear();
    channelStates.ensureStorageAllocated (newNumChannels);

    for (int c = 0; c < newNumChannels; ++c)
        channelStates.add (new FilterChannelState());
}

void Quorvik9RFilters::releaseResources()
{
    channelStates.clear();
}

void Quorvik9RFilters::processChannel (float* samples, int numSamples, int channel)
{
    // An index past the prepared channels yields nullptr, so such a channel is left untouched.
    auto* state = channelStates[channel];

    if (state == nullptr || numSamples <= 0)
        return;

    if (eqOn.load())
    {
        state->processHighBoost (samples, numSamples, analog.load());
        state->processLowBoost (samples, numSamples, (float) lowBoostGain.load (std::memory_order_relaxed));
    }

    if (lpOn.load())
        state->processLowpass (samples, numSamples, lpOrder.load (std::memory_order_relaxed));

    if (hpOn.load())
        state->processHighpass (samples, numSamples);
}

void Quorvik9RFilters::resetChannel (int channel) noexcept
{
    if (auto* state = channelStates[channel])
        state->reset();
}

void Quorvik9RFilters::processAll (float** channels, int numSamples)
{
    int c = 0;

    if (numSamples > 0)
    {
        // Read once, so both channels of each pair see the same switches, order and gain for the
        // whole block.
        const auto settings = currentSettings();

        for (; c + 1 < numChannels; c += 2)
        {
            auto* left = channelStates[c];
            auto* right = channelStates[c + 1];

            // A missing state stops the pairing; that channel and every later one go through
            // processChannel(), which skips any channel without state.
            if (left == nullptr || right == nullptr)
                break;

            processToneSectionStereo (*left, *right, channels[c], channels[c + 1], numSamples, settings);
        }
    }

    for (; c < numChannels; ++c)
        processChannel (channels[c], numSamples, c);
}

ToneSectionSettings Quorvik9RFilters::currentSettings() const noexcept
{
    ToneSectionSettings settings;
    settings.eqOn = eqOn.load();
    settings.analog = analog.load();
    settings.lpOn = lpOn.load();
    settings.hpOn = hpOn.load();
    settings.lpOrder = lpOrder.load (std::memory_order_relaxed);
    settings.lowBoostGain = (float) lowBoostGain.load (std::memory_order_relaxed);
    return settings;
}

void Quorvik9RFilters::setHighBoost (int frequencyIndex, double amount)
{
    if (channelStates.isEmpty())
        return;

    // 10^0.325 is +6.5 dB.
    const float gainFactor = (float) ((std::pow (10.0, 0.325) - 1.0) * amount + 1.0);

    if (! (gainFactor > 0.0f && std::isfinite (gainFactor)))
        return;

    const double frequency = heldBelowNyquist (highBoostFrequency (frequencyIndex), sampleRate);
    const auto coefficients = juce::IIRCoefficients::makePeakFilter (sampleRate, frequency, highBoostQ, gainFactor);

    for (auto* state : channelStates)
        state->highBoostBell.setCoefficients (coefficients);
}

void Quorvik9RFilters::setLowBoost (int frequencyIndex, double amount)
{
    if (channelStates.isEmpty())
        return;

    const double capacitance = lowBoostCapacitance (frequencyIndex);
    const double resistance = amount * lowBoostPotResistance;

    for (auto* state : channelStates)
    {
        // At or below 2.5 %, the shelf's low-pass is set neutral (a = 1, b = 0) instead of
        // designed. The gain below is still stored from the resistance in either case.
        if (amount > lowBoostThreshold)
            state->lowBoostLowpass.design (heldBelowNyquist (lowBoostCorner (resistance, capacitance), sampleRate), sampleRate);
        else
            state->lowBoostLowpass.makeLowPassNeutral();
    }

    lowBoostGain.store (lowBoostPathGain (resistance), std::memory_order_relaxed);
}

void Quorvik9RFilters::setLowpass (double frequencyHz, int order)
{
    if (! (frequencyHz > 0.0))
        return;

    // The order is published before the stages are redesigned, so a block running in between may
    // pair the new order with old stages.
    lpOrder.store (order, std::memory_order_relaxed);

    for (auto* state : channelStates)
        state->designLowpass (frequencyHz, order, sampleRate);
}

void Quorvik9RFilters::setHighpass (double frequencyHz, int order)
{
    if (! (frequencyHz > 0.0))
        return;

    hpOrder.store (order, std::memory_order_relaxed);

    for (auto* state : channelStates)
        state->designHighpass (frequencyHz, order, sampleRate);
}

} // namespace Quorvik9R
