// The plot's measurement against magnitudes computed from the tone section's design formulas
// (one-pole low-pass, bilinear high-pass, RC low boost, bell gain), not from our own output.

#include "ResponseMeasurement.h"
#include "ResponsePlot.h"

#include <gtest/gtest.h>

#include <complex>

namespace Quorvik9R::render
{

namespace
{
    // Every expected magnitude is computed at this rate, the same rate passed to the measurement.
    constexpr double fs = 48000.0;
    constexpr double pi = 3.141592653589793;

    using Complex = std::complex<double>;

    // e^(−j 2π f / fs), the unit delay evaluated at frequency f.
    Complex zInverse (double f) { return std::polar (1.0, -2.0 * pi * f / fs); }

    double decibels (Complex h) { return 20.0 * std::log10 (std::abs (h)); }

    /** y = a x + b y[-1] designed for a corner: e = exp(-2 pi f / fs), a = 1 - e, b = 1 - a. */
    Complex onePoleLowPass (double corner, double f)
    {
        const auto a = 1.0 - std::exp (-2.0 * pi * corner / fs);
        const auto b = 1.0 - a;
        // The response is a / (1 − b z⁻¹). At 0 Hz that is a / (1 − b) = a / a = 1, so DC passes
        // unchanged.
        return a / (1.0 - b * zInverse (f));
    }

    /** Second-order high-pass: k = tan(pi f / fs), c = 1 / (1 + k/Q + k^2). */
    Complex butterworthHighPass (double corner, double q, double f)
    {
        const auto k = std::tan (pi * corner / fs);
        const auto c = 1.0 / (1.0 + k / q + k * k);
        const auto z1 = zInverse (f), z2 = z1 * z1;
        // The numerator c (1 − 2z⁻¹ + z⁻²) is zero at 0 Hz, which gives the high-pass no output at
        // DC.
        return (c - 2.0 * c * z1 + c * z2) / (1.0 + 2.0 * c * (k * k - 1.0) * z1 + c * (1.0 - k / q + k * k) * z2);
    }

    // Maps a 0 to 1 position exponentially across three decades. A position of 0.5 gives
    // 10^2.80103, about 632.5 Hz, the figure the command-line table expects --list-parameters to
    // show for HP=0.5.
    double cutoff (double position) { return std::pow (10.0, 3.0 * position + 1.3010299957); }

    /** Low boost at amount 1 with the first capacitor: R = 10 kOhm, C = 690 nF. */
    Complex fullLowBoost (double f)
    {
        const auto r = 10000.0, c = 6.9e-7;
        const auto corner = 1.0 / (6.283185307179586 * r * c) + 1.0 / (31415.926535897932 * c);
        const auto parallel = 1.0 / (1.0 / r + 5.0e-5);
        // The gain is rounded to float precision before use.
        const auto gain = (double) (float) (25.11886431509581 * parallel / (parallel + 11000.0) * 0.5);
        // One plus a low-passed copy scaled by gain. The response tends to 0 dB above the corner
        // and rises toward 1 + gain at low frequencies.
        return 1.0 + gain * onePoleLowPass (corner, f);
    }

