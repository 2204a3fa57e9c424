#include "dsp/Quorvik9RTransfo.h"

#include <gtest/gtest.h>

#include <cstring>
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
