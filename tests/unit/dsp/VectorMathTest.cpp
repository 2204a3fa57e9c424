/*
 * Checks the vectorised tanh and exp against std::tanh and std::exp, and checks tanh on signed
 * zeros, infinities, NaN and subnormals. Each form wraps a vector routine as a four-argument
 * function. largestUlpError sweeps an evenly or logarithmically spaced grid four arguments at a
 * time and keeps the worst relative error. Tests run every form the build and the running
 * processor offer: SSE2 always, and AVX2 (tanh only) when compiled in and detected.
 */
#include "dsp/VectorMath.h"
#include "dsp/VectorMathAvx2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace Quorvik9R;

namespace
{
    /** Difference relative to the library's value, in units of 2^-52 (rounded up). */
    std::int64_t ulpDistance (double value, double expected)
    {
        // Against an exact zero only an exact zero passes; anything else returns the maximum, so
        // any limit fails.
        if (expected == 0.0)
            return value == 0.0 ? 0 : std::numeric_limits<std::int64_t>::max();

        // Relative, not true ulps: for example 1 + 2^-52 against 1 gives 1.
        return (std::int64_t) std::ceil (std::abs (value - expected) / std::abs (expected) / 0x1p-52);
    }

    /** A vectorised function applied to four arguments. */
    using QuadFunction = void (*) (const double* x, double* y);

    template <__m128d (*function) (__m128d)>
    void sse2Quad (const double* x, double* y)
    {
        // Two unaligned __m128d passes cover lanes 0–1 and then 2–3.
        for (int half = 0; half < 4; half += 2)
            _mm_storeu_pd (y + half, function (_mm_loadu_pd (x + half)));
    }

#if Q9R_AVX2_FMA_AVAILABLE
    Q9R_TARGET_AVX2_FMA void avx2TanhQuad (const double* x, double* y)
    {
        _mm256_storeu_pd (y, vectorMathAvx2::tanh (_mm256_loadu_pd (x)));
    }

#endif

    std::int64_t largestUlpError (QuadFunction vectorFunction, double (*scalarFunction) (double),
                                  double from, double to, int steps, bool logarithmic)
    {
        std::int64_t largest = 0;

        // Arguments come in groups of four. With 2000000 steps the last group reaches step
        // 2000003, so t slightly exceeds 1.
        for (int i = 0; i <= steps; i += 4)
        {
            const auto at = [&] (int step)
            {
                const double t = (double) step / steps;
                // Geometric spacing needs from and to of the same sign and nonzero, as in 1e-300
                // to 0.625.
                return logarithmic ? from * std::pow (to / from, t) : from + (to - from) * t;
            };

            double x[4], y[4];
            for (int lane = 0; lane < 4; ++lane)
                x[lane] = at (i + lane);

            vectorFunction (x, y);

            for (int lane = 0; lane < 4; ++lane)
                largest = std::max (largest, ulpDistance (y[lane], scalarFunction (x[lane])));
        }

        return largest;
    }

    struct Form
    {
        const char* name;
        QuadFunction tanh, exp; ///< exp is nullptr where the form has none
    };

    /** Every form this build and this processor can run. */
    std::vector<Form> availableForms()
    {
        std::vector<Form> forms { { "SSE2", sse2Quad<vectorMath::tanh>, sse2Quad<vectorMath::exp> } };
#if Q9R_AVX2_FMA_AVAILABLE
        // Added only when the runtime check reports avx2Fma. Its exp is nullptr, so exp cases are
        // skipped for it.
        if (fastestInstructionSet() == InstructionSet::avx2Fma)
            forms.push_back ({ "AVX2", avx2TanhQuad, nullptr });
#endif
        return forms;
    }
}

// A few double ulps from the library over every argument the flux stage can produce, so that its
// float output stays within one rounding step of the library's.
TEST (VectorMath, TanhAndExpStayWithinAFewDoubleUlpsOfTheLibrary)
{
    struct Case
    {
        const char* name;
        // Pointer to member that picks which of a Form's functions the case measures.
        QuadFunction Form::*vector;
        double (*scalar) (double);
        double from, to;
        bool logarithmic;
        std::int64_t allowedUlps;
    };

    const auto tanh = [] (double x) { return std::tanh (x); };
    const auto exp = [] (double x) { return std::exp (x); };

    // The ranges meet at 0.625; "near the switch" brackets that point on a linear grid.
    const Case cases[] = {
        { "tanh small", &Form::tanh, tanh, 1.0e-300, 0.625, true, 3 },
        { "tanh near the switch", &Form::tanh, tanh, 0.6, 0.65, false, 3 },
        { "tanh large", &Form::tanh, tanh, 0.625, 30.0, false, 3 },
        { "tanh negative", &Form::tanh, tanh, -30.0, -1.0e-12, false, 3 },
        { "exp", &Form::exp, exp, -700.0, 700.0, false, 3 },
    };

    for (const auto& form : availableForms())
    {
        for (const auto& c : cases)
        {
            if (form.*c.vector == nullptr)
                continue;

            EXPECT_LE (largestUlpError (form.*c.vector, c.scalar, c.from, c.to, 2000000, c.logarithmic), c.allowedUlps)
                << form.name << ": " << c.name;
        }
    }
}

TEST (VectorMath, TanhKeepsZeroSignsLimitsAndNaN)
{
    const double inf = std::numeric_limits<double>::infinity();

    for (const auto& form : availableForms())
    {
        SCOPED_TRACE (form.name);
        // Both signed zeros must keep their sign, and the infinities must give exactly ±1.
        const double in[4] = { 0.0, -0.0, inf, -inf };
        double out[4];
        form.tanh (in, out);

        EXPECT_EQ (out[0], 0.0);
        EXPECT_FALSE (std::signbit (out[0]));
        EXPECT_TRUE (std::signbit (out[1]));
        EXPECT_EQ (out[2], 1.0);
        EXPECT_EQ (out[3], -1.0);

        // NaN must propagate, 1e308 must saturate to exactly 1, a subnormal must come back
        // unchanged, and 20 must match std::tanh bit for bit.
        const double more[4] = { std::numeric_limits<double>::quiet_NaN(), 1.0e308, -1.0e-310, 20.0 };
        form.tanh (more, out);

        EXPECT_TRUE (std::isnan (out[0]));
        EXPECT_EQ (out[1], 1.0);
        EXPECT_EQ (out[2], -1.0e-310);
        EXPECT_EQ (out[3], std::tanh (20.0));
    }
}
