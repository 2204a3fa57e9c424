/*
 * Checks what the filter module keeps between calls. Switched-off sections pass samples bit for
 * bit and freeze their memory, an order change swaps to another set of stages with its own memory,
 * and splitting a stream into blocks changes nothing. Channels without state are left alone,
 * prepare restarts every channel, and setters before prepare only record orders. References come
 * from fresh modules fed the same input, or the input with a block cut out, built with concat and
 * tail.
 */
#include "ToneSectionFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvik9R;
using namespace Quorvik9R::test;

namespace
{
    // Every section on; tests copy this and switch parts off.
    const ToneSettings everySectionOn { .hiFreq = 2, .hiBoost = 0.8, .lowFreq = 1, .lowBoost = 0.7, .eq = true,
                                        .lpFreq = 9000.0, .lpOrder = 3, .lpOn = true, .hpFreq = 120.0, .hpOrder = 3, .hpOn = true,
                                        .analog = true };

    std::vector<float> concat (const std::vector<float>& a, const std::vector<float>& b)
    {
        auto joined = a;
        joined.insert (joined.end(), b.begin(), b.end());
        return joined;
    }

    // count must not exceed the size, or the start iterator falls before begin.
    std::vector<float> tail (const std::vector<float>& samples, size_t count)
    {
        return { samples.end() - (std::ptrdiff_t) count, samples.end() };
    }
}

TEST (Quorvik9RFiltersState, EverySectionOffLeavesSamplesBitIdentical)
{
    auto settings = everySectionOn;
    // With all three switches off the output must equal the input exactly, not just closely.
    settings.eq = settings.lpOn = settings.hpOn = false;
    auto filters = makeFilters (settings);

    const auto input = noise (4096);
    EXPECT_EQ (processed (*filters, input), input);
}

TEST (Quorvik9RFiltersState, ZeroBoostsAreTransparentWithAnalogOff)
{
    // gainFactor 1 gives identical numerator and denominator, and the low boost adds 0.
    auto filters = makeFilters ({ .hiFreq = 1, .hiBoost = 0.0, .lowFreq = 0, .lowBoost = 0.0, .eq = true });
    const auto input = noise (4096);
    EXPECT_EQ (processed (*filters, input), input);
}

TEST (Quorvik9RFiltersState, SwitchedOffSectionsKeepTheirMemoryFrozen)
{
    using Flag = std::atomic<bool> Quorvik9RFilters::*;
    struct Case { const char* name; Flag flag; };
    const Case cases[] { { "eq", &Quorvik9RFilters::eqOn }, { "lp", &Quorvik9RFilters::lpOn }, { "hp", &Quorvik9RFilters::hpOn } };

    const auto first = noise (700, 0.5f, 1), second = noise (500, 0.5f, 2), third = noise (900, 0.5f, 3);

    for (const auto& c : cases)
    {
        for (const bool analog : { false, true })
        {
            auto settings = everySectionOn;
            settings.analog = analog;
            // Only the case's own flag is turned on below, so a single section holds memory.
            settings.eq = settings.lpOn = settings.hpOn = false;

            auto switched = makeFilters (settings);
            auto reference = makeFilters (settings);
            (*switched.*c.flag) = true;
            (*reference.*c.flag) = true;

            processed (*switched, first);
            (*switched.*c.flag) = false;
            // While off, the section passes the second block unchanged, and that block must not
            // enter its memory.
            EXPECT_EQ (processed (*switched, second), second) << c.name;
            (*switched.*c.flag) = true;

            // The reference never saw the middle block: the section resumes exactly where it stopped.
            EXPECT_EQ (processed (*switched, third), tail (processed (*reference, concat (first, third)), third.size())) << c.name << " analog " << analog;
        }
    }
}

TEST (Quorvik9RFiltersState, LowpassOrderSwitchRunsTheOtherSetWhichKeepsItsMemory)
{
    const auto first = noise (600, 0.5f, 4), second = noise (400, 0.5f, 5), third = noise (800, 0.5f, 6);
    const ToneSettings order4 { .lpFreq = 3000.0, .lpOrder = 4, .lpOn = true };
    auto order6 = order4;
    order6.lpOrder = 6;

    auto switched = makeFilters (order4);
    processed (*switched, first);
    // Six and back to four at the same cutoff.
    switched->setLowpass (3000.0, 6);
    const auto sixthOrderBlock = processed (*switched, second);
    switched->setLowpass (3000.0, 4);
    const auto resumedBlock = processed (*switched, third);

    // The biquads start from zero memory; the first-order stages resume from the first block.
    EXPECT_EQ (sixthOrderBlock, processed (*makeFilters (order6), second));
    // The reference runs a fresh fourth-order module on first plus third (1400 samples) and keeps
    // the last 800.
    EXPECT_EQ (resumedBlock, tail (processed (*makeFilters (order4), concat (first, third)), third.size()));
}

