#include "dsp/Quorvik9RTransfo.h"
#include "dsp/TransfoStereoPass.h"

#include "InstructionSets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace Quorvik9R;

// Channels processed in pairs must come out bit-identical to channels processed alone: levels that
// rest the high-pass, move it on every sample and hold it at its loud design, blocks of many
// lengths (the flux curve runs over stretches of 64), stereo and three channels.
TEST (Quorvik9RTransfoStereo, PairedChannelsAreBitIdenticalToChannelsProcessedAlone)
{
    for (int numChannels : { 2, 3 })
    {
        Quorvik9RTransfo paired, single;
        paired.prepare (48000.0, numChannels);
        single.prepare (48000.0, numChannels);

        juce::Random random (5);
        const float levels[] = { 0.0f, 0.001f, 0.3f, 20.0f, 2.0f, 0.05f };
        const int lengths[] = { 512, 1, 63, 64, 65, 300, 4096 };
        int block = 0;

        for (float level : levels)
        {
            for (int length : lengths)
            {
                std::vector<std::vector<float>> a ((size_t) numChannels, std::vector<float> ((size_t) length));
                for (auto& channel : a)
                    for (auto& s : channel)
                        s = level * (random.nextFloat() * 2.0f - 1.0f);

                auto b = a;
                std::vector<float*> pointers;
                for (auto& channel : a)
                    pointers.push_back (channel.data());

                paired.processAll (pointers.data(), length);
                for (int c = 0; c < numChannels; ++c)
                    single.processChannel (b[(size_t) c].data(), length, c);

                for (int c = 0; c < numChannels; ++c)
                    ASSERT_EQ (0, std::memcmp (a[(size_t) c].data(), b[(size_t) c].data(), sizeof (float) * (size_t) length))
                        << numChannels << " channels, channel " << c << ", block " << block << " of " << length;

                ++block;
            }
        }
    }
}

// Each compiled form of the paired pass against each channel processed alone, block by block:
// blocks shorter than, equal to and just past the stretches and the pipeline's two-sample fill,
// empty blocks, a long decay into silence, and pairs with a bell or the shelf switched off (passed
// through) on one channel.
TEST (Quorvik9RTransfoStereo, EveryFormOfThePairedPassIsBitIdenticalToChannelsProcessedAlone)
{
    const int lengths[] = { 0, 1, 2, 3, 64, 65, 66, 67, 128, 130, 0, 511, 2, 1, 4096, 200 };
    const float levels[] = { 0.02f, 0.5f, 3.0f, 0.0f, 40.0f, 0.2f };

    for (const auto instructions : test::availableInstructionSets())
    {
        struct SwitchedOff
        {
            const char* name;
            InlineIIRFilter TransfoChannelState::*filter;
            bool onTheLeft;
        };

        const SwitchedOff cases[] = { { "all on", nullptr, false },
                                      { "right 200 Hz bell off", &TransfoChannelState::peak200, false },
                                      { "left shelf off", &TransfoChannelState::highShelf, true } };

        for (const auto& switchedOff : cases)
        {
            SCOPED_TRACE (std::string (test::nameOf (instructions)) + ", " + switchedOff.name);
            TransfoChannelState pairedLeft (44100.0), pairedRight (44100.0), aloneLeft (44100.0), aloneRight (44100.0);
            if (switchedOff.filter != nullptr)
            {
                ((switchedOff.onTheLeft ? pairedLeft : pairedRight).*switchedOff.filter).makeInactive();
                ((switchedOff.onTheLeft ? aloneLeft : aloneRight).*switchedOff.filter).makeInactive();
            }

            const double fluxScale = 300.0 / 44100.0;
            juce::Random random (9);
            int block = 0;

            const auto runBlock = [&] (float level, int length)
            {
                std::vector<float> left ((size_t) length), right ((size_t) length);
                for (size_t i = 0; i < (size_t) length; ++i)
                {
                    left[i] = level * (random.nextFloat() * 2.0f - 1.0f);
                    right[i] = 0.5f * level * (random.nextFloat() * 2.0f - 1.0f);
                }

                auto expectedLeft = left, expectedRight = right;
                processTransfoStereo (pairedLeft, pairedRight, left.data(), right.data(), length, fluxScale, instructions);
                aloneLeft.process (expectedLeft.data(), length, fluxScale, instructions);
                aloneRight.process (expectedRight.data(), length, fluxScale, instructions);

                // An empty block has no data to compare (and memcmp takes no null pointers).
                if (length > 0)
                {
                    ASSERT_EQ (0, std::memcmp (left.data(), expectedLeft.data(), sizeof (float) * (size_t) length)) << "block " << block;
                    ASSERT_EQ (0, std::memcmp (right.data(), expectedRight.data(), sizeof (float) * (size_t) length)) << "block " << block;
                }

                ++block;
            };

            for (float level : levels)
                for (int length : lengths)
                    ASSERT_NO_FATAL_FAILURE (runBlock (level, length));

            // A long silence in short blocks: the memories decay until the ends of blocks clear them.
            for (int silentBlock = 0; silentBlock < 300; ++silentBlock)
                ASSERT_NO_FATAL_FAILURE (runBlock (0.0f, 100));

            // What the next block starts from must match too.
            for (auto [paired, alone] : { std::pair { &pairedLeft, &aloneLeft }, std::pair { &pairedRight, &aloneRight } })
            {
                EXPECT_EQ (paired->envelope, alone->envelope);
                EXPECT_EQ (paired->highPass.lastPosition, alone->highPass.lastPosition);
                EXPECT_EQ (paired->fluxState, alone->fluxState);
                EXPECT_EQ (paired->outState, alone->outState);
            }
        }
    }
}

// A loud stretch puts the high-pass at its loud design without evaluating the curve; a NaN among
// its samples must still reach the position (NaN) exactly as in the single-channel path.
TEST (Quorvik9RTransfoStereo, ANaNAmongLoudSamplesReachesThePositionAsWhenProcessedAlone)
{
    for (const auto instructions : test::availableInstructionSets())
    {
        SCOPED_TRACE (test::nameOf (instructions));
        TransfoChannelState pairedLeft (48000.0), pairedRight (48000.0), aloneLeft (48000.0), aloneRight (48000.0);
        const double fluxScale = 300.0 / 48000.0;

        std::vector<float> left (200, 5.0f), right (200, -5.0f);
        left[100] = std::numeric_limits<float>::quiet_NaN();
        auto expectedLeft = left, expectedRight = right;

        processTransfoStereo (pairedLeft, pairedRight, left.data(), right.data(), 200, fluxScale, instructions);
        aloneLeft.process (expectedLeft.data(), 200, fluxScale, instructions);
        aloneRight.process (expectedRight.data(), 200, fluxScale, instructions);

        EXPECT_TRUE (std::isnan (aloneLeft.highPass.lastPosition));
        EXPECT_TRUE (std::isnan (pairedLeft.highPass.lastPosition));
        EXPECT_EQ (pairedRight.highPass.lastPosition, 1.0);
        EXPECT_EQ (aloneRight.highPass.lastPosition, 1.0);
        EXPECT_EQ (0, std::memcmp (right.data(), expectedRight.data(), sizeof (float) * right.size()));
    }
}
