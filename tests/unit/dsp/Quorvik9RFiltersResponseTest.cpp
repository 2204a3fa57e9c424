/*
 * Builds the tone filters through makeFilters from ToneSettings and compares measured sine gains,
 * within 0.01 dB, with closed-form responses. The high boost is checked as a bell, and the low
 * boost as 1 + g times a one-pole low-pass. The low- and high-pass are checked as cascaded
 * first-order, biquad or Butterworth stages, and when every section runs at once their dB values
 * add. Two further tests read back the low boost's one-pole coefficient to check its corner, gain
 * and DC level, and how that corner is held at 0.49 of the sample rate.
 */
#include "ToneSectionFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvik9R;
using namespace Quorvik9R::test;

namespace
{
    // 20 × 0.325 = 6.5 dB, about 2.1135 linear. It is written as 1 + (G − 1) because a boost
    // amount scales only the excess: 0.5 gives 1 + 1.1135 × 0.5 ≈ 1.557 in the half-boost case.
    const double fullBoostGain = 1.0 + (std::pow (10.0, 0.325) - 1.0); // +6.5 dB

    // One sine measurement: the settings and rate used to build the filters, the test frequency,
    // and the expected gain in dB as a lambda, so that each case can compute its gain from the
    // response helpers.
    struct ResponseCase
    {
        const char* name;
        ToneSettings settings;
        double sampleRate;
        double frequency;
        std::function<double()> expectedDb;
    };

    // Designated initializers set only the named fields, and every other field of ToneSettings
    // keeps its default.
    ToneSettings lowpass (int order, double frequency)   { return { .lpFreq = frequency, .lpOrder = order, .lpOn = true }; }
    ToneSettings highpass (int order, double frequency)  { return { .hpFreq = frequency, .hpOrder = order, .hpOn = true }; }
    ToneSettings highBoost (int index, double amount)    { return { .hiFreq = index, .hiBoost = amount, .eq = true }; }
    ToneSettings lowBoost (int index, double amount)     { return { .lowFreq = index, .lowBoost = amount, .eq = true }; }

    // Identical first-order stages multiply, so their dB values add: order 2 at the corner is
    // twice the order-1 value, about −6 dB.
    double firstOrderDb (int order, double fc, double f, double fs = 48000.0)
    {
        return order * toDb (std::abs (onePoleLowPass (fc, f, fs)));
    }

    // The high-pass is taken as 1 minus the one-pole low-pass, the same shape as a subtracting
    // run.
    double firstOrderHighPassDb (double fc, double f, double fs = 48000.0)
    {
        return toDb (std::abs (1.0 - onePoleLowPass (fc, f, fs)));
    }

    // At DC the low-pass is 1, so the shelf reaches 1 + gain: 4.73941 gives 5.73941, which is
    // 15.18 dB.
    double lowShelfDb (double corner, double gain, double f, double fs = 48000.0)
    {
        return toDb (std::abs (1.0 + gain * onePoleLowPass (corner, f, fs)));
    }
}

