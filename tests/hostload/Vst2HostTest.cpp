/*
 * Loads the built VST 2 plug-in through the minimal host in Vst2Plugin and checks what a host sees
 * of it: identity and capability answers, parameters and programs, saved state and audio
 * processing. Each test gets a fresh instance from the fixture, already started at 48 kHz with
 * 512-sample blocks, and the state tests load a second instance beside it. Expected names, values
 * and codes come from the product expectations, and saved chunks are compared byte for byte with
 * the layouts built in StateBlocks.
 */
#include "BuiltPluginPaths.h"
#include "ProductExpectations.h"
#include "StateBlocks.h"
#include "Vst2Plugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace HostLoad;

namespace
{
// Packs the first character into the top byte, so "stCa" reads 's', 't', 'C', 'a' from the most to
// the least significant byte.
constexpr int fourCC (const char (&code)[5])
{
    return (int) (((std::uint32_t) code[0] << 24) | ((std::uint32_t) code[1] << 16) | ((std::uint32_t) code[2] << 8) | (std::uint32_t) code[3]);
}

std::vector<std::vector<float>> noise (int numChannels, int numSamples = 512)
{
    std::vector<std::vector<float>> channels ((size_t) numChannels, std::vector<float> ((size_t) numSamples));
    // A fixed seed makes every call return the same samples, so a failure repeats exactly.
    std::uint32_t seed = 270;

    for (auto& channel : channels)
        for (auto& sample : channel)
        {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits of the state give a value in [0, 1). Doubling, shifting down by one
            // and scaling by 0.25 put each sample in [-0.25, 0.25).
            sample = 0.25f * ((float) (seed >> 8) / (float) (1u << 24) * 2.0f - 1.0f);
        }

    return channels;
}

class Vst2Host : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin = load();
        // An assertion in SetUp stops the test before its body runs, so no test body dereferences
        // a null plugin.
        ASSERT_NE (plugin, nullptr);
    }

    // Static so tests can load a second, independent instance. A failed load is reported with the
    // module path and the loader's message.
    static std::unique_ptr<Vst2Plugin> load()
    {
        std::string error;
        auto loaded = Vst2Plugin::load (builtVst2Module, error);
        EXPECT_NE (loaded, nullptr) << builtVst2Module << ": " << error;

        if (loaded != nullptr)
            loaded->resume (48000.0f, 512);

        return loaded;
    }

    std::vector<float> parameterValues()
    {
        std::vector<float> values;

        for (int i = 0; i < plugin->effect().numParams; ++i)
            values.push_back (plugin->getParameter (i));

        return values;
    }

    std::unique_ptr<Vst2Plugin> plugin;
};
} // namespace

