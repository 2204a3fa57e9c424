#include "dsp/OskHum.h"

#include "BiquadMeasurements.h"
#include "../BlockPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Quorvik9R;

namespace
{
    const float humLevel = (float) 3.0e-6;

    /** The five shaping designs, made here straight from the framework's factories. */
    std::vector<juce::IIRCoefficients> humDesigns (double fs)
    {
        using C = juce::IIRCoefficients;
        return { C::makeHighPass (fs, 150.0),
                 C::makePeakFilter (fs, 200.0, 1.0, (float) std::pow (10.0, 0.5)),
                 C::makePeakFilter (fs, 600.0, 5.0, (float) std::pow (10.0, 0.5)),
                 C::makePeakFilter (fs, 1000.0, 5.0, (float) std::pow (10.0, 0.45)),
                 C::makePeakFilter (fs, 1400.0, 5.0, (float) std::pow (10.0, 0.35)) };
    }

    /** The hum written out the plain way: square wave into five framework biquads, one
        processSamples() call per filter per block, added to the channel. */
    struct ReferenceHum
    {
        explicit ReferenceHum (double fs) : inverseSampleRate (1.0 / fs)
        {
            const auto designs = humDesigns (fs);
            for (size_t i = 0; i < designs.size(); ++i)
                filters[i].setCoefficients (designs[i]);
        }

        void process (float* samples, int numSamples)
        {
            std::vector<float> hum ((size_t) numSamples);
            for (auto& h : hum)
            {
                const double p = inverseSampleRate * 50.0 + phase;
                phase = p - std::floor (p);
                h = phase < 0.5 ? humLevel : -humLevel;
            }
            for (auto& filter : filters)
                filter.processSamples (hum.data(), numSamples);
            for (int n = 0; n < numSamples; ++n)
                samples[n] += hum[(size_t) n];
        }

        double inverseSampleRate, phase = 0.0;
        juce::IIRFilter filters[5];
    };

    std::vector<float> humOfSilence (OskHum& hum, int numSamples, int blockSize, int channel = 0)
    {
        std::vector<float> samples ((size_t) numSamples, 0.0f);
        for (int start = 0; start < numSamples; start += blockSize)
            hum.processChannel (samples.data() + start, std::min (blockSize, numSamples - start), channel);
        return samples;
    }
}

// fs / 50 samples per period, first half positive, exactly +-3e-6 before the filters.
TEST (OskHum, SquareWaveHasAPeriodOfOneFiftiethSecondStartingPositive)
{
    for (const int period : { 882, 960, 1920, 160 })
    {
        const double fs = 50.0 * period;
        SCOPED_TRACE (fs);
        HumChannelState state (fs);
        std::vector<float> wave ((size_t) (20 * period + period / 4));
        for (auto& sample : wave)
            sample = state.nextSquareSample (1.0 / fs);

        for (int n = 0; n < period / 2 - 1; ++n)
            ASSERT_EQ (wave[(size_t) n], humLevel) << n;
        for (int n = period / 2 + 1; n < period - 1; ++n)
            ASSERT_EQ (wave[(size_t) n], -humLevel) << n;

        int risingEdges = 0;
        for (size_t n = 1; n < wave.size(); ++n)
        {
            ASSERT_TRUE (wave[n] == humLevel || wave[n] == -humLevel);
            if (wave[n] > 0.0f && wave[n - 1] < 0.0f)
            {
                ++risingEdges;
                EXPECT_NEAR ((double) n, (double) (risingEdges * period - 1), 1.0);
            }
        }
        EXPECT_EQ (risingEdges, 20);
    }
}

// The shaped hum holds only the odd harmonics of 50 Hz, each at the square wave's level times the
// response of the five designs, also after the module moves to a new rate.
TEST (OskHum, SpectrumIsTheOddHarmonicsShapedByTheFiveFilters)
{
    for (const double fs : { 44100.0, 48000.0 })
    {
        SCOPED_TRACE (fs);
        OskHum hum;
        hum.prepare (96000.0, 1);
        humOfSilence (hum, 9600, 512);
        hum.prepare (fs, 1);

        const int period = (int) (fs / 50.0);
        const auto samples = humOfSilence (hum, (int) fs * 3 / 2, 512);
        const float* window = samples.data() + (int) fs / 2; // one second after settling
        const auto designs = humDesigns (fs);

        double amplitude[30] {};
        for (int k = 1; k <= 29; ++k)
            amplitude[k] = test::sineAmplitude (window, (int) fs, 50.0 * k, fs);

        for (int k = 1; k <= 29; k += 2)
        {
            double expected = 4.0 * humLevel / (period * std::sin (juce::MathConstants<double>::pi * k / period));
            for (const auto& design : designs)
                expected *= test::magnitudeAt (design, 50.0 * k, fs);
            EXPECT_NEAR (amplitude[k], expected, 0.01 * expected) << k;
        }

        // Even harmonics stay 40 dB under their neighbours; what is left of them comes only from
        // edges that rounding of the phase moves by one sample.
        for (int k = 2; k <= 28; k += 2)
            EXPECT_LT (amplitude[k], 0.01 * std::min (amplitude[k - 1], amplitude[k + 1])) << k;
    }
}

