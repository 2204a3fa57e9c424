#include "processor/NoiseSource.h"
#include "processor/RmsLevel.h"

#include "../BlockPattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Quorvik9R;

// The noise floor is drawn eight samples at a time; it must give exactly the numbers and the
// float results of drawing one sample at a time, whatever the block lengths (shorter than the
// eight lanes, not a multiple of them, ragged), and leave the generator where the plain loop does.
TEST (NoiseSource, BlocksAddExactlyWhatOneSampleAtATimeAdds)
{
    const std::vector<std::vector<int>> patterns { { 1 }, { 7 }, { 8 }, { 9 }, { 512 }, { 4096 }, test::lengthsOneToTwenty(), { 0, 3, 1001 } };
    const int total = 40000;

    std::vector<float> input ((size_t) total);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = (float) std::sin (0.01 * (double) i) * (i % 3 == 0 ? 1.0e-4f : 0.7f);

    for (const float scale : { 7.65f, 1.0f, -0.3f })
    {
        for (const auto& pattern : patterns)
        {
            SCOPED_TRACE (::testing::Message() << "block " << pattern.front() << " of " << pattern.size() << ", scale " << scale);
            NoiseSource plain, blocks;
            auto expected = input, actual = input;

            test::forEachBlock (total, pattern, [&] (int start, int length)
            {
                for (int i = start; i < start + length; ++i)
                    expected[(size_t) i] = expected[(size_t) i] * scale + plain.nextSample();

                blocks.addToScaled (actual.data() + start, length, scale);
            });

            ASSERT_EQ (actual, expected);
            EXPECT_EQ (blocks.nextInt(), plain.nextInt());
        }
    }
}

// Partial sums change only the last bits: the level stays within float rounding of the root mean
// square summed in long double, for lengths below, at and past the four-sample steps.
TEST (RmsLevel, MatchesTheRootMeanSquareOfTheBlock)
{
    for (const int length : { 1, 3, 4, 5, 8, 513, 4099 })
    {
        std::vector<float> samples ((size_t) length);
        long double sum = 0.0L;

        for (int i = 0; i < length; ++i)
        {
            const float sample = (float) std::cos (0.37 * i) * (i % 5 == 0 ? 3.0f : 0.01f);
            samples[(size_t) i] = sample;
            sum += (long double) sample * (long double) sample;
        }

        const double expected = std::sqrt ((double) (sum / length));
        EXPECT_NEAR (rmsLevel (samples.data(), length), expected, 1.0e-6 * expected) << length;
    }

    EXPECT_EQ (rmsLevel (nullptr, 0), 0.0f);
}
