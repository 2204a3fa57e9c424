/*
 * Holds and designs one channel's tone-section filters: a low-pass from three biquads (order 6) or
 * up to four first-order stages, a high-pass from up to three biquads plus one subtracting
 * first-order stage, a high-boost bell and a low-shelf boost. The design methods install
 * coefficients and the process methods run the matching sections in place. processLowpass picks
 * its sections by order, so it needs the order last passed to designLowpass.
 */
#include "dsp/FilterChannelState.h"

#include "dsp/BiquadDesigns.h"
#include "dsp/NyquistLimit.h"

namespace Quorvik9R
{

namespace
{
    constexpr int butterworthSixthOrder = 6;

    /** Where each high-pass slope puts its poles; a Q of 0 leaves that biquad inactive. */
    struct HighpassLayout
    {
        int order;
        std::array<double, 3> biquadQs;
        bool firstOrderStage;
    };

    // Odd orders pair the first-order stage with biquads: order 3 is one Q 1.0 biquad plus that
    // stage. Order 5 has no row, so designHighpass changes nothing for it.
    constexpr std::array<HighpassLayout, 5> highpassLayouts { {
        { 1, { 0.0, 0.0, 0.0 }, true },
        { 2, { 0.7071, 0.0, 0.0 }, false },
        { 3, { 1.0, 0.0, 0.0 }, true },
        { 4, { 0.5412, 1.3065, 0.0 }, false },
        { 6, { 0.5176, 0.7071, 1.9319 }, false },
    } };

    // The same Q set as the order 6 high-pass row, one Q per low-pass biquad in index order.
    constexpr std::array<double, 3> lowpassSixthOrderQs { 0.5176, 0.7071, 1.9319 };
}

FilterChannelState::FilterChannelState() noexcept
{
    for (auto& stage : lowpassStages)
        stage.makeLowPassNeutral();

    highpassStage.makeSubtractingNeutral();
}

void FilterChannelState::reset() noexcept
{
    highBoostBell.reset();
    lowBoostLowpass.reset();

    for (auto& biquad : lowpassBiquads)
        biquad.reset();

    for (auto& stage : lowpassStages)
        stage.reset();

    for (auto& biquad : highpassBiquads)
        biquad.reset();

    highpassStage.reset();
}

void FilterChannelState::designLowpass (double frequencyHz, int order, double sampleRate) noexcept
{
    if (order == butterworthSixthOrder)
    {
        // Held at 0.49 of the sample rate: 30 kHz at 44.1 kHz becomes 21.609 kHz.
        const double frequency = heldBelowNyquist (frequencyHz, sampleRate);

        for (size_t i = 0; i < lowpassBiquads.size(); ++i)
            lowpassBiquads[i].setCoefficients (makeLowPassQ (sampleRate, lowpassSixthOrderQs[i], frequency));

        return;
    }

    // A first-order design is stable at any frequency, so the stages take the corner as it is.
    for (int j = 0; j < (int) lowpassStages.size(); ++j)
    {
        // Orders above four design all four stages and orders of zero or less design none, so
        // order 5 also gets four stages here.
        if (j < order)
            lowpassStages[(size_t) j].design (frequencyHz, sampleRate);
        else
            lowpassStages[(size_t) j].makeLowPassNeutral();
    }
}

void FilterChannelState::designHighpass (double frequencyHz, int order, double sampleRate) noexcept
{
    for (const auto& layout : highpassLayouts)
    {
        // The first row matching the order is used.
        if (layout.order != order)
            continue;

        // Only the biquads get the held frequency; the first-order stage keeps the requested
        // corner, as the low-pass stages do.
        const double biquadFrequency = heldBelowNyquist (frequencyHz, sampleRate);

        for (size_t i = 0; i < highpassBiquads.size(); ++i)
        {
            // A Q of 0 marks an unused slot in the table.
            if (layout.biquadQs[i] > 0.0)
                highpassBiquads[i].setCoefficients (makeHighPassQ (sampleRate, layout.biquadQs[i], biquadFrequency));
            else
                highpassBiquads[i].makeInactive();
        }

        if (layout.firstOrderStage)
            highpassStage.design (frequencyHz, sampleRate);
        else
            highpassStage.makeSubtractingNeutral();

        return;
    }
}

void FilterChannelState::processHighBoost (float* samples, int numSamples, bool analog) noexcept
{
    if (analog)
        highBoostBell.processWithSaturatedBoost (samples, numSamples);
    else
        highBoostBell.processSamples (samples, numSamples);
}

void FilterChannelState::processLowBoost (float* samples, int numSamples, float gain) noexcept
{
    lowBoostLowpass.processLowPassAdded (samples, numSamples, gain);
}

void FilterChannelState::processLowpass (float* samples, int numSamples, int order) noexcept
{
    if (order == butterworthSixthOrder)
    {
        for (auto& biquad : lowpassBiquads)
            biquad.processSamples (samples, numSamples);
    }
    else
    {
        // All four stages run whatever the order; the ones designLowpass made neutral pass their
        // input.
        for (auto& stage : lowpassStages)
            stage.processLowPass (samples, numSamples);
    }
}

void FilterChannelState::processHighpass (float* samples, int numSamples) noexcept
{
    for (auto& biquad : highpassBiquads)
        biquad.processSamples (samples, numSamples);

    // Runs after the biquads; in layouts without a first-order stage it was made
    // subtracting-neutral and passes the samples.
    highpassStage.processSubtracting (samples, numSamples);
}

} // namespace Quorvik9R
