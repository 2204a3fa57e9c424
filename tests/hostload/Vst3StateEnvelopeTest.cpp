#include "HostedState.h"
#include "ProductExpectations.h"

#include <gtest/gtest.h>

using namespace HostLoad;

TEST (Vst3StateEnvelope, HeaderFieldsWrapTheProcessorBlock)
{
    auto plugin = createBuiltPlugin (HostedFormat::vst3);
    ASSERT_NE (plugin, nullptr);
    findParameter (*plugin, "Input gain")->setValueNotifyingHost (0.75f);
    findParameter (*plugin, "Hi frequency")->setValueNotifyingHost (0.74f);
    findParameter (*plugin, "Bypass")->setValueNotifyingHost (1.0f); // in the block, not the envelope

    // The component's state shows new values once a block has been processed.
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (silence, midi);

    const auto state = pluginStateInside (HostedFormat::vst3, hostState (*plugin));
    const auto block = processorBlockOf (HostedFormat::vst3, hostState (*plugin));
    ASSERT_GT (state.size(), 176u);

    const std::string text (xmlTextOf (block));
    EXPECT_NE (text.find (" Gain=\"0.75\""), std::string::npos) << text;
    EXPECT_NE (text.find (" HiFreq=\"0.5\""), std::string::npos) << text; // the value read back, not the one set
    EXPECT_NE (text.find (" Bypass=\"1\""), std::string::npos) << text;
    EXPECT_EQ (block, processorStateBlock (text)); // nothing of JUCE's own after it

    EXPECT_EQ (readBigEndian32 (state, 0), 0x56737457u); // 'VstW'
    EXPECT_EQ (readBigEndian32 (state, 4), 8u);
    EXPECT_EQ (readBigEndian32 (state, 8), 1u);
    EXPECT_EQ (readBigEndian32 (state, 12), 0u);
    EXPECT_EQ (readBigEndian32 (state, 16), 0x43636E4Bu); // 'CcnK'
    EXPECT_EQ (readBigEndian32 (state, 20), block.size() + 152);
    EXPECT_EQ (readBigEndian32 (state, 24), 0x46424368u); // 'FBCh'
    EXPECT_EQ (readBigEndian32 (state, 32), pluginCode);
    EXPECT_EQ (readBigEndian32 (state, 36), versionCode);
    EXPECT_EQ (readBigEndian32 (state, 172), block.size());
    EXPECT_EQ (state, vst3StateEnvelope (block));
}

TEST (Vst3StateEnvelope, EveryStoredFormOfTheBankLoads)
{
    // A project saved with the VST 2 plug-in holds the bare processor block, which hosts hand the
    // VST 3 plug-in in the bank layout; earlier VST 3 builds saved JUCE's trailer after the block;
    // some hosts pass a whole preset file.
    auto plugin = createBuiltPlugin (HostedFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    std::string text (initialStateText);
    text.replace (text.find (" Pol=\"0\""), 8, " Pol=\"1\"");
    const auto block = processorStateBlock (text);
    const auto state = hostState (*plugin);

    const struct
    {
        const char* form;
        Bytes componentState;
    } forms[] { { "bank around the block", vst3StateEnvelope (block) },
                { "bank with JUCE's trailer", vst3StateEnvelope (withJuceVst3Trailer (block)) },
                { "preset file", vst3PresetImage (vst3StateEnvelope (block)) } };

    for (auto& f : forms)
    {
        plugin = createBuiltPlugin (HostedFormat::vst3);
        ASSERT_NE (plugin, nullptr);
        restoreHostState (*plugin, withPluginState (HostedFormat::vst3, state, f.componentState));

        EXPECT_EQ (findParameter (*plugin, "Polarity")->getValue(), 1.0f) << f.form;
        EXPECT_EQ (pluginStateInside (HostedFormat::vst3, hostState (*plugin)), vst3StateEnvelope (block)) << f.form;
    }
}

TEST (Vst3StateEnvelope, BankFieldsPointingOutsideTheStateChangeNothing)
{
    // JUCE's wrapper alone would follow these fields out of the block and crash the host.
    auto plugin = createBuiltPlugin (HostedFormat::vst3);
    ASSERT_NE (plugin, nullptr);
    findParameter (*plugin, "Polarity")->setValueNotifyingHost (1.0f);

    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (silence, midi);

    const auto state = hostState (*plugin);
    const auto before = pluginStateInside (HostedFormat::vst3, state);

    Bytes wildHeader { 'V', 's', 't', 'W', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0 };
    Bytes shortBank (before.begin(), before.begin() + 100);
    Bytes wildChunkList (64, 0);
    std::copy_n ("VST3", 4, wildChunkList.begin());
    wildChunkList[43] = 0x40; // chunk list 1 GB into a 64-byte block
    Bytes negativeStateSize (before);
    negativeStateSize[172] = (char) 0x80; // the wrapper's length of the chunk turns negative
    auto wildTrailer = vst3StateEnvelope (withJuceVst3Trailer (processorStateBlock (initialStateText)));
    wildTrailer[wildTrailer.size() - 16] = 0x7f; // private data "larger" than the chunk

    for (auto& bad : { wildHeader, shortBank, wildChunkList, negativeStateSize, wildTrailer })
    {
        restoreHostState (*plugin, withPluginState (HostedFormat::vst3, state, bad));
        plugin->processBlock (silence, midi);
        EXPECT_EQ (findParameter (*plugin, "Polarity")->getValue(), 1.0f) << bad.size() << " bytes";
        EXPECT_EQ (pluginStateInside (HostedFormat::vst3, hostState (*plugin)), before) << bad.size() << " bytes";
    }
}
