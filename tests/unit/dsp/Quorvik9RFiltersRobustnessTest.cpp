/*
 * Drives the filter module through extreme sample rates, cutoffs and orders, through setter values
 * that cannot be designed, and through setters called from a second thread while audio runs. Every
 * test reduces the processed buffers to the same checks: no NaN or infinity, a bounded peak, and
 * an exact match with an untouched reference where a change must be ignored. The two local
 * helpers, allFinite and peak, do that reduction.
 */
#include "ToneSectionFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Quorvik9R;
using namespace Quorvik9R::test;

namespace
{
    bool allFinite (const std::vector<float>& samples)
    {
        // One NaN or infinity anywhere fails the whole buffer; an empty buffer passes.
        return std::all_of (samples.begin(), samples.end(), [] (float s) { return std::isfinite (s); });
    }

    // Largest absolute sample from index from onward, so a test can measure only the tail; if from
    // is at or past the end the loop never runs and 0 is returned.
    float peak (const std::vector<float>& samples, size_t from = 0)
    {
        float p = 0.0f;
        for (size_t i = from; i < samples.size(); ++i)
            p = std::max (p, std::abs (samples[i]));
        return p;
    }
}

TEST (Quorvik9RFiltersRobustness, EveryRateFrom8To384KilohertzStaysFiniteAndStable)
{
    struct Cutoffs { double lowpass, highpass; };
    // Both cutoffs at 20 Hz, a wide-open band, and both at 20 kHz; at the 8 kHz rate 20 kHz lies
    // above the 4 kHz Nyquist limit.
    const Cutoffs cutoffPairs[] { { 20.0, 20.0 }, { 20000.0, 20.0 }, { 20000.0, 20000.0 } };

    for (const double fs : { 8000.0, 384000.0 })
    {
        for (const int order : { 1, 2, 3, 4, 6 })
        {
            for (const auto& cutoffs : cutoffPairs)
            {
                // index picks both shelf frequencies and turns analog off only for index 1, so
                // each rate, order and cutoff pair runs with analog both on and off.
                for (const int index : { 0, 1, 2 })
                {
                    const ToneSettings settings { .hiFreq = index, .hiBoost = 1.0, .lowFreq = index, .lowBoost = 1.0, .eq = true,
                                                  .lpFreq = cutoffs.lowpass, .lpOrder = order, .lpOn = true,
                                                  .hpFreq = cutoffs.highpass, .hpOrder = order, .hpOn = true,
                                                  .analog = index != 1 };

                    // A burst of full-scale noise, then a second of silence in which everything must die away.
                    auto signal = noise ((int) (fs / 8), 1.0f);
                    // At 8 kHz this is 1000 noise samples followed by 8000 zeros; at 384 kHz it is
                    // 48000 followed by 384000.
                    signal.resize (signal.size() + (size_t) fs, 0.0f);
                    const auto out = processed (*makeFilters (settings, fs), signal);

                    const auto where = testing::Message() << "fs " << fs << " order " << order << " LP " << cutoffs.lowpass
                                                          << " HP " << cutoffs.highpass << " index " << index;
                    ASSERT_TRUE (allFinite (out)) << where;
                    // A filter that resonates or blows up exceeds this ceiling; any peak below 64
                    // is accepted.
                    EXPECT_LT (peak (out), 64.0f) << where;
                    // Only the last 100 samples are measured, almost a second after the noise
                    // stopped.
                    EXPECT_LT (peak (out, out.size() - 100), 1.0e-3f) << where;
                }
            }
        }
    }
}

TEST (Quorvik9RFiltersRobustness, SettingsThatCannotBeDesignedChangeNothing)
{
    const ToneSettings settings { .hiFreq = 1, .hiBoost = 0.5, .lowFreq = 0, .lowBoost = 0.5, .eq = true,
                                  .lpFreq = 8000.0, .lpOrder = 6, .lpOn = true, .hpFreq = 100.0, .hpOrder = 2, .hpOn = true };
    const auto input = noise (2000);
    // The output of the unchanged settings is the reference that every rejected change must
    // reproduce bit for bit.
    const auto expected = processed (*makeFilters (settings), input);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // Each case makes one call that yields no usable design; besides unchanged audio, the recorded
    // orders must stay 6 and 2.
    const std::vector<std::pair<const char*, std::function<void (Quorvik9RFilters&)>>> cases {
        { "boost that cuts through zero", [] (auto& f) { f.setHighBoost (1, -1.0); } },
        { "boost not a number", [&] (auto& f) { f.setHighBoost (1, nan); } },
        { "infinite boost", [&] (auto& f) { f.setHighBoost (1, inf); } },
        { "low-pass not a number", [&] (auto& f) { f.setLowpass (nan, 6); } },
        { "low-pass at zero", [] (auto& f) { f.setLowpass (0.0, 6); } },
        { "negative high-pass", [] (auto& f) { f.setHighpass (-100.0, 2); } },
    };

    for (const auto& [name, change] : cases)
    {
        // A fresh module per case keeps one case's call from leaking into the next.
        auto filters = makeFilters (settings);
        change (*filters);
        EXPECT_EQ (processed (*filters, input), expected) << name;
        EXPECT_EQ (filters->getLowpassOrder(), 6) << name;
        EXPECT_EQ (filters->getHighpassOrder(), 2) << name;
    }

    // Out-of-range values that still design something give finite audio, as they pass through.
    auto filters = makeFilters (settings);
    // Channel indices 7 and 9 lie past the 0 to 2 used elsewhere; here only finite audio is
    // required, not unchanged audio.
    filters->setLowBoost (0, nan);
    filters->setLowBoost (7, inf);
    filters->setLowpass (inf, 6);
    filters->setHighBoost (9, 40.0);
    EXPECT_TRUE (allFinite (processed (*filters, input)));
}

TEST (Quorvik9RFiltersRobustness, SettersOnAnotherThreadDuringProcessingKeepTheAudioFinite)
{
    auto filters = makeFilters ({ .eq = true, .lpOn = true, .hpOn = true, .analog = true }, 48000.0, 2);
    std::atomic<bool> done { false };
    constexpr int orders[] { 1, 2, 3, 4, 6 };

    // Loops until done, sweeping v from 0 to 1 in steps of 0.01: at v = 0 the low-pass sits at 20
    // * 1000 = 20000 Hz and the high-pass at 20 Hz, and at v = 1 they swap; orders cycle through
    // the table while analog and lpOn toggle.
    std::thread automation ([&]
    {
        for (int i = 0; ! done; ++i)
        {
            const double v = (i % 101) / 100.0;
            filters->setHighBoost (i % 3, v);
            filters->setLowBoost ((i + 1) % 3, 1.0 - v);
            filters->setLowpass (20.0 * std::pow (1000.0, 1.0 - v), orders[i % 5]);
            filters->setHighpass (20.0 * std::pow (1000.0, v), orders[(i + 2) % 5]);
            filters->analog = (i & 1) != 0;
            filters->lpOn = (i & 2) != 0;
        }
    });

    // Each block filters a fresh copy of the same 64 samples, 4000 times on each of the two
    // channels.
    auto signal = noise (64);
    bool finite = true;
    for (int block = 0; block < 4000; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            auto samples = signal;
            filters->processChannel (samples.data(), (int) samples.size(), channel);
            // Collected instead of asserted so the thread is always stopped and joined before any
            // check.
            finite = finite && allFinite (samples);
        }
    }

    // Without this the automation loop never ends and join blocks forever.
    done = true;
    automation.join();
    EXPECT_TRUE (finite);
}
