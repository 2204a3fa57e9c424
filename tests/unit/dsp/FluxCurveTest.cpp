#include "dsp/FluxCurve.h"

#include "InstructionSets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Quorvik9R;
using test::availableInstructionSets;
using test::nameOf;

namespace
{
    double documentedCurve (double a, double k)
    {
        return 1.5 * a - 0.5 * std::tanh (k * a) / k;
    }

    /** Integrator outputs from tiny to far beyond anything the drive can reach, both signs, spaced
        so that every tanh branch, the switch between them and its saturation are crossed. */
    std::vector<double> denseArguments()
    {
        std::vector<double> values { 0.0, -0.0 };
        for (double a = 1.0e-300; a < 1.0e7; a *= 1.001)
        {
            values.push_back (a);
            values.push_back (-a * 1.00003);
        }
        return values;
    }
}

// Each form of the curve stays within a few double ulps of the curve computed with the library's
// tanh, for every rate's scale and for arrays of every length and starting alignment (the quads
// and the tail take different paths).
TEST (FluxCurve, EveryFormStaysWithinAFewDoubleUlpsOfTheLibraryCurve)
{
    const auto arguments = denseArguments();

    for (const auto instructions : availableInstructionSets())
    {
        for (const double sampleRate : { 8000.0, 48000.0, 384000.0 })
        {
            const double k = 300.0 / sampleRate;
            alignas (16) double values[67];
            double worst = 0.0;
            size_t next = 0;

            for (int length = 1; next < arguments.size(); length = length % 67 + 1)
            {
                const int n = (int) std::min ((size_t) length, arguments.size() - next);
                std::copy_n (arguments.begin() + (std::ptrdiff_t) next, n, values);
                fluxCurve::apply (values, n, k, instructions);

                for (int i = 0; i < n; ++i)
                {
                    const double expected = documentedCurve (arguments[next + (size_t) i], k);
                    const double ulps = expected == 0.0 ? (values[i] == 0.0 ? 0.0 : 1.0e9)
                                                        : std::abs (values[i] - expected) / std::abs (expected) / 0x1p-52;
                    worst = std::max (worst, ulps);
                }

                next += (size_t) n;
            }

            EXPECT_LE (worst, 3.0) << nameOf (instructions) << " at " << sampleRate;
        }
    }
}

TEST (FluxCurve, NonFiniteIntegratorOutputsStayNonFinite)
{
    const double inf = std::numeric_limits<double>::infinity();

    for (const auto instructions : availableInstructionSets())
    {
        SCOPED_TRACE (nameOf (instructions));
        alignas (16) double values[5] = { std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1.0, -1.0 };
        fluxCurve::apply (values, 5, 300.0 / 48000.0, instructions);

        EXPECT_TRUE (std::isnan (values[0]));
        EXPECT_EQ (values[1], inf);
        EXPECT_EQ (values[2], -inf);
        EXPECT_DOUBLE_EQ (values[3], documentedCurve (1.0, 300.0 / 48000.0));
        EXPECT_DOUBLE_EQ (values[4], -values[3]);
    }
}