// The chain runs as a pipeline that fills and drains inside every block; the result must be
// bit-identical to the plain chain run filter by filter over each block, for any block length
// (shorter than the pipeline, ragged, longer than the size announced to prepare()), also with a
// filter of the chain switched off.
TEST (OskHum, MatchesThePlainChainForAnyBlockLength)
{
    const std::vector<std::vector<int>> patterns { { 1 }, { 3 }, { 37 }, { 512 }, { 4410 }, { 20000 }, test::lengthsOneToTwenty(), { 4, 5, 6, 1, 513 } };

    for (const int inactiveFilter : { -1, 0, 2, 4 })
    {
        for (const auto& pattern : patterns)
        {
            SCOPED_TRACE (::testing::Message() << "block " << pattern.front() << " of " << pattern.size() << ", filter off " << inactiveFilter);
            const double fs = 44100.0;
            OskHum hum;
            hum.prepare (fs, 1, 512);
            ReferenceHum reference (fs);

            if (inactiveFilter >= 0)
            {
                hum.getChannelState (0)->humFilters[inactiveFilter].makeInactive();
                reference.filters[inactiveFilter].makeInactive();
            }

            const int total = 88200;
            std::vector<float> expected ((size_t) total, 0.0f), actual ((size_t) total, 0.0f);
            test::forEachBlock (total, pattern, [&] (int start, int length)
            {
                reference.process (expected.data() + start, length);
                hum.processChannel (actual.data() + start, length, 0);
            });

            ASSERT_EQ (actual, expected);
        }
    }
}

TEST (OskHum, StaysFaintAndFiniteFrom8kHzTo384kHz)
{
    for (const double fs : { 8000.0, 22050.0, 192000.0, 384000.0 })
    {
        SCOPED_TRACE (fs);
        OskHum hum;
        hum.prepare (fs, 1);
        const auto samples = humOfSilence (hum, (int) (2.0 * fs), 4096);
        const auto peak = std::abs (*std::max_element (samples.begin(), samples.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); }));
        EXPECT_TRUE (std::isfinite (peak));
        EXPECT_GT (peak, 1.0e-6f);
        EXPECT_LT (peak, 1.0e-4f);
    }
}

TEST (OskHum, ProcessAllAddsChannelZerosHumIdenticallyToEveryPreparedChannel)
{
    OskHum hum, single;
    hum.prepare (44100.0, 2);
    single.prepare (44100.0, 1);

    std::vector<float> left (4410, 0.0f), right (4410, 0.0f), extra (4410, 0.0f);
    for (int start = 0; start < 4410; start += 441)
    {
        float* channels[] = { left.data() + start, right.data() + start, extra.data() + start };
        hum.processAll (channels, 441);
    }

    EXPECT_EQ (left, right);
    EXPECT_EQ (left, humOfSilence (single, 4410, 441));
    EXPECT_EQ (extra, std::vector<float> (4410, 0.0f));
    EXPECT_EQ (hum.getChannelState (1)->phase, 0.0);
    EXPECT_NE (hum.getChannelState (0)->phase, 0.0);
}

TEST (OskHum, ChannelsWithoutStateAreUntouched)
{
    const std::vector<float> original (256, 0.25f);
    auto samples = original;
    float* channels[] = { samples.data() };

    OskHum hum;
    hum.processAll (channels, 256);
    hum.processChannel (samples.data(), 256, 0);
    EXPECT_EQ (samples, original);

    hum.prepare (44100.0, 1);
    hum.processChannel (samples.data(), 256, 1);
    hum.processChannel (samples.data(), 256, -1);
    hum.processAll (channels, 0);
    EXPECT_EQ (samples, original);
    EXPECT_EQ (hum.getChannelState (0)->phase, 0.0);

    hum.releaseResources();
    hum.processAll (channels, 256);
    hum.processChannel (samples.data(), 256, 0);
    EXPECT_EQ (samples, original);
}
