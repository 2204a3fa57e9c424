#include "dsp/BiquadDesigns.h"
#include "dsp/FastTanh.h"
#include "dsp/Quorvik9RTransfo.h"

#include "BiquadMeasurements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Quorvik9R;
using test::coefficientsEqual;
using test::decibels;
using test::magnitudeAt;

namespace
{
    std::vector<float> noise (int numSamples, float amplitude, int seed = 1)
    {
        juce::Random random (seed);
        std::vector<float> samples ((size_t) numSamples);
        for (auto& s : samples)
            s = (random.nextFloat() * 2.0f - 1.0f) * amplitude;
        return samples;
    }

    std::vector<float> sine (int numSamples, double frequency, double sampleRate, float amplitude)
    {
        std::vector<float> samples ((size_t) numSamples);
        for (int n = 0; n < numSamples; ++n)
            samples[(size_t) n] = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * n / sampleRate);
        return samples;
    }

    void processInBlocks (Quorvik9RTransfo& transfo, std::vector<float>& samples, int channel, int blockSize = 512)
    {
        for (int start = 0; start < (int) samples.size(); start += blockSize)
            transfo.processChannel (samples.data() + start, std::min (blockSize, (int) samples.size() - start), channel);
    }

    double highestBoostDecibels (const juce::IIRCoefficients& design, double sampleRate)
    {
        double highest = 0.0;
        for (double f = 10.0; f < 0.5 * sampleRate; f *= 1.001)
            highest = std::max (highest, decibels (magnitudeAt (design, f, sampleRate)));
        return highest;
    }
}

namespace
{

/** The chain written out the plain way, step by step as documented: a framework biquad given new
    coefficients through setCoefficients() whenever the position changes and run through
    processSingleSampleRaw(), then processSamples() of each bell, the flux stage, the shelf. */
struct ReferenceTransfo
{
    explicit ReferenceTransfo (double fs)
        : envelopeA (1.0 - std::exp ((1.0 / fs) / -0.005)),
          leak (1.0 - std::exp ((1.0 / fs) / -0.0025)),
          k (300.0 / fs),
          quiet (makeHighPassQ (fs, 1.0, 42.0)),
          loud (makeHighPassQ (fs, 0.7071, 18.0))
    {
        const double shelfDecibels = (fs / 42000.0) * (fs / 42000.0);
        highPass.setCoefficients (quiet);
        peak15k.setCoefficients (juce::IIRCoefficients::makePeakFilter (fs, 15000.0, 0.5, (float) std::pow (10.0, 0.05)));
        peak200.setCoefficients (juce::IIRCoefficients::makePeakFilter (fs, 200.0, 0.5, (float) std::pow (10.0, 0.075)));
        shelf.setCoefficients (juce::IIRCoefficients::makeHighShelf (fs, 0.45 * fs, 0.1, (float) std::pow (10.0, shelfDecibels / 20.0)));
    }

    void process (float* samples, int numSamples)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            envelope = std::abs ((double) samples[i]) * envelopeA + (1.0 - envelopeA) * envelope;
            const double position = fastTanh (5.0 * envelope);
            if (! (position == lastPosition))
            {
                juce::IIRCoefficients c;
                for (int j = 0; j < 5; ++j)
                    c.coefficients[j] = (float) ((double) quiet.coefficients[j]
                                                 + position * (double) (loud.coefficients[j] - quiet.coefficients[j]));
                highPass.setCoefficients (c);
                lastPosition = position;
            }
            samples[i] = highPass.processSingleSampleRaw (samples[i]);
        }

        peak15k.processSamples (samples, numSamples);
        peak200.processSamples (samples, numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            const double a = (1.0 - leak) * fluxState + (double) samples[i];
            const double b = 1.5 * a - 0.5 * std::tanh (k * a) / k;
            samples[i] = (float) (b - (1.0 - leak) * outState);
            fluxState = a;
            outState = b;
        }