    // One measured point: the settings as index and normalised value pairs, the frequency to
    // measure, and the expected level.
    struct ResponseCase
    {
        const char* what;
        std::vector<std::pair<int, float>> settings;
        double frequency;
        double expectedDecibels;
    };
} // namespace

// Each case applies normalised settings and measures one frequency. Order-2 low-pass cases expect
// twice the one-pole's dB, as for two identical stages in series, and the Q of 0.7071 makes the
// high-pass a Butterworth.
TEST (ResponseMeasurement, MatchesTheDesignFormulas)
{
    // Both corners come out at about 632.5 Hz.
    const auto lp = cutoff (0.5), hp = cutoff (0.5);
    const ResponseCase cases[] = {
        { "input gain +6 dB", { { gainParam, 0.625f } }, 1000.0, 6.0 },
        { "output level -12 dB, polarity inverted", { { outputParam, 0.25f }, { polParam, 1.0f } }, 300.0, -12.0 },
        { "bell at full boost, 10 kHz", { { hiBoostParam, 1.0f }, { hiFreqParam, 0.5f } }, 10000.0, 6.5 },
        { "bell at full boost, 6 kHz", { { hiBoostParam, 1.0f }, { hiFreqParam, 0.0f } }, 6000.0, 6.5 },
        { "low-pass order 2 at its corner", { { lpOnParam, 1.0f }, { lpParam, 0.5f }, { lpSlopeParam, 0.25f } }, lp,
          2.0 * decibels (onePoleLowPass (lp, lp)) },
        { "low-pass order 2, 5 kHz", { { lpOnParam, 1.0f }, { lpParam, 0.5f }, { lpSlopeParam, 0.25f } }, 5000.0,
          2.0 * decibels (onePoleLowPass (lp, 5000.0)) },
        { "low-pass order 1, 2 kHz", { { lpOnParam, 1.0f }, { lpParam, 0.5f }, { lpSlopeParam, 0.0f } }, 2000.0,
          decibels (onePoleLowPass (lp, 2000.0)) },
        { "high-pass order 2 at its corner", { { hpOnParam, 1.0f }, { hpParam, 0.5f }, { hpSlopeParam, 0.25f } }, hp,
          decibels (butterworthHighPass (hp, 0.7071, hp)) },
        { "high-pass order 2, 100 Hz", { { hpOnParam, 1.0f }, { hpParam, 0.5f }, { hpSlopeParam, 0.25f } }, 100.0,
          decibels (butterworthHighPass (hp, 0.7071, 100.0)) },
        { "low boost full, 20 Hz", { { lowBoostParam, 1.0f }, { lowFreqParam, 0.0f } }, 20.0, decibels (fullLowBoost (20.0)) },
        { "low boost full, 150 Hz", { { lowBoostParam, 1.0f }, { lowFreqParam, 0.0f } }, 150.0, decibels (fullLowBoost (150.0)) },
        { "EQ off ignores the boosts", { { eqParam, 0.0f }, { hiBoostParam, 1.0f }, { lowBoostParam, 1.0f } }, 50.0, 0.0 },
        { "bypass ignores every setting", { { bypassParam, 1.0f }, { gainParam, 1.0f }, { lpOnParam, 1.0f } }, 15000.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        // A new processor for every case, so no setting carries over from the case before.
        Q9r270AudioProcessor processor;
        for (const auto& [index, value] : c.settings)
            processor.setParameter (index, value);

        const auto measured = measureMagnitudeResponse (processor, fs, { c.frequency });
        ASSERT_EQ (measured.size(), 1u);
        // Each case must match its formula to within 0.01 dB.
        EXPECT_NEAR (measured[0].decibels, c.expectedDecibels, 0.01) << c.what;
    }
}

// Measuring must not change the processor passed in: its saved state must be byte-identical before
// and after.
TEST (ResponseMeasurement, LeavesTheSourceProcessorsSettingsAlone)
{
    Q9r270AudioProcessor processor;
    processor.setCurrentProgram (6);
    juce::MemoryBlock before, after;
    processor.getStateInformation (before);

    measureMagnitudeResponse (processor, fs, { 1000.0 });

    processor.getStateInformation (after);
    EXPECT_TRUE (before == after);
}

TEST (ResponseMeasurement, FrequenciesSpanTheDecadesAndStopBelowNyquist)
{
    // Four points from 20 Hz to 20 kHz fall a decade apart: 20, 200, 2000 and 20000.
    const auto full = logSpacedFrequencies (20.0, 20000.0, 4, 48000.0);
    ASSERT_EQ (full.size(), 4u);
    EXPECT_DOUBLE_EQ (full[0], 20.0);
    EXPECT_NEAR (full[1], 200.0, 1e-9);
    EXPECT_NEAR (full[3], 20000.0, 1e-9);

    // At 8000 Hz the Nyquist frequency is 4000 Hz, so 20000 is dropped and 20, 200 and 2000
    // remain.
    const auto lowRate = logSpacedFrequencies (20.0, 20000.0, 4, 8000.0);
    EXPECT_EQ (lowRate.size(), 3u);
}

TEST (ResponsePlot, RangeGrowsInGridStepsOnlyWhenTheCurveNeedsIt)
{
    // A +6.5 dB peak with a −80 dB dip keeps the range at −36 to 24. A 27 dB peak raises the top
    // by one step to 30, and the −80 dip does not move the bottom.
    EXPECT_EQ (plotDecibelRange ({ { 100.0, 6.5 }, { 1000.0, -80.0 } }), juce::Range<double> (-36.0, 24.0));
    EXPECT_EQ (plotDecibelRange ({ { 100.0, 27.0 } }), juce::Range<double> (-36.0, 30.0));
}

} // namespace Quorvik9R::render