TEST (Quorvik9RFiltersResponse, SineGainsMatchTheDesignFormulas)
{
    // Corners above 0.49 fs are held there: 0.49 × 32000 = 15680 Hz for the 16 kHz bell and the 12
    // kHz low-pass case, and 0.49 × 8000 = 3920 Hz for the high-pass. A low boost of 0.02 is under
    // the 0.025 threshold, so its shelf is flat at 1.742 dB at both 1 kHz and 12 kHz.
    const std::vector<ResponseCase> cases {
        // High boost: a bell of Q 0.44 and +6.5 dB at full boost.
        { "full high boost at 10 kHz", highBoost (1, 1.0), 48000.0, 10000.0, [] { return 6.5; } },
        { "full high boost at 6 kHz", highBoost (0, 1.0), 48000.0, 6000.0, [] { return 6.5; } },
        { "full high boost at 16 kHz", highBoost (2, 1.0), 48000.0, 16000.0, [] { return 6.5; } },
        { "unknown index is 6 kHz", highBoost (5, 1.0), 48000.0, 6000.0, [] { return 6.5; } },
        { "bell skirt at 3 kHz", highBoost (1, 1.0), 48000.0, 3000.0, [] { return toDb (peakBell (fullBoostGain, 0.44, 10000.0, 3000.0, 48000.0)); } },
        { "half boost at 10 kHz", highBoost (1, 0.5), 48000.0, 10000.0, [] { return toDb (1.0 + (fullBoostGain - 1.0) * 0.5); } },
        { "zero boost is flat", highBoost (2, 0.0), 48000.0, 16000.0, [] { return 0.0; } },
        { "16 kHz bell held at 0.49 fs", highBoost (2, 1.0), 32000.0, 12000.0, [] { return toDb (peakBell (fullBoostGain, 0.44, 15680.0, 12000.0, 32000.0)); } },

        // Low boost: 1 + g times a first-order low-pass at the stated corners and gains.
        { "low boost 1.0 index 0 at 100 Hz", lowBoost (0, 1.0), 48000.0, 100.0, [] { return lowShelfDb (69.198, 4.73941, 100.0); } },
        { "low boost 1.0 index 2 at 300 Hz", lowBoost (2, 1.0), 48000.0, 300.0, [] { return lowShelfDb (217.029, 4.73941, 300.0); } },
        { "low boost 0.5 index 0 at 1 kHz", lowBoost (0, 0.5), 48000.0, 1000.0, [] { return lowShelfDb (92.264, 3.34918, 1000.0); } },
        { "low boost 0.02 is flat at 1 kHz", lowBoost (0, 0.02), 48000.0, 1000.0, [] { return 1.742; } },
        { "low boost 0.02 is flat at 12 kHz", lowBoost (1, 0.02), 48000.0, 12000.0, [] { return 1.742; } },

        // Low-pass: identical first-order stages for orders 1 to 4, Butterworth for order 6.
        { "LP order 1 at corner", lowpass (1, 1000.0), 48000.0, 1000.0, [] { return firstOrderDb (1, 1000.0, 1000.0); } },
        { "LP order 2 at corner (about -6 dB)", lowpass (2, 1000.0), 48000.0, 1000.0, [] { return firstOrderDb (2, 1000.0, 1000.0); } },
        { "LP order 3 an octave up", lowpass (3, 1000.0), 48000.0, 2000.0, [] { return firstOrderDb (3, 1000.0, 2000.0); } },
        { "LP order 4 an octave up", lowpass (4, 1000.0), 48000.0, 2000.0, [] { return firstOrderDb (4, 1000.0, 2000.0); } },
        { "LP order 6 at corner (-3 dB)", lowpass (6, 1000.0), 48000.0, 1000.0, [] { return -3.0103; } },
        { "LP order 6 an octave up", lowpass (6, 1000.0), 48000.0, 2000.0, [] { return toDb (butterworthLowPass (6, 1000.0, 2000.0, 48000.0)); } },
        { "LP order 6 passband", lowpass (6, 1000.0), 48000.0, 500.0, [] { return toDb (butterworthLowPass (6, 1000.0, 500.0, 48000.0)); } },
        { "LP order 6 at 20 kHz, 384 kHz", lowpass (6, 20000.0), 384000.0, 20000.0, [] { return -3.0103; } },
        { "LP order 6 held at 0.49 fs", lowpass (6, 20000.0), 32000.0, 12000.0, [] { return toDb (butterworthLowPass (6, 15680.0, 12000.0, 32000.0)); } },

        // High-pass: the table of slopes.
        { "HP order 1 at corner", highpass (1, 1000.0), 48000.0, 1000.0, [] { return firstOrderHighPassDb (1000.0, 1000.0); } },
        { "HP order 2 at corner (-3 dB)", highpass (2, 1000.0), 48000.0, 1000.0, [] { return -3.0103; } },
        { "HP order 2 an octave down", highpass (2, 1000.0), 48000.0, 500.0, [] { return toDb (butterworthHighPass (2, 1000.0, 500.0, 48000.0)); } },
        { "HP order 3 an octave down", highpass (3, 1000.0), 48000.0, 500.0, [] { return toDb (biquadHighPass (1.0, 1000.0, 500.0, 48000.0)) + firstOrderHighPassDb (1000.0, 500.0); } },
        { "HP order 4 an octave down", highpass (4, 1000.0), 48000.0, 500.0, [] { return toDb (butterworthHighPass (4, 1000.0, 500.0, 48000.0)); } },
        { "HP order 6 an octave down", highpass (6, 1000.0), 48000.0, 500.0, [] { return toDb (butterworthHighPass (6, 1000.0, 500.0, 48000.0)); } },
        { "HP order 6 at corner", highpass (6, 1000.0), 48000.0, 1000.0, [] { return -3.0103; } },
        { "HP order 6 held at 0.49 fs", highpass (6, 20000.0), 8000.0, 3000.0, [] { return toDb (butterworthHighPass (6, 3920.0, 3000.0, 8000.0)); } },

        // Every section at once multiplies their responses.
        { "whole chain at 1 kHz",
          { .hiFreq = 1, .hiBoost = 1.0, .lowFreq = 0, .lowBoost = 0.5, .eq = true, .lpFreq = 5000.0, .lpOrder = 6, .lpOn = true, .hpFreq = 300.0, .hpOrder = 4, .hpOn = true },
          48000.0, 1000.0,
          [] { return toDb (peakBell (fullBoostGain, 0.44, 10000.0, 1000.0, 48000.0)) + lowShelfDb (92.264, 3.34918, 1000.0)
                      + toDb (butterworthLowPass (6, 5000.0, 1000.0, 48000.0)) + toDb (butterworthHighPass (4, 300.0, 1000.0, 48000.0)); } },
    };

    for (const auto& c : cases)
    {
        // Each case gets fresh filters, so no state carries from one measurement to the next.
        auto filters = makeFilters (c.settings, c.sampleRate);
        EXPECT_NEAR (measuredGainDb (*filters, c.frequency, c.sampleRate), c.expectedDb(), 0.01) << c.name;
    }
}

