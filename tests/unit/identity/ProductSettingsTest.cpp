/*
 * Pins the identity the build hands to the plug-in format wrappers: names, four-character codes,
 * version, categories, maker domain and channel layouts. It also checks vst2VersionNumber,
 * channelConfigurationIndex and aaxPluginId against the same build macros, so ids worked out at
 * run time agree with the settings. fourCharCode turns the readable codes into the numbers the
 * macros hold.
 */
#include "identity/ChannelConfigurations.h"
#include "identity/Vst2Version.h"
#include "unit/identity/FourCharCode.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

using namespace Quorvik9R;

// The build settings every format wrapper publishes; hosts store several of them in projects.
TEST (ProductSettings, FormatWrappersSeeTheProductsIdentity)
{
    EXPECT_STREQ (JucePlugin_Name, "9R-270");
    EXPECT_STREQ (JucePlugin_Desc, "Quorvik 9R-270");
    EXPECT_STREQ (JucePlugin_Manufacturer, "Quorvik");
    // The hexadecimal literal and the fourCharCode form must agree, which also checks that
    // fourCharCode puts the first character in the highest byte.
    EXPECT_EQ (JucePlugin_ManufacturerCode, 0x5172766Bu);
    EXPECT_EQ (JucePlugin_ManufacturerCode, fourCharCode ("Qrvk"));
    EXPECT_EQ (JucePlugin_PluginCode, fourCharCode ("Zr4k"));
    EXPECT_EQ (JucePlugin_VSTUniqueID, fourCharCode ("Zr4k"));
    EXPECT_EQ (JucePlugin_AAXManufacturerCode, fourCharCode ("Qrvk"));
    EXPECT_EQ (JucePlugin_AAXProductId, fourCharCode ("Zr4k"));
    EXPECT_STREQ (JucePlugin_VersionString, "1.0.2");
    // The version code packs major, minor and patch into one byte each from bit 16 down. So 1.0.2
    // gives 0x00010002, which is 65538 in decimal.
    EXPECT_EQ (JucePlugin_VersionCode, 0x00010002);
    EXPECT_EQ (JucePlugin_VersionCode, 65538);

    EXPECT_EQ (JucePlugin_IsSynth, 0);
    EXPECT_EQ (JucePlugin_WantsMidiInput, 0);
    EXPECT_EQ (JucePlugin_ProducesMidiOutput, 0);
    EXPECT_EQ (JucePlugin_IsMidiEffect, 0);
    EXPECT_STREQ (JucePlugin_Vst3Category, "Fx");
    EXPECT_EQ (JUCE_VST3_CAN_REPLACE_VST2, 1);

    EXPECT_EQ (JucePlugin_AAXCategory, 0x41); // equaliser (0x01) and harmonic (0x40)
    EXPECT_STREQ (JUCE_STRINGIFY (JucePlugin_AAXIdentifier), "com.quorvik.9R-270");
    EXPECT_EQ (JucePlugin_AAXDisableBypass, 0);
    EXPECT_EQ (JucePlugin_AAXDisableMultiMono, 1);
}

TEST (ProductSettings, MakerDomainIsTheSameEverywhere)
{
    const std::string lv2Uri = JucePlugin_LV2URI;
    const std::string website = JucePlugin_ManufacturerWebsite;
    const std::string email = JucePlugin_ManufacturerEmail;

    EXPECT_EQ (lv2Uri, "https://quorvik.com/plugins/9R-270");
    EXPECT_EQ (website, "https://www.quorvik.com");
    // Only the part from the '@' on is checked, so the mailbox name itself is free.
    EXPECT_EQ (email.substr (email.find ('@')), "@quorvik.com");
}

TEST (Vst2Version, VersionCodeBytesReadAsDecimalDigits)
{
    EXPECT_EQ (vst2VersionNumber (JucePlugin_VersionCode), 102); // neither 65538 nor 10002

    const struct
    {
        std::uint32_t code;
        std::int32_t number;
    } cases[] { { 0x00010002, 102 }, { 0x01020304, 1234 }, { 0x00000009, 9 }, { 0x00020100, 210 }, { 0, 0 } };

    // Each byte is read as one decimal digit. 0x01020304 gives 1, 2, 3, 4, which is 1234.
    // 0x00020100 gives 2, 1, 0, which is 210.
    for (auto& c : cases)
        EXPECT_EQ (vst2VersionNumber (c.code), c.number) << std::hex << c.code;
}

TEST (ChannelConfigurations, StereoThenMonoAndNothingElse)
{
    // The macro's brace pairs become rows of inputs and outputs, so the wrapper's list and
    // channelConfigurations must agree in count and order.
    const short wrapperConfigurations[][2] { JucePlugin_PreferredChannelConfigurations };
    ASSERT_EQ (std::size (wrapperConfigurations), channelConfigurations.size());

    for (size_t i = 0; i < channelConfigurations.size(); ++i)
    {
        EXPECT_EQ (wrapperConfigurations[i][0], channelConfigurations[i].inputs);
        EXPECT_EQ (wrapperConfigurations[i][1], channelConfigurations[i].outputs);
    }

    // The index is the position in that list: stereo is 0 and mono is 1. Every other pair, whether
    // mixed, empty or surround, gives -1.
    EXPECT_EQ (channelConfigurationIndex (2, 2), 0);
    EXPECT_EQ (channelConfigurationIndex (1, 1), 1);

    for (auto [ins, outs] : { std::pair { 1, 2 }, { 2, 1 }, { 0, 2 }, { 2, 0 }, { 0, 0 }, { 6, 6 } })
        EXPECT_EQ (channelConfigurationIndex (ins, outs), -1) << ins << " in, " << outs << " out";
}

TEST (ChannelConfigurations, ProToolsIdsCountUpFromJcaaAndJyaa)
{
    // The flag picks the 'jc' or the 'jy' prefix, and index 1 moves the last letter from 'a' to
    // 'b'.
    EXPECT_EQ ((std::uint32_t) aaxPluginId (0, false), fourCharCode ("jcaa"));
    EXPECT_EQ ((std::uint32_t) aaxPluginId (1, false), fourCharCode ("jcab"));
    EXPECT_EQ ((std::uint32_t) aaxPluginId (0, true), fourCharCode ("jyaa"));
    EXPECT_EQ ((std::uint32_t) aaxPluginId (1, true), fourCharCode ("jyab"));
}
