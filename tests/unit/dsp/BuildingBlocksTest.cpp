/*
 * Checks four small DSP building blocks against exact expected values: fastTanh's clamp and its
 * rational curve, the one-pole filter's design and its settled step response in both low-pass and
 * subtracting runs, the neutral settings that pass input unchanged, and the low- and high-pass
 * biquad designs against the bilinear formulas rounded once to float.
 */
#include "dsp/BiquadDesigns.h"
#include "dsp/FastTanh.h"
#include "dsp/OnePoleFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Quorvik9R;

TEST (FastTanh, HoldsAtThreeAndFollowsTheRationalCurve)
{
    EXPECT_EQ (fastTanh (3.0), 1.0);
    EXPECT_EQ (fastTanh (-3.0), -1.0);
    EXPECT_EQ (fastTanh (7.5f), 1.0f);
    EXPECT_EQ (fastTanh (-7.5f), -1.0f);
    // The expected value is x (27 + x²) / (27 + 9 x²) at x = 0.5: 27.25 = 27 + 0.25 and 29.25 = 27
    // + 9 × 0.25.
    EXPECT_DOUBLE_EQ (fastTanh (0.5), 0.5 * 27.25 / 29.25);
    EXPECT_EQ (fastTanh (0.0f), 0.0f);
}

TEST (OnePoleFilter, ConvergesToUnityInLowPassAndZeroInSubtractingRun)
{
    OnePoleFilter lowPass, highPass;
    lowPass.design (1000.0, 48000.0);
    highPass.design (1000.0, 48000.0);
    EXPECT_DOUBLE_EQ (lowPass.a + lowPass.b, 1.0);
    // At 1 kHz and 48 kHz this gives a = 1 − e^(−0.1309) ≈ 0.1227, so b ≈ 0.8773.
    EXPECT_DOUBLE_EQ (lowPass.a, 1.0 - std::exp (-6.283185307179586 * 1000.0 / 48000.0));

    // After 4800 samples (0.1 s) the step residue is near 0.8773^4800, far below the 1e-6
    // tolerance, so the low-pass ends at 1 and the subtracting run ends at 0.
    std::vector<float> ones (4800, 1.0f), more (4800, 1.0f);
    lowPass.processLowPass (ones.data(), (int) ones.size());
    highPass.processSubtracting (more.data(), (int) more.size());
    EXPECT_NEAR (ones.back(), 1.0f, 1e-6f);
    EXPECT_NEAR (more.back(), 0.0f, 1e-6f);
}

TEST (OnePoleFilter, NeutralSettingsPassTheInput)
{
    OnePoleFilter lowPass, highPass;
    lowPass.makeLowPassNeutral();
    highPass.makeSubtractingNeutral();
    std::vector<float> x { 0.25f, -1.0f, 0.125f, 3.0f }, y = x, z = x;
    lowPass.processLowPass (y.data(), 4);
    highPass.processSubtracting (z.data(), 4);
    EXPECT_EQ (x, y);
    EXPECT_EQ (x, z);
}

TEST (BiquadDesigns, MatchTheBilinearFormulasRoundedToFloat)
{
    const double fs = 48000.0, q = 0.7071, f = 1000.0;
    const double n = 1.0 / std::tan (3.141592653589793 * f / fs);
    const double c = 1.0 / (1.0 + n / q + n * n);
    const auto lp = makeLowPassQ (fs, q, f);
    // These are EXPECT_EQ, not NEAR: each coefficient must equal the double formula rounded to
    // float exactly once.
    EXPECT_EQ (lp.coefficients[0], (float) c);
    EXPECT_EQ (lp.coefficients[1], (float) (2.0 * c));
    EXPECT_EQ (lp.coefficients[2], (float) c);
    EXPECT_EQ (lp.coefficients[3], (float) (2.0 * c * (1.0 - n * n)));
    EXPECT_EQ (lp.coefficients[4], (float) (c * (1.0 - n / q + n * n)));

    const double k = std::tan (3.141592653589793 * f / fs);
    const double ch = 1.0 / (1.0 + k / q + k * k);
    const auto hp = makeHighPassQ (fs, q, f);
    EXPECT_EQ (hp.coefficients[0], (float) ch);
    EXPECT_EQ (hp.coefficients[1], (float) (-2.0 * ch));
    EXPECT_EQ (hp.coefficients[3], (float) (2.0 * ch * (k * k - 1.0)));
    EXPECT_EQ (hp.coefficients[4], (float) (ch * (1.0 - k / q + k * k)));
}
