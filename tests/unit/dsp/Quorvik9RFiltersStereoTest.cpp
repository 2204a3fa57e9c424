#include "ToneSectionFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace Quorvik9R;
using namespace Quorvik9R::test;

namespace
{
    /** Runs blocks of different lengths through processAll of one module (channels in lanes) and
        through processChannel of a twin, channel by channel, changing settings between blocks; the
        outputs and so the memories must agree bit for bit. */
    void expectPairsMatchSingleChannels (const std::vector<ToneSettings>& settingsPerStretch, int numChannels,
                                         const std::function<void (Quorvik9RFilters&)>& disturb = {})
    {
        auto paired = makeFilters (settingsPerStretch.front(), 44100.0, numChannels);
        auto single = makeFilters (settingsPerStretch.front(), 44100.0, numChannels);

        const int lengths[] = { 512, 1, 77, 300 };
        int seed = 1;

        for (const auto& settings : settingsPerStretch)
        {
            settings.applyTo (*paired);
            settings.applyTo (*single);

            if (disturb)
            {
                disturb (*paired);
                disturb (*single);
            }

            for (int length : lengths)
            {
                std::vector<std::vector<float>> a, b;
                std::vector<float*> pointers;

                for (int c = 0; c < numChannels; ++c)
                    a.push_back (noise (length, c == 0 ? 0.9f : 3.0f, seed++));

                b = a;
                for (auto& channel : a)
                    pointers.push_back (channel.data());

                paired->processAll (pointers.data(), length);

                for (int c = 0; c < numChannels; ++c)
                    single->processChannel (b[(size_t) c].data(), length, c);

                for (int c = 0; c < numChannels; ++c)
                    ASSERT_EQ (0, std::memcmp (a[(size_t) c].data(), b[(size_t) c].data(), sizeof (float) * (size_t) length))
                        << "channel " << c << ", block of " << length << " after " << seed << " blocks";
            }
        }
    }

    ToneSettings everythingOn (bool analog, int lpOrder, int hpOrder)
    {
        ToneSettings s;
        s.hiBoost = 0.8;
        s.hiFreq = 2;
        s.lowBoost = 0.6;
        s.eq = s.lpOn = s.hpOn = true;
        s.lpFreq = 9000.0;
        s.hpFreq = 80.0;
        s.lpOrder = lpOrder;
        s.hpOrder = hpOrder;
        s.analog = analog;
        return s;
    }
}

// Every section combination and slope, switched block by block so that sets of filters stop and
// resume from their memories, for stereo and for three channels (a pair plus one alone).
TEST (Quorvik9RFiltersStereo, PairedChannelsAreBitIdenticalToChannelsProcessedAlone)
{
    std::vector<ToneSettings> stretches;

    for (int order : { 1, 2, 3, 4, 6 })
        for (bool analog : { true, false })
            stretches.push_back (everythingOn (analog, order, order));

    auto someOff = everythingOn (true, 6, 6);
    someOff.eq = false;
    stretches.push_back (someOff);
    someOff.eq = true;
    someOff.lpOn = false;
    stretches.push_back (someOff);
    someOff.hpOn = false;
    stretches.push_back (someOff);
    auto lowBoostNeutral = everythingOn (true, 6, 2);
    lowBoostNeutral.lowBoost = 0.02;
    stretches.push_back (lowBoostNeutral);

    expectPairsMatchSingleChannels (stretches, 2);
    expectPairsMatchSingleChannels (stretches, 3);
}

// A setter racing the audio thread may leave one channel's biquad inactive while the other's is
// active for a block: each lane must still follow its own filter.
TEST (Quorvik9RFiltersStereo, ChannelsWhoseFiltersDifferInActivityStayIndependent)
{
    expectPairsMatchSingleChannels ({ everythingOn (true, 6, 2), everythingOn (false, 6, 4) }, 2, [] (Quorvik9RFilters& filters)
    {
        auto& right = const_cast<FilterChannelState&> (*filters.getChannelState (1));
        right.highBoostBell.makeInactive();
        right.lowpassBiquads[1].makeInactive();
    });
}

// The same race can leave a middle biquad inactive on both channels with an active one after it:
// the pair must not stop at the inactive one.
TEST (Quorvik9RFiltersStereo, AnInactiveMiddleSectionDoesNotHideTheOnesAfterIt)
{
    expectPairsMatchSingleChannels ({ everythingOn (true, 6, 6), everythingOn (false, 6, 4) }, 2, [] (Quorvik9RFilters& filters)
    {
        for (int c = 0; c < 2; ++c)
        {
            auto& channel = const_cast<FilterChannelState&> (*filters.getChannelState (c));
            channel.lowpassBiquads[1].makeInactive();
            channel.highpassBiquads[0].makeInactive();
        }
    });
}
