#include "dsp/BiquadDesigns.h"
#include "dsp/MorphingHighPass.h"

#include "BiquadMeasurements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Quorvik9R;

namespace
{
    const double fs = 44100.0;
    const auto quietDesign = makeHighPassQ (fs, 1.0, 42.0);
    const auto loudDesign = makeHighPassQ (fs, 0.7071, 18.0);
}

TEST (MorphingHighPass, InstallsTheStartDesignAndReachesTheEndDesignExactly)
{
    MorphingHighPass filter;
    EXPECT_EQ (filter.lastPosition, -1.0);

    filter.setRange (quietDesign, loudDesign);
    EXPECT_EQ (filter.lastPosition, 0.0);
    EXPECT_TRUE (test::coefficientsEqual (filter.getCoefficients(), quietDesign));

    {
        MorphingHighPass::BlockPass pass (filter);
        pass.process (0.0f, 1.0);
    }
    EXPECT_EQ (filter.lastPosition, 1.0);
    EXPECT_TRUE (test::coefficientsEqual (filter.getCoefficients(), loudDesign));
}

// The filter writes its coefficients without the framework's lock and runs its own copy of the
// single-sample arithmetic; a framework biquad redesigned through setCoefficients() whenever the
// position changes must give bit-identical output, tiny inputs (snapped to zero) included.
TEST (MorphingHighPass, MatchesAFrameworkBiquadRedesignedAtEveryNewPosition)
{
    MorphingHighPass filter;
    filter.setRange (quietDesign, loudDesign);

    juce::IIRFilter reference;
    reference.setCoefficients (quietDesign);
    double referencePosition = 0.0;

    juce::Random random (42);
    std::vector<float> input (20000), expected (input.size());
    std::vector<double> positions (input.size());
    int snappedOutputs = 0;

    for (size_t n = 0; n < input.size(); ++n)
    {
        const bool holdPosition = random.nextInt (4) == 0;
        positions[n] = holdPosition ? referencePosition : (n % 7 == 0 ? 1.0 : random.nextDouble());
        input[n] = n % 5 == 0 ? random.nextFloat() * 2.0e-9f : random.nextFloat() * 2.0f - 1.0f;

        if (positions[n] != referencePosition)
        {
            juce::IIRCoefficients c;
            for (int i = 0; i < 5; ++i)
            {
                const double start = quietDesign.coefficients[i];
                const double delta = (double) (loudDesign.coefficients[i] - quietDesign.coefficients[i]);
                c.coefficients[i] = (float) (start + positions[n] * delta);
            }
            reference.setCoefficients (c);
            referencePosition = positions[n];
        }

        expected[n] = reference.processSingleSampleRaw (input[n]);
        snappedOutputs += expected[n] == 0.0f ? 1 : 0;
    }

    // In uneven blocks, so that state and installed coefficients must carry across block ends.
    auto output = input;
    for (size_t start = 0, length = 1; start < output.size(); start += length, length = length * 3 % 1009)
    {
        MorphingHighPass::BlockPass pass (filter);
        for (size_t n = start; n < std::min (start + length, output.size()); ++n)
            output[n] = pass.process (output[n], positions[n]);
    }

    EXPECT_EQ (output, expected);
    EXPECT_EQ (filter.lastPosition, referencePosition);
    EXPECT_GT (snappedOutputs, 0); // the snap-to-zero path was exercised
}
