/*
 * Runs every test against both the VST3 and the LV2 build, each loaded through JUCE's hosting
 * classes. The fixture creates and prepares a fresh instance for each test and releases it
 * afterwards. Tests compare what the scanner and the instance report with ProductExpectations.h,
 * round-trip saved state through hostState and restoreHostState, and check processed noise against
 * the expected output. Parameter and program changes always go through the host side first. settle
 * then processes one silent block and runs the message loop, so that values and notifications have
 * crossed before anything is read back.
 */
#include "HostedFormats.h"
#include "HostedState.h"
#include "ProductExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace HostLoad;

namespace
{
/** Lets parameter and program changes travel between host and plug-in: one processed block
    delivers queued values to the plug-in, the message loop delivers its notifications back.
*/
void settle (juce::AudioPluginInstance& plugin)
{
    // The block is sized to the plug-in's own input count so processBlock gets the channels it
    // expects; clearing it means settling never feeds signal into the plug-in.
    juce::AudioBuffer<float> silence (plugin.getTotalNumInputChannels(), 512);
    silence.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (silence, midi);
    // Notifications posted from the plug-in arrive only while the dispatch loop runs, so this
    // waits 400 ms for them.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
}

class HostedPlugin : public ::testing::TestWithParam<HostedFormat>
{
protected:
    void SetUp() override
    {
        plugin = createBuiltPlugin (GetParam());
        // An ASSERT in SetUp ends the test before its body runs, so test bodies can dereference
        // plugin without checking it.
        ASSERT_NE (plugin, nullptr) << formatName (GetParam());
    }