        shelf.processSamples (samples, numSamples);
    }

    const double envelopeA, leak, k;
    const juce::IIRCoefficients quiet, loud;
    double envelope = 0.0, lastPosition = 0.0, fluxState = 0.0, outState = 0.0;
    juce::IIRFilter highPass, peak15k, peak200, shelf;
};

/** Noise whose level jumps between quiet, moderate and loud stretches, so that the high-pass
    rests, morphs on every sample, and saturates at its loud design. */
std::vector<float> changingLevels (int numSamples)
{
    auto samples = noise (numSamples, 1.0f, 11);
    const float levels[] = { 0.0f, 0.001f, 0.2f, 3.0f, 0.05f, 12.0f, 0.0f, 0.6f };
    for (int n = 0; n < numSamples; ++n)
        samples[(size_t) n] *= levels[(n / 3000) % 8];
    return samples;
}

} // namespace

TEST (Quorvik9RTransfo, StatedConstantsAt44100)
{
    Quorvik9RTransfo transfo;
    transfo.prepare (44100.0, 1);
    const auto& state = *transfo.getChannelState (0);

    EXPECT_NEAR (transfo.fluxScale, 0.006802721, 5.0e-10);
    EXPECT_NEAR (1.0 - state.integratorLeak, 0.9909707, 5.0e-8);
    EXPECT_DOUBLE_EQ (1.0 - state.integratorLeak, std::exp (-400.0 / 44100.0));
    EXPECT_EQ (state.differentiatorLeak, state.integratorLeak);
    EXPECT_DOUBLE_EQ (state.envelopeA, 1.0 - std::exp (-200.0 / 44100.0));
    EXPECT_EQ (state.envelopeB, 1.0 - state.envelopeA);

    // The shelf sits at 19845 Hz and lifts the top of the band by (44.1 / 42)^2 = 1.1025 dB.
    const auto shelf = juce::IIRCoefficients::makeHighShelf (44100.0, 19845.0, 0.1, (float) std::pow (10.0, 1.1025 / 20.0));
    EXPECT_TRUE (coefficientsEqual (state.highShelf.getCoefficients(), shelf));
    EXPECT_NEAR (decibels (magnitudeAt (state.highShelf.getCoefficients(), 22050.0, 44100.0)), 1.1025, 1.0e-4);

    EXPECT_NEAR (decibels (magnitudeAt (state.peak15k.getCoefficients(), 15000.0, 44100.0)), 1.0, 1.0e-4);
    EXPECT_NEAR (decibels (magnitudeAt (state.peak200.getCoefficients(), 200.0, 44100.0)), 1.5, 1.0e-4);
}

// Every design follows the rate given to the latest prepare(), memories start from zero, the
// output matches a freshly built module, and every rate from 8 kHz to 384 kHz stays finite.
// Everything the module does to save time (one pass for several filters, coefficients installed
// without the lock, no scratch memory) must leave the output bit-identical to the plain chain.
TEST (Quorvik9RTransfo, MatchesThePlainChainBitForBit)
{
    for (const double fs : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (fs);
        Quorvik9RTransfo transfo;
        transfo.prepare (fs, 1);
        ReferenceTransfo reference (fs);

        const auto input = changingLevels (96000);
        auto actual = input, expected = input;
        for (size_t start = 0, length = 1; start < input.size(); start += length, length = length * 7 % 2003)
        {
            const int n = (int) std::min (length, input.size() - start);
            transfo.processChannel (actual.data() + start, n, 0);
            reference.process (expected.data() + start, n);
        }

        EXPECT_EQ (actual, expected);
    }
}

