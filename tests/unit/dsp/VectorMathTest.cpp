#include "dsp/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Quorvik9R;

namespace
{
    /** Difference relative to the library's value, in units of 2^-52 (rounded up). */
    std::int64_t ulpDistance (double value, double expected)
    {
        if (expected == 0.0)
            return value == 0.0 ? 0 : std::numeric_limits<std::int64_t>::max();

        return (std::int64_t) std::ceil (std::abs (value - expected) / std::abs (expected) / 0x1p-52);
    }

    template <typename VectorFunction, typename ScalarFunction>
    std::int64_t largestUlpError (VectorFunction vectorFunction, ScalarFunction scalarFunction,
                                  double from, double to, int steps, bool logarithmic)
    {
        std::int64_t largest = 0;

        for (int i = 0; i <= steps; i += 2)
        {
            const auto at = [&] (int step)
            {
                const double t = (double) step / steps;
                return logarithmic ? from * std::pow (to / from, t) : from + (to - from) * t;
            };

            alignas (16) double x[2] = { at (i), at (i + 1) }, y[2];
            _mm_store_pd (y, vectorFunction (_mm_load_pd (x)));

            for (int lane = 0; lane < 2; ++lane)
                largest = std::max (largest, ulpDistance (y[lane], scalarFunction (x[lane])));
        }

        return largest;
    }
}

// A few double ulps from the library over every argument the flux stage can produce, so that its
// float output stays within one rounding step of the library's.
TEST (VectorMath, TanhAndExpStayWithinAFewDoubleUlpsOfTheLibrary)
{
    struct Case
    {
        const char* name;
        __m128d (*vector) (__m128d);
        double (*scalar) (double);
        double from, to;
        bool logarithmic;
        std::int64_t allowedUlps;
    };

    const Case cases[] = {
        { "tanh small", vectorMath::tanh, [] (double x) { return std::tanh (x); }, 1.0e-300, 0.625, true, 3 },
        { "tanh large", vectorMath::tanh, [] (double x) { return std::tanh (x); }, 0.625, 30.0, false, 3 },
        { "tanh negative", vectorMath::tanh, [] (double x) { return std::tanh (x); }, -30.0, -1.0e-12, false, 3 },
        { "exp", vectorMath::exp, [] (double x) { return std::exp (x); }, -700.0, 700.0, false, 3 },
    };

    for (const auto& c : cases)
        EXPECT_LE (largestUlpError (c.vector, c.scalar, c.from, c.to, 2000000, c.logarithmic), c.allowedUlps) << c.name;
}

TEST (VectorMath, TanhKeepsZeroSignsLimitsAndNaN)
{
    const double inf = std::numeric_limits<double>::infinity();
    alignas (16) double in[2], out[2];

    const auto run = [&] (double a, double b)
    {
        in[0] = a;
        in[1] = b;
        _mm_store_pd (out, vectorMath::tanh (_mm_load_pd (in)));
    };

    run (0.0, -0.0);
    EXPECT_EQ (out[0], 0.0);
    EXPECT_FALSE (std::signbit (out[0]));
    EXPECT_TRUE (std::signbit (out[1]));

    run (inf, -inf);
    EXPECT_EQ (out[0], 1.0);
    EXPECT_EQ (out[1], -1.0);

    run (std::numeric_limits<double>::quiet_NaN(), 1.0e308);
    EXPECT_TRUE (std::isnan (out[0]));
    EXPECT_EQ (out[1], 1.0);
}