    void TearDown() override
    {
        // The guard covers a SetUp whose creation failed.
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    juce::AudioProcessorParameter& parameter (int index)
    {
        // Looks the parameter up by the expected name, which skips parameters the format adds
        // itself, so the product's "Bypass" is never confused with LV2's "enabled" port that JUCE
        // also names Bypass.
        auto* p = findParameter (*plugin, expectedParameters[(size_t) index].name);
        EXPECT_NE (p, nullptr) << expectedParameters[(size_t) index].name;

        // When the name is missing, the failure is recorded and one static placeholder, shared by
        // every call, is returned so the test can go on.
        static juce::AudioParameterFloat missing ("missing", "missing", 0.0f, 1.0f, 0.0f);
        return p != nullptr ? *p : missing;
    }

    std::vector<float> productParameterValues()
    {
        // Host values of the product's parameters in expectedParameters order;
        // GarbageOrTruncatedStateKeepsThePreviousSettings compares this list before and after each
        // damaged load.
        std::vector<float> values;

        for (int i = 0; i < numParameters; ++i)
            values.push_back (parameter (i).getValue());

        return values;
    }

    void setParameters (std::initializer_list<std::pair<int, float>> values)
    {
        for (auto [index, value] : values)
            parameter (index).setValueNotifyingHost (value);

        // All values are set first and then delivered together by a single settle.
        settle (*plugin);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
} // namespace

TEST_P (HostedPlugin, ScannerSeesTheProductsIdentity)
{
    const auto description = describeBuiltPlugin (GetParam());
    EXPECT_EQ (description.name, productName);
    EXPECT_EQ (description.manufacturerName, manufacturerName);
    // JUCE's LV2 scanner leaves the version empty; Lv2Bundle checks what the bundle declares.
    EXPECT_EQ (description.version, GetParam() == HostedFormat::vst3 ? versionString : "");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_EQ (description.category, GetParam() == HostedFormat::vst3 ? "Fx" : "Plugin") << description.category;

    EXPECT_EQ (plugin->getName(), productName);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);

    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Audio Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Audio Output");
}

TEST_P (HostedPlugin, SeventeenParametersWithTheirNamesAndDefaults)
{
    for (int i = 0; i < numParameters; ++i)
    {
        auto& p = parameter (i);
        const auto& expected = expectedParameters[(size_t) i];
        EXPECT_EQ (p.getDefaultValue(), expected.reportedDefault) << expected.name;
        EXPECT_TRUE (p.isAutomatable()) << expected.name;

        // An LV2 host starts from the defaults the bundle declares (the slopes' 0, where the
        // plug-in starts at 0.25, as its saved state shows); a VST3 host asks the plug-in.
        EXPECT_EQ (p.getValue(), GetParam() == HostedFormat::lv2 ? expected.reportedDefault : expected.initialValue) << expected.name;
    }

    // Besides ours, only what the format adds itself: VST3's program-change parameter, the
    // "enabled" port of LV2 (which JUCE's host names Bypass).
    juce::StringArray others;

    // A parameter counts as "other" if its name matches no expected one, or if the format added
    // it. The second test is needed under LV2, where the port parameter is named Bypass like the
    // product's own parameter.
    for (auto* p : plugin->getParameters())
    {
        const auto name = p->getName (1024);
        const bool ours = std::any_of (expectedParameters.begin(), expectedParameters.end(), [&] (auto& e) { return name == e.name; });

        if (! ours || isAddedByTheFormat (*p))
            others.add (name);
    }

    // Under LV2 this yields exactly the port's "Bypass", while the product's Bypass is not
    // counted. The total check then catches any extra or duplicated parameter, because every
    // parameter must be either one of the 17 or listed here.
    EXPECT_EQ (others.joinIntoString (", "), GetParam() == HostedFormat::vst3 ? "Program" : "Bypass");
    EXPECT_EQ (plugin->getParameters().size(), numParameters + others.size());
}

TEST_P (HostedPlugin, FreshInstanceSavesTheDocumentedState)
{
    // The documented text is turned into the processor's block. Under VST3 the saved stream also
    // has vst3StateEnvelope's wrapping around it, so the expectation is wrapped the same way.
    const auto documented = processorStateBlock (initialStateText);
    const auto saved = pluginStateInside (GetParam(), hostState (*plugin));
    EXPECT_EQ (saved, GetParam() == HostedFormat::vst3 ? vst3StateEnvelope (documented) : documented);
}

TEST_P (HostedPlugin, ElevenProgramsAndSelectingOneLoadsIt)
{
    ASSERT_EQ (plugin->getNumPrograms(), numPrograms);

    // LV2 presets have no order (JUCE's host lists them as lilv finds them), so compare sets.
    juce::StringArray names, expected;

    for (int i = 0; i < numPrograms; ++i)
    {
        names.add (plugin->getProgramName (i));
        expected.add (expectedProgramNames[(size_t) i]);
    }

    // The index is found by name before the LV2 lists are sorted, because sorting would move it.
    // VST3 must report it at position 5, while LV2 accepts any position.
    const auto program = names.indexOf (expectedProgramNames[steepFiltersProgram]);

    if (GetParam() == HostedFormat::lv2)
    {
        names.sort (false);
        expected.sort (false);
    }

    EXPECT_EQ (names, expected);
    EXPECT_EQ (program, GetParam() == HostedFormat::vst3 ? steepFiltersProgram : program);
    ASSERT_GE (program, 0);

    plugin->setCurrentProgram (program);
    settle (*plugin);
    EXPECT_EQ (plugin->getCurrentProgram(), program);

    // The processor's own block is read back after the program change. The XML text must show both
    // slopes and both filter switches at 1.
    const std::string text (xmlTextOf (processorBlockOf (GetParam(), hostState (*plugin))));

    for (auto* attribute : { " LPSlope=\"1\"", " HPSlope=\"1\"", " LPOn=\"1\"", " HPOn=\"1\"" })
        EXPECT_NE (text.find (attribute), std::string::npos) << attribute << " in " << text;

    // The host's view of the parameters follows. JUCE 7.0.5's own VST3 host hands the changes
    // a plug-in reports only to its edit controller and reads them back on a state reload.
    auto* view = plugin.get();
    // Under VST3 a second instance, restored from the first one's state, supplies the parameter
    // view. Under LV2 the first instance is read directly.
    std::unique_ptr<juce::AudioPluginInstance> reloaded;

    if (GetParam() == HostedFormat::vst3)
    {
        reloaded = createBuiltPlugin (GetParam());
        restoreHostState (*reloaded, hostState (*plugin));
        settle (*reloaded);
        view = reloaded.get();
    }

    for (int i : { lpSlopeParam, hpSlopeParam, lpOnParam, hpOnParam })
        EXPECT_EQ (findParameter (*view, expectedParameters[(size_t) i].name)->getValue(), 1.0f) << expectedParameters[(size_t) i].name;
}

TEST_P (HostedPlugin, ParametersSetThroughTheHostReachThePlugin)
{
    // Each value differs from its default (gain 0.75 against 0.5, low frequency 1 against 0.5), so
    // a value that never reached the plug-in would show.
    setParameters ({ { gainParam, 0.75f }, { hiBoostParam, 0.25f }, { lowFreqParam, 1.0f }, { polParam, 1.0f } });

    EXPECT_FLOAT_EQ (parameter (gainParam).getValue(), 0.75f);
    EXPECT_FLOAT_EQ (parameter (hiBoostParam).getValue(), 0.25f);
    EXPECT_EQ (parameter (lowFreqParam).getValue(), 1.0f);
    EXPECT_EQ (parameter (polParam).getValue(), 1.0f);

    // A fresh instance given this state shows the same values: they reached the plug-in.
    const auto state = hostState (*plugin);
    auto fresh = createBuiltPlugin (GetParam());
    restoreHostState (*fresh, state);
    settle (*fresh);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (findParameter (*fresh, expectedParameters[(size_t) i].name)->getValue(), parameter (i).getValue())
            << expectedParameters[(size_t) i].name;

    // Saving the restored instance must reproduce the host state byte for byte, not just the same
    // parameter values.
    EXPECT_EQ (hostState (*fresh), state);
}

TEST_P (HostedPlugin, GarbageOrTruncatedStateKeepsThePreviousSettings)
{
    // Three parameters are moved off their defaults, so the "previous settings" differ from what a
    // fresh instance would load.
    setParameters ({ { gainParam, 0.75f }, { polParam, 1.0f }, { hpOnParam, 1.0f } });
    const auto state = hostState (*plugin);
    const auto pluginState = pluginStateInside (GetParam(), state);
    const auto values = productParameterValues();
    ASSERT_FALSE (pluginState.empty());

    const Bytes garbage (300, 'Z');
    // Keeps three quarters of the plug-in's bytes: a 400-byte state gives 400 - 100 = 300.
    const auto cutShort = pluginState.size() - pluginState.size() / 4;
    // The last three cases keep the host's wrapper intact and damage only the plug-in's bytes, so
    // the plug-in's own parser meets the damage rather than the host's.
    const std::pair<const char*, Bytes> damaged[] {
        { "garbage host state", garbage },
        { "garbage plug-in state", withPluginState (GetParam(), state, garbage) },
        { "plug-in state cut short", withPluginState (GetParam(), state, Bytes (pluginState.begin(), pluginState.begin() + (long) cutShort)) },
        { "plug-in state missing its last byte", withPluginState (GetParam(), state, Bytes (pluginState.begin(), pluginState.end() - 1)) },
    };

    // The same instance takes every damaged load in turn, so each case also checks that the
    // earlier ones left the original settings and saved bytes untouched.
    for (auto& [what, bad] : damaged)
    {
        restoreHostState (*plugin, bad);
        settle (*plugin);
        EXPECT_EQ (productParameterValues(), values) << what;
        EXPECT_EQ (pluginStateInside (GetParam(), hostState (*plugin)), pluginState) << what;
    }

    // After all the damaged loads, the instance must still produce finite samples.
    const auto output = process (*plugin, makeNoise (2));

    for (int c = 0; c < output.getNumChannels(); ++c)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (output.getSample (c, i)));
}

TEST_P (HostedPlugin, ProcessesAStereoBlock)
{
    // Analog colour off and polarity inverted: the strip is then a plain sign change.
    setParameters ({ { analogParam, 0.0f }, { polParam, 1.0f } });

    // Negation is checked within 1e-5 rather than exactly, one sample at a time, and the test
    // stops at the first sample that misses.
    const auto input = makeNoise (2);
    const auto output = process (*plugin, input);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_NEAR (output.getSample (c, i), -input.getSample (c, i), 1.0e-5f) << "channel " << c << ", sample " << i;

    // Bypassed by the product's own parameter, then by the host's switch: the input comes back.
    const auto expectUnchanged = [&] (const char* how)
    {
        // Settling first lets the bypass value reach the plug-in. From there the output must equal
        // the input exactly.
        settle (*plugin);
        const auto bypassed = process (*plugin, input);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (bypassed.getSample (c, i), input.getSample (c, i)) << how << ", channel " << c << ", sample " << i;
    };

    parameter (bypassParam).setValueNotifyingHost (1.0f);
    expectUnchanged ("Bypass parameter");
    // The product's bypass is cleared before the host's switch is set, so the second check tests
    // the host's switch alone.
    parameter (bypassParam).setValueNotifyingHost (0.0f);

    ASSERT_NE (plugin->getBypassParameter(), nullptr);
    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    expectUnchanged ("host's bypass");
}

TEST_P (HostedPlugin, AcceptsStereoAndMonoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    const auto layout = [] (Set in, Set out)
    {
        // One input bus and one output bus, matching the single pair of buses the plug-in reports.
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    plugin->releaseResources(); // a VST3 host asks the plug-in only while it is inactive

    // Only the matching stereo pair passes; mixed mono/stereo and 5.1 layouts must be rejected.
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));

    // An LV2 plug-in's ports are fixed in its bundle: this one declares the stereo pair.
    if (GetParam() == HostedFormat::lv2)
    {
        EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
        return;
    }

    ASSERT_TRUE (plugin->setBusesLayout (layout (Set::mono(), Set::mono())));
    plugin->prepareToPlay (48000.0, 512);
    setParameters ({ { analogParam, 0.0f }, { polParam, 1.0f } });

    const auto input = makeNoise (1);
    const auto output = process (*plugin, input);

    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_NEAR (output.getSample (0, i), -input.getSample (0, i), 1.0e-5f) << "sample " << i;
}

// The name function makes instances appear as VST3 and LV2 in test output.
INSTANTIATE_TEST_SUITE_P (BuiltPlugin, HostedPlugin, ::testing::Values (HostedFormat::vst3, HostedFormat::lv2),
                          [] (const auto& info) { return std::string (formatName (info.param)); });