TEST (Quorvik9RTransfo, EveryDesignFollowsANewSampleRate)
{
    for (const double fs : { 8000.0, 22050.0, 30000.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
    {
        SCOPED_TRACE (fs);
        Quorvik9RTransfo transfo;
        transfo.prepare (44100.0, 1);
        auto warmUp = noise (4410, 3.0f);
        processInBlocks (transfo, warmUp, 0);

        transfo.prepare (fs, 1);
        const auto& state = *transfo.getChannelState (0);

        EXPECT_EQ (transfo.fluxScale, 300.0 / fs);
        EXPECT_NEAR (state.integratorLeak, 1.0 - std::exp (-400.0 / fs), 1.0e-15);
        EXPECT_NEAR (state.envelopeA, 1.0 - std::exp (-200.0 / fs), 1.0e-15);
        EXPECT_EQ (state.envelope, 0.0);
        EXPECT_EQ (state.fluxState, 0.0);
        EXPECT_EQ (state.outState, 0.0);
        EXPECT_EQ (state.highPass.lastPosition, 0.0);
        EXPECT_TRUE (coefficientsEqual (state.highPass.getCoefficients(), makeHighPassQ (fs, 1.0, 42.0)));

        const double shelfDecibels = (fs / 42000.0) * (fs / 42000.0);
        const auto shelf = juce::IIRCoefficients::makeHighShelf (fs, 0.45 * fs, 0.1, (float) std::pow (10.0, shelfDecibels / 20.0));
        EXPECT_TRUE (coefficientsEqual (state.highShelf.getCoefficients(), shelf));
        EXPECT_NEAR (decibels (magnitudeAt (shelf, 0.5 * fs, fs)), shelfDecibels, 1.0e-3 * shelfDecibels);

        EXPECT_TRUE (coefficientsEqual (state.peak200.getCoefficients(),
                                        juce::IIRCoefficients::makePeakFilter (fs, 200.0, 0.5, (float) std::pow (10.0, 0.075))));

        // Where 15 kHz is below half the rate the bell is exactly as designed; below that it is
        // held under Nyquist and stays a stable +1 dB bell.
        const auto bell = state.peak15k.getCoefficients();
        if (fs > 30000.0)
        {
            EXPECT_TRUE (coefficientsEqual (bell, juce::IIRCoefficients::makePeakFilter (fs, 15000.0, 0.5, (float) std::pow (10.0, 0.05))));
        }
        EXPECT_TRUE (test::isStable (bell));
        EXPECT_NEAR (highestBoostDecibels (bell, fs), 1.0, 0.01);

        auto loud = noise ((int) fs, 8.0f, 7);
        auto fresh = loud;
        processInBlocks (transfo, loud, 0);
        for (float s : loud)
            ASSERT_TRUE (std::isfinite (s));

        Quorvik9RTransfo freshTransfo;
        freshTransfo.prepare (fs, 1);
        processInBlocks (freshTransfo, fresh, 0);
        EXPECT_EQ (loud, fresh);
    }
}

TEST (Quorvik9RTransfo, SilenceStaysSilentWithTheQuietHighPass)
{
    Quorvik9RTransfo transfo;
    transfo.prepare (48000.0, 2);

    std::vector<float> left (48000, 0.0f), right (48000, 0.0f);
    float* channels[] = { left.data(), right.data() };
    for (int start = 0; start < 48000; start += 480)
    {
        float* block[] = { channels[0] + start, channels[1] + start };
        transfo.processAll (block, 480);
    }

    EXPECT_EQ (left, std::vector<float> (48000, 0.0f));
    EXPECT_EQ (right, std::vector<float> (48000, 0.0f));
    for (int c = 0; c < 2; ++c)
    {
        const auto& highPass = transfo.getChannelState (c)->highPass;
        EXPECT_EQ (highPass.lastPosition, 0.0);
        EXPECT_TRUE (coefficientsEqual (highPass.getCoefficients(), makeHighPassQ (48000.0, 1.0, 42.0)));
    }
}

TEST (Quorvik9RTransfo, SteadyLoudInputSettlesOnTheLoudHighPassAndStopsRecomputing)
{
    const double fs = 44100.0;
    Quorvik9RTransfo transfo;
    transfo.prepare (fs, 1);
    auto& highPass = transfo.getChannelState (0)->highPass;

    // |2 sin| averages 1.27 and its 5 ms envelope never falls near 0.6: position 1 throughout.
    auto loud = sine (22050, 1000.0, fs, 2.0f);
    processInBlocks (transfo, loud, 0);
    EXPECT_EQ (highPass.lastPosition, 1.0);
    EXPECT_TRUE (coefficientsEqual (highPass.getCoefficients(), makeHighPassQ (fs, 0.7071, 18.0)));

    // A design slipped in behind the filter's back survives: nothing is recomputed any more.
    const auto marker = makeHighPassQ (fs, 1.0, 1000.0);
    highPass.setCoefficients (marker);
    auto more = sine (4410, 1000.0, fs, 2.0f);
    processInBlocks (transfo, more, 0);
    EXPECT_TRUE (coefficientsEqual (highPass.getCoefficients(), marker));
}

TEST (Quorvik9RTransfo, EnvelopeOfASteadyLevelSetsThePositionThroughFastTanh)
{
    Quorvik9RTransfo transfo;
    transfo.prepare (44100.0, 1);
    const auto& state = *transfo.getChannelState (0);

    std::vector<float> level (44100, -0.1f); // the follower rectifies
    processInBlocks (transfo, level, 0);

    EXPECT_NEAR (state.envelope, 0.1, 1.0e-7);
    EXPECT_NEAR (state.highPass.lastPosition, 0.5 * 27.25 / 29.25, 1.0e-6); // fastTanh (0.5)
    EXPECT_EQ (state.highPass.lastPosition, fastTanh (5.0 * state.envelope));
}

// A constant input x settles the integrator at x / c, so the output settles at
// c (1.5 x / c - 0.5 tanh (k x / c) / k) = 1.5 x - 0.5 c tanh (k x / c) / k: x itself for small x,
// approaching 1.5 x minus a fixed offset for large x.
TEST (Quorvik9RTransfo, FluxStageIsTransparentWhenSmallAndSteeperWhenLarge)
{
    const double fs = 44100.0;
    const double k = 300.0 / fs;
    const double c = 1.0 - std::exp (-400.0 / fs);

    for (const float x : { 1.0e-5f, -1.0e-3f, 0.05f, 0.5f, -2.0f, 10.0f })
    {
        SCOPED_TRACE (x);
        TransfoChannelState state (fs);
        std::vector<float> constant (88200, x);
        state.processFluxStage (constant.data(), (int) constant.size(), k);

        const double expected = 1.5 * x - 0.5 * c * std::tanh (k * x / c) / k;
        EXPECT_NEAR (constant.back(), expected, 2.0e-6 * std::abs (expected));
        if (std::abs (x) <= 1.0e-3f)
        {
            EXPECT_NEAR (constant.back(), x, 1.0e-6 * std::abs (x));
        }
    }
}

TEST (Quorvik9RTransfo, TinySignalsPassTheFluxStageUnchanged)
{
    const double fs = 48000.0;
    TransfoChannelState state (fs);
    const auto input = noise (48000, 1.0e-4f, 3);
    auto output = input;
    state.processFluxStage (output.data(), (int) output.size(), 300.0 / fs);

    for (size_t n = 0; n < input.size(); ++n)
        ASSERT_NEAR (output[n], input[n], 1.0e-11f) << n;
}

// A channel without state is left exactly as it is: beyond the prepared count, negative, or on a
// module never prepared; processAll touches only the prepared channels.
TEST (Quorvik9RTransfo, ChannelsWithoutStateAreUntouched)
{
    const auto original = noise (256, 0.5f);

    Quorvik9RTransfo unprepared;
    auto samples = original;
    unprepared.processChannel (samples.data(), 256, 0);
    EXPECT_EQ (samples, original);

    Quorvik9RTransfo transfo;
    transfo.prepare (44100.0, 2);
    for (const int channel : { -1, 2, 7 })
    {
        samples = original;
        transfo.processChannel (samples.data(), 256, channel);
        EXPECT_EQ (samples, original) << channel;
    }

    auto a = original, b = original, extra = original;
    float* channels[] = { a.data(), b.data(), extra.data() };
    transfo.processAll (channels, 256);
    EXPECT_NE (a, original);
    EXPECT_EQ (a, b);
    EXPECT_EQ (extra, original);

    transfo.processChannel (a.data(), 0, 0);
    EXPECT_EQ (a, b);
}