TEST (Quorvik9RFiltersState, HighpassOrderTwoZeroesTheFirstOrderStage)
{
    const auto first = noise (600, 0.5f, 7), second = noise (800, 0.5f, 8);
    auto switched = makeFilters ({ .hpFreq = 2000.0, .hpOrder = 1, .hpOn = true });
    processed (*switched, first);
    switched->setHighpass (2000.0, 2);

    // After switching to order 2, the first-order stage's two coefficients read exactly 0.
    EXPECT_EQ (switched->getChannelState (0)->highpassStage.getA(), 0.0);
    EXPECT_EQ (switched->getChannelState (0)->highpassStage.getB(), 0.0);
    // Matches a fresh order-2 module, so nothing from the order-1 block leaks into the output.
    EXPECT_EQ (processed (*switched, second), processed (*makeFilters ({ .hpFreq = 2000.0, .hpOrder = 2, .hpOn = true }), second));
    EXPECT_EQ (switched->getHighpassOrder(), 2);

    // An order outside the table is recorded but keeps the filters as they are.
    switched->setHighpass (500.0, 5);
    EXPECT_EQ (switched->getHighpassOrder(), 5);
    // Equal to running second twice through a fresh order-2 module and keeping the second half:
    // the filters continue from where the previous block left them, at 2000 Hz.
    EXPECT_EQ (processed (*switched, second), tail (processed (*makeFilters ({ .hpFreq = 2000.0, .hpOrder = 2, .hpOn = true }), concat (second, second)), second.size()));
}

TEST (Quorvik9RFiltersState, BlockLengthDoesNotChangeTheResult)
{
    const auto input = noise (20000, 0.5f, 9);
    const auto whole = processed (*makeFilters (everySectionOn), input);

    // Longer than the announced maximum block size: processed whole, identically.
    auto smallPrepared = std::make_unique<Quorvik9RFilters>();
    // Announced maximum of 64 samples, while the input is 20000.
    smallPrepared->prepare (48000.0, 1, 64);
    everySectionOn.applyTo (*smallPrepared);
    EXPECT_EQ (processed (*smallPrepared, input), whole);

    for (const int piece : { 1, 7, 512, 4096 })
    {
        auto filters = makeFilters (everySectionOn);
        auto samples = input;
        // The last piece may be shorter: with pieces of 7, 2857 full pieces cover 19999 samples
        // and one piece of 1 follows.
        for (size_t start = 0; start < samples.size(); start += (size_t) piece)
            filters->processChannel (samples.data() + start, (int) std::min ((size_t) piece, samples.size() - start), 0);

        EXPECT_EQ (samples, whole) << "pieces of " << piece;
    }
}

TEST (Quorvik9RFiltersState, ChannelsWithoutStateAreLeftUntouched)
{
    auto filters = makeFilters (everySectionOn, 48000.0, 2);
    const auto input = noise (256);

    // Channel 2 (only two states exist) and -1 pass the input through; channel 1 changes it, which
    // shows the sections are active.
    EXPECT_EQ (processed (*filters, input, 2), input);
    EXPECT_EQ (processed (*filters, input, -1), input);
    EXPECT_NE (processed (*filters, input, 1), input);

    // A block of no samples touches nothing.
    auto untouched = input;
    filters->processChannel (untouched.data(), 0, 0);
    EXPECT_EQ (untouched, input);

    filters->releaseResources();
    // The release drops every channel state, so channel 0 now passes through too.
    EXPECT_EQ (filters->getNumChannelStates(), 0);
    EXPECT_EQ (processed (*filters, input, 0), input);

    // processAll after a release keeps its hands off every buffer.
    auto left = input, right = input, extra = input;
    float* channels[] { left.data(), right.data(), extra.data() };
    // Three buffers against no states; none may change.
    filters->processAll (channels, (int) input.size());
    EXPECT_EQ (left, input);
    EXPECT_EQ (right, input);
}

TEST (Quorvik9RFiltersState, PrepareRestartsEveryChannelFromZero)
{
    const auto input = noise (3000, 0.5f, 10);
    auto filters = makeFilters (everySectionOn, 44100.0, 2);
    processed (*filters, input, 0);
    processed (*filters, input, 1);

    // Same rate again; settings are re-applied after prepare before comparing with a module made
    // fresh.
    filters->prepare (44100.0, 2);
    everySectionOn.applyTo (*filters);
    auto fresh = makeFilters (everySectionOn, 44100.0, 2);

    EXPECT_EQ (processed (*filters, input, 0), processed (*fresh, input, 0));
    EXPECT_EQ (processed (*filters, input, 1), processed (*fresh, input, 1));
}

TEST (Quorvik9RFiltersState, SettersWithoutChannelStatesOnlyRecordTheOrders)
{
    // Default-constructed and never prepared, so no channel state exists.
    Quorvik9RFilters filters;
    filters.setLowBoost (0, 1.0);
    filters.setLowpass (1000.0, 6);
    filters.setHighpass (1000.0, 4);

    // The low boost gain stays 0 despite the call, while both orders are recorded; all switches
    // stay off and analog defaults to true.
    EXPECT_EQ (filters.getLowBoostGain(), 0.0);
    EXPECT_EQ (filters.getLowpassOrder(), 6);
    EXPECT_EQ (filters.getHighpassOrder(), 4);
    EXPECT_FALSE (filters.eqOn || filters.lpOn || filters.hpOn);
    EXPECT_TRUE (filters.analog);
}