TEST (Quorvik9RFiltersResponse, LowBoostCornersAndGainsAreTheStatedOnes)
{
    // lowFrequencyDb is 20 log10 (1 + gain): 5.73941 gives 15.18, 4.34918 gives 12.77, and 2.00075
    // gives 6.02.
    struct Case { int index; double amount; double cornerHz; double gain; double lowFrequencyDb; };
    const Case cases[] {
        { 0, 1.0, 69.198, 4.73941, 15.18 },
        { 1, 1.0, 101.588, 4.73941, 15.18 },
        { 2, 1.0, 217.029, 4.73941, 15.18 },
        { 0, 0.5, 92.264, 3.34918, 12.77 },
        { 0, 0.1, 276.791, 1.00075, 6.02 },
    };

    const double fs = 48000.0;

    for (const auto& c : cases)
    {
        auto filters = makeFilters ({ .lowFreq = c.index, .lowBoost = c.amount, .eq = true }, fs);
        const double a = filters->getChannelState (0)->lowBoostLowpass.getA();
        // This inverts a = 1 − exp (−2π fc / fs) to recover the corner: fc = −ln (1 − a) fs / 2π.
        EXPECT_NEAR (-std::log (1.0 - a) * fs / 6.283185307179586, c.cornerHz, 0.0005) << c.index << " " << c.amount;
        EXPECT_NEAR (filters->getLowBoostGain(), c.gain, 0.000005) << c.index << " " << c.amount;

        // A constant input settles at 1 + gain.
        std::vector<float> dc ((size_t) fs, 0.25f);
        // This runs one second at 48 kHz. With corners of 69 Hz and up, the one-pole has long
        // since settled by the last sample.
        filters->processChannel (dc.data(), (int) dc.size(), 0);
        EXPECT_NEAR (toDb (dc.back() / 0.25), c.lowFrequencyDb, 0.005) << c.index << " " << c.amount;
    }
}

TEST (Quorvik9RFiltersResponse, LowBoostCornerIsHeldAtFortyNinePercentOfTheSampleRate)
{
    // At 6 kHz the highest corner (index 2, just above the 0.025 threshold) is about 3 kHz.
    const double fs = 6000.0;
    auto filters = makeFilters ({ .lowFreq = 2, .lowBoost = 0.0251, .eq = true }, fs);
    // The held corner is 0.49 × 6000 = 2940 Hz, so a reads exactly 1 − exp (−2π × 0.49).
    EXPECT_DOUBLE_EQ (filters->getChannelState (0)->lowBoostLowpass.getA(), 1.0 - std::exp (-6.283185307179586 * 0.49));

    // At or below the threshold the low-pass passes everything.
    filters->setLowBoost (2, 0.025);
    // The values are exactly 1 and 0 at 0.025 itself, so the threshold includes its own value.
    EXPECT_EQ (filters->getChannelState (0)->lowBoostLowpass.getA(), 1.0);
    EXPECT_EQ (filters->getChannelState (0)->lowBoostLowpass.getB(), 0.0);

    // An amount of zero gives zero gain, so the shelf adds nothing.
    filters->setLowBoost (0, 0.0);
    EXPECT_EQ (filters->getLowBoostGain(), 0.0);
}
