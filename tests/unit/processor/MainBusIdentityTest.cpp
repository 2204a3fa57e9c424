/*
 * Checks what hosts store for the processor's main buses. There is one input bus and one output
 * bus with fixed names. The Pro Tools plug-in IDs are chosen from the channel layout and from
 * whether the instance runs as AudioSuite or native.
 */
#include "processor/Q9r270AudioProcessor.h"
#include "unit/identity/FourCharCode.h"

#include <gtest/gtest.h>

using namespace Quorvik9R;

// VST3 hosts show these names for the component's buses.
TEST (MainBusIdentity, BusesAreNamedAudioInputAndAudioOutput)
{
    Q9r270AudioProcessor processor;
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Audio Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Audio Output");
}

// Pro Tools sessions store these IDs; JUCE's own numbering would give other ones.
TEST (MainBusIdentity, ProToolsIdsFollowTheChannelConfigurations)
{
    const Q9r270AudioProcessor processor;
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();

    // Each row gives a layout, used for both input and output, the AudioSuite flag and the
    // four-character code expected for that pair.
    const struct
    {
        juce::AudioChannelSet layout;
        bool audioSuite;
        std::uint32_t expected;
    } cases[] { { stereo, false, fourCharCode ("jcaa") },
                { mono, false, fourCharCode ("jcab") },
                { stereo, true, fourCharCode ("jyaa") },
                { mono, true, fourCharCode ("jyab") } };

    // The streamed layout description and mode name identify the failing row.
    for (auto& c : cases)
        EXPECT_EQ ((std::uint32_t) processor.getAAXPluginIDForMainBusConfig (c.layout, c.layout, c.audioSuite), c.expected)
            << c.layout.getDescription() << (c.audioSuite ? " AudioSuite" : " native");
}