TEST_F (Vst2Host, PublishesTheProductsIdentity)
{
    auto& effect = plugin->effect();
    EXPECT_EQ (effect.uniqueID, (int) pluginCode);
    EXPECT_EQ (effect.version, vst2Version);
    EXPECT_EQ (plugin->dispatch (effGetVendorVersion), vst2Version); // neither 65538 nor 10002
    EXPECT_EQ (plugin->queryString (effGetEffectName), productName);
    EXPECT_EQ (plugin->queryString (effGetVendorString), manufacturerName);
    EXPECT_EQ (plugin->queryString (effGetProductString), productName);
    EXPECT_EQ (plugin->dispatch (effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ (plugin->dispatch (effGetVstVersion), 2400);

    EXPECT_EQ (effect.numInputs, 2);
    EXPECT_EQ (effect.numOutputs, 2);
    EXPECT_EQ (effect.initialDelay, 0);
    EXPECT_NE (effect.flags & effFlagsHasEditor, 0);
    EXPECT_NE (effect.flags & effFlagsCanReplacing, 0);
    EXPECT_NE (effect.flags & effFlagsProgramChunks, 0);
    EXPECT_EQ (effect.flags & effFlagsIsSynth, 0);
}

TEST_F (Vst2Host, AnswersCanDoQueries)
{
    // In the canDo convention 1 means yes, -1 no and 0 don't know; the empty query must get 0.
    const std::pair<const char*, int> answers[] {
        { "receiveVstEvents", -1 }, { "receiveVstMidiEvent", -1 }, { "receiveVstMidiEvents", -1 },
        { "sendVstEvents", -1 }, { "sendVstMidiEvent", -1 }, { "sendVstMidiEvents", -1 },
        { "receiveVstTimeInfo", 1 }, { "conformsToWindowRules", 1 }, { "bypass", 1 },
        { "openCloseAnyThread", -1 }, { "sendVstTimeInfo", 0 }, { "", 0 },
    };

    for (auto [query, answer] : answers)
    {
        // Copied into a string because the dispatcher takes a non-const pointer.
        std::string text (query);
        EXPECT_EQ (plugin->dispatch (effCanDo, 0, 0, text.data()), answer) << '"' << query << '"';
    }
}

TEST_F (Vst2Host, VendorQueryForTheFuidAnswersTheVst3ComponentId)
{
    // Both spellings of the selector must fill the 16-byte buffer with the VST 3 component's class
    // ID and return 1.
    for (int selector : { fourCC ("stCa"), fourCC ("stCA") })
    {
        std::uint8_t fuid[16] = {};
        EXPECT_EQ (plugin->dispatch (effVendorSpecific, selector, fourCC ("FUID"), fuid), 1) << std::hex << selector;
        EXPECT_EQ (std::memcmp (fuid, componentClassId.data(), 16), 0) << std::hex << selector;
    }

    std::uint8_t untouched[16] = {};
    // An unknown value or a null buffer must be refused with 0.
    EXPECT_EQ (plugin->dispatch (effVendorSpecific, fourCC ("stCa"), fourCC ("XXXX"), untouched), 0);
    EXPECT_EQ (plugin->dispatch (effVendorSpecific, fourCC ("stCa"), fourCC ("FUID"), nullptr), 0);
}

TEST_F (Vst2Host, SeventeenParametersWithTheirNamesAndInitialValues)
{
    ASSERT_EQ (plugin->effect().numParams, numParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        EXPECT_EQ (plugin->queryString (effGetParamName, i), expectedParameters[(size_t) i].name) << "parameter " << i;
        // Initial values are compared exactly, with no tolerance.
        EXPECT_EQ (plugin->getParameter (i), expectedParameters[(size_t) i].initialValue) << "parameter " << i;
        EXPECT_EQ (plugin->dispatch (effCanBeAutomated, i), 1) << "parameter " << i;
    }
}

TEST_F (Vst2Host, ElevenProgramsAndSelectingOneChangesTheParameters)
{
    ASSERT_EQ (plugin->effect().numPrograms, numPrograms);

    for (int i = 0; i < numPrograms; ++i)
    {
        // VST 2 hosts give program names 24 characters plus the terminator.
        const std::string expected = expectedProgramNames[(size_t) i];
        EXPECT_EQ (plugin->queryString (effGetProgramNameIndexed, i), expected.substr (0, 24)) << "program " << i;
    }

    // The program number travels in the value argument, not the index argument.
    plugin->dispatch (effSetProgram, 0, steepFiltersProgram);
    EXPECT_EQ (plugin->dispatch (effGetProgram), steepFiltersProgram);
    EXPECT_EQ (plugin->getParameter (lpSlopeParam), 1.0f);
    EXPECT_EQ (plugin->getParameter (hpSlopeParam), 1.0f);
    EXPECT_EQ (plugin->getParameter (lpOnParam), 1.0f);
    EXPECT_EQ (plugin->getParameter (hpOnParam), 1.0f);

    // Going back to program 0 shows that selecting a program also resets values the previous
    // program had set.
    plugin->dispatch (effSetProgram, 0, 0);
    EXPECT_EQ (plugin->getParameter (lpSlopeParam), 0.25f);
    EXPECT_EQ (plugin->getParameter (lpOnParam), 0.0f);
}

TEST_F (Vst2Host, ParametersReadBackWhatTheHostSet)
{
    // Where readBack differs from set, the plug-in stores a snapped value. 0.74 on hiFreq reads
    // 0.5 and 0.875 on lpSlope reads 1.0, while 0.1 reads 1.0 on bypass but 0.0 on eq.
    const struct
    {
        int index;
        float set, readBack;
    } cases[] { { gainParam, 0.75f, 0.75f }, { hiBoostParam, 0.3f, 0.3f }, { hiFreqParam, 0.74f, 0.5f },
                { lpSlopeParam, 0.875f, 1.0f }, { bypassParam, 0.1f, 1.0f }, { eqParam, 0.1f, 0.0f } };

    for (auto& c : cases)
    {
        plugin->setParameter (c.index, c.set);
        EXPECT_NEAR (plugin->getParameter (c.index), c.readBack, 1.0e-6f) << "parameter " << c.index;
    }
}

TEST_F (Vst2Host, FreshInstanceSavesTheDocumentedBlock)
{
    // The VST 2 chunk is the bare processor block, with no envelope and no trailer.
    EXPECT_EQ (plugin->getChunk(), processorStateBlock (initialStateText));
}

TEST_F (Vst2Host, StateRestoresIntoAFreshInstance)
{
    plugin->setParameter (gainParam, 0.75f);
    plugin->setParameter (hiFreqParam, 1.0f);
    plugin->setParameter (lpParam, 0.3f);
    plugin->setParameter (hpOnParam, 1.0f);
    const auto saved = plugin->getChunk();
    const auto values = parameterValues();
    ASSERT_EQ (values.size(), (size_t) numParameters);

    auto fresh = load();
    ASSERT_NE (fresh, nullptr);
    fresh->setChunk (saved);

    // Saving the restored state again must give the same bytes, not just equal parameter values.
    EXPECT_EQ (fresh->getChunk(), saved);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (fresh->getParameter (i), values[(size_t) i]) << "parameter " << i;
}

TEST_F (Vst2Host, GarbageOrTruncatedStateKeepsThePreviousSettings)
{
    plugin->setParameter (gainParam, 0.75f);
    plugin->setParameter (polParam, 1.0f);
    const auto saved = plugin->getChunk();
    const auto values = parameterValues();

    // The cases are 300 bytes without the magic, the first half, all but the terminating zero, the
    // magic with two length bytes, and a length of 0x7fffffff followed by one byte of text.
    const std::vector<Bytes> badStates {
        Bytes (300, '\x5a'),
        Bytes (saved.begin(), saved.begin() + (long) saved.size() / 2),
        Bytes (saved.begin(), saved.end() - 1),
        Bytes (saved.begin(), saved.begin() + 6),
        Bytes { 'V', 'C', '2', '!', '\xff', '\xff', '\xff', '\x7f', '<' },
    };

    for (auto& bad : badStates)
    {
        plugin->setChunk (bad);
        // Every rejected chunk must leave both the parameter values and the saved bytes as they
        // were.
        EXPECT_EQ (parameterValues(), values) << bad.size() << " bytes";
        EXPECT_EQ (plugin->getChunk(), saved) << bad.size() << " bytes";
    }

    // Processing after the rejected chunks must still yield only finite samples.
    const auto input = noise (2);
    const auto output = plugin->process (input);

    for (auto& channel : output)
        for (auto sample : channel)
            ASSERT_TRUE (std::isfinite (sample));
}

TEST_F (Vst2Host, ProcessesStereoAndMonoBlocks)
{
    // Analog colour off and polarity inverted: the strip is then a plain sign change.
    plugin->setParameter (analogParam, 0.0f);
    plugin->setParameter (polParam, 1.0f);

    for (int numChannels : { 2, 1 })
    {
        if (numChannels == 1)
        {
            // The plug-in is switched off around the arrangement change and switched back on
            // before processing.
            plugin->dispatch (effMainsChanged, 0, 0);
            ASSERT_TRUE (plugin->setSpeakerArrangement (kSpeakerArrMono, 1));
            plugin->dispatch (effMainsChanged, 0, 1);
        }

        const auto input = noise (numChannels);
        const auto output = plugin->process (input);

        for (size_t c = 0; c < input.size(); ++c)
            for (size_t i = 0; i < input[c].size(); ++i)
                ASSERT_NEAR (output[c][i], -input[c][i], 1.0e-5f) << numChannels << " channels, channel " << c << ", sample " << i;
    }

    // Bypassed, the mono output must equal the input exactly.
    plugin->setParameter (bypassParam, 1.0f);
    const auto input = noise (1);
    EXPECT_EQ (plugin->process (input), input);
}
