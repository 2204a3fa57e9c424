/*
 * Pins the saved-state format and what restoring does. A saved block is a four-byte magic, a
 * little-endian text length, one XML element of host values and a trailing zero byte. saveState,
 * textOf and littleEndianAt read that layout back, and envelope wraps arbitrary text in it so
 * hand-written XML can be fed to setStateInformation. The tests cover exact bytes, number
 * formatting, round trips, lenient reading with clamping, refusal of damaged blocks and the host
 * notifications a restore sends.
 */
#include "processor/Q9r270AudioProcessor.h"
#include "processor/SettingsText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Quorvik9R;

namespace
{
    juce::MemoryBlock saveState (Q9r270AudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    std::string textOf (const juce::MemoryBlock& block)
    {
        // Skips the 8-byte header and drops the trailing zero byte, hence size - 9.
        return { static_cast<const char*> (block.getData()) + 8, block.getSize() - 9 };
    }

    juce::uint32 littleEndianAt (const juce::MemoryBlock& block, size_t offset)
    {
        const auto* b = static_cast<const unsigned char*> (block.getData()) + offset;
        // b[3] is widened before the 24-bit shift so that a top byte above 0x7f does not shift
        // into the sign bit of int.
        return b[0] | (b[1] << 8) | (b[2] << 16) | ((juce::uint32) b[3] << 24);
    }

    // Wraps the text in the same layout the initial-state test checks: the magic, the text length,
    // the text and a zero byte.
    juce::MemoryBlock envelope (const std::string& text)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) text.size());
        out.write (text.data(), text.size());
        out.writeByte (0);
        // flush trims the external block to the bytes written, so the size is exactly 8 + text +
        // 1.
        out.flush();
        return block;
    }
} // namespace

TEST (SavedState, InitialStateIsTheExact228ByteBlock)
{
    const std::string expectedText = "<OSK9R270SETTINGS Version=\"1.0.2\" Gain=\"0.5\" Output=\"0.5\" Link=\"1\" HiBoost=\"0\" HiFreq=\"0.5\" "
                                     "LowBoost=\"0\" LowFreq=\"0.5\" Eq=\"1\" Pol=\"0\" Analog=\"1\" LP=\"1\" LPSlope=\"0.25\" LPOn=\"0\" "
                                     "HP=\"0\" HPSlope=\"0.25\" HPOn=\"0\" Bypass=\"0\"/>";
    ASSERT_EQ (expectedText.size(), 219u);

    Q9r270AudioProcessor processor;
    const auto block = saveState (processor);

    // 228 = 4 magic + 4 length + 219 text + 1 zero byte.
    ASSERT_EQ (block.getSize(), 228u);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    EXPECT_EQ (std::string ((const char*) bytes, 4), "VC2!");
    EXPECT_EQ (littleEndianAt (block, 4), 219u);
    EXPECT_EQ (textOf (block), expectedText);
    EXPECT_EQ (bytes[227], 0);
    // Saving twice with no change in between gives the same bytes.
    EXPECT_EQ (saveState (processor), block);
}

TEST (SavedState, HoldsTheValuesReadBackInFullPrecision)
{
    Q9r270AudioProcessor processor;
    // Program 5 sets both slopes to 1 and turns both filters on.
    processor.setCurrentProgram (5);
    auto text = textOf (saveState (processor));
    for (const char* expected : { "LPSlope=\"1\"", "HPSlope=\"1\"", "LPOn=\"1\"", "HPOn=\"1\"" })
        EXPECT_NE (text.find (expected), std::string::npos) << expected;

    // The frequency is saved as the readback of its decoded choice, 0.5, not as the 0.74 that was
    // sent.
    processor.setParameter (hiFreqParam, 0.74f);
    EXPECT_NE (textOf (saveState (processor)).find ("HiFreq=\"0.5\""), std::string::npos);

    processor.setParameter (hiBoostParam, 0.508f);
    const auto block = saveState (processor);
    // 0.508f has no exact binary value. Twenty significant digits print the float's exact value,
    // so reloading gives back the same float.
    EXPECT_NE (textOf (block).find ("HiBoost=\"0.50800001621246337891\""), std::string::npos);
    // The length field always equals the block size minus the 9 bytes of header and terminator.
    EXPECT_EQ (littleEndianAt (block, 4), block.getSize() - 9);
}

TEST (SavedState, TinyValuesUseTheExponentForm)
{
    Q9r270AudioProcessor processor;
    // Program 6 leaves a tiny output host value that is not zero.
    processor.setCurrentProgram (6);
    const float output = processor.getParameter (outputParam);
    ASSERT_LT (std::abs (output), 1.0e-7f);
    ASSERT_NE (output, 0.0f);

    const auto text = textOf (saveState (processor));
    const auto start = text.find ("Output=\"") + 8;
    const auto value = text.substr (start, text.find ('"', start) - start);

    // Mantissa digits, 'e', a sign and two exponent digits, as printf's %.20g writes it.
    EXPECT_EQ (value, settingsText::formatNumber ((double) output));
    EXPECT_EQ (value.substr (value.size() - 4), "e-08");
    EXPECT_EQ (std::stof (value), output);

    EXPECT_EQ (settingsText::formatNumber (0.25), "0.25");
    EXPECT_EQ (settingsText::formatNumber (1.0), "1");
    EXPECT_EQ (settingsText::formatNumber (0.0), "0");
    // Twenty significant digits expose the binary error of 0.0001 as a double.
    EXPECT_EQ (settingsText::formatNumber (0.0001), "0.00010000000000000000479");
    EXPECT_EQ (settingsText::formatNumber (-2.5e-9), "-2.5000000000000000523e-09");
}

TEST (SavedState, RestoreIntoAFreshProcessorGivesIdenticalBytes)
{
    auto expectRoundTrip = [] (Q9r270AudioProcessor& original)
    {
        const auto saved = saveState (original);
        Q9r270AudioProcessor restored;
        restored.setStateInformation (saved.getData(), (int) saved.getSize());

        EXPECT_EQ (saveState (restored), saved) << textOf (saved);
        // The lowpass order is derived from the slope, so it shows whether the restored filters
        // follow the restored values.
        EXPECT_EQ (restored.getFilters().getLowpassOrder(), original.getFilters().getLowpassOrder());

        // Gains come back within the resolution of the saved host value (about 3e-7 at the top).
        EXPECT_NEAR (restored.params.inputGain.load(), original.params.inputGain.load(), 5.0e-7 * original.params.inputGain.load());
        EXPECT_NEAR (restored.params.outputGain.load(), original.params.outputGain.load(), 5.0e-7 * original.params.outputGain.load());
    };

    for (int program = 0; program < 11; ++program)
    {
        SCOPED_TRACE (program);
        Q9r270AudioProcessor original;
        original.setCurrentProgram (program);
        original.setParameter (polParam, 1.0f);
        expectRoundTrip (original);
    }

    // Any automation a host can send, with gains anywhere on their range.
    juce::Random random (42);
    // A fixed seed makes the 300 random records, gains included, the same on every run.
    for (int trial = 0; trial < 300; ++trial)
    {
        Q9r270AudioProcessor original;
        for (int i = 0; i < totalNumParams; ++i)
            original.setParameter (i, random.nextFloat());

        expectRoundTrip (original);
    }
}

TEST (SavedState, ReadsWhatItCanAndClampsToTheHostRange)
{
    // The XML declaration, an older Version and the unknown Future attribute must not stop the
    // read. Gain 1.5 clamps to 1 and Output -2 clamps to 0. A value with spaces and one written as
    // 1e0 are still read.
    const auto block = envelope ("<?xml version=\"1.0\"?>\n<OSK9R270SETTINGS Version=\"0.9\" Future=\"3\" Gain=\"1.5\" Output=\"-2\" "
                                 "HiBoost=\" 0.25 \" LowBoost=\"loud\" LPSlope=\"1e0\" Pol=\"1\"/>");
    Q9r270AudioProcessor processor;
    // LowBoost is moved off its initial 0 so that leaving it untouched can be seen.
    processor.setParameter (lowBoostParam, 0.4f);
    processor.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FLOAT_EQ (processor.getParameter (gainParam), 1.0f);
    EXPECT_NEAR (processor.getParameter (outputParam), 0.0f, 1.0e-7f);
    EXPECT_EQ (processor.getParameter (hiBoostParam), 0.25f);
    EXPECT_EQ (processor.getParameter (lowBoostParam), 0.4f);   // not a number: untouched
    EXPECT_EQ (processor.getParameter (lpSlopeParam), 1.0f);
    EXPECT_EQ (processor.getParameter (polParam), 1.0f);
    EXPECT_EQ (processor.getParameter (hiFreqParam), 0.5f);     // absent: untouched
}

TEST (SavedState, MalformedBlocksChangeNothing)
{
    Q9r270AudioProcessor source;
    source.setCurrentProgram (9);
    const auto good = saveState (source);
    const auto* goodBytes = static_cast<const char*> (good.getData());

    auto withByte = [&] (size_t offset, char value)
    {
        juce::MemoryBlock b (good);
        static_cast<char*> (b.getData())[offset] = value;
        return b;
    };

    // Setting byte 5 to 0x7f makes the declared length at least 0x7f00 = 32512 bytes.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty", juce::MemoryBlock() },
        { "header only", juce::MemoryBlock (goodBytes, 8) },
        { "cut inside the text", juce::MemoryBlock (goodBytes, good.getSize() / 2) },
        { "cut before the closing bracket", juce::MemoryBlock (goodBytes, good.getSize() - 2) },
        { "wrong magic", withByte (0, 'X') },
        { "length beyond the block", withByte (5, 0x7f) },
        { "zero length", [&] { auto b = withByte (4, 0); static_cast<char*> (b.getData())[5] = 0; return b; }() },
        { "foreign tag", envelope ("<OTHERPLUGIN Gain=\"1\"/>") },
        { "not XML", envelope ("Gain=1 Output=0") },
        { "unterminated element", envelope ("<OSK9R270SETTINGS Gain=\"1\"") },
        { "random bytes", [] { juce::MemoryBlock b (300); juce::Random r (7); r.fillBitsRandomly (b.getData(), b.getSize()); return b; }() },
    };

    for (const auto& [what, block] : cases)
    {
        SCOPED_TRACE (what);
        Q9r270AudioProcessor processor;
        // Starting from program 3 makes any change visible, even a reset to the initial values, in
        // both the saved bytes and the program number.
        processor.setCurrentProgram (3);
        const auto before = saveState (processor);

        processor.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (saveState (processor), before);
        EXPECT_EQ (processor.getCurrentProgram(), 3);
    }

    Q9r270AudioProcessor processor;
    // A null pointer with a positive size and a negative size both leave the record equal to a
    // default ParameterSet.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (goodBytes, -5);
    EXPECT_EQ (processor.params.snapshot(), ParameterSet {});
}

TEST (SavedState, HostsHearAboutRestoredAndProgramValuesWithoutGestures)
{
    struct Recorder : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes[index] = value; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
        std::map<int, float> changes;
        int gestures = 0;
    } recorder;

    Q9r270AudioProcessor processor;
    processor.addListener (&recorder);
    processor.setCurrentProgram (5);
    // Only the four parameters whose values program 5 changes from the initial ones are reported.
    EXPECT_EQ (recorder.changes, (std::map<int, float> { { lpSlopeParam, 1.0f }, { lpOnParam, 1.0f }, { hpSlopeParam, 1.0f }, { hpOnParam, 1.0f } }));

    Q9r270AudioProcessor other;
    other.setParameter (polParam, 1.0f);
    juce::MemoryBlock block;
    other.getStateInformation (block);

    recorder.changes.clear();
    processor.setStateInformation (block.getData(), (int) block.getSize());
    // The restore reports polarity and the four filter values going back from program 5's
    // settings. Parameters whose values stay the same are not reported.
    EXPECT_EQ (recorder.changes, (std::map<int, float> { { polParam, 1.0f }, { lpSlopeParam, 0.25f }, { lpOnParam, 0.0f }, { hpSlopeParam, 0.25f }, { hpOnParam, 0.0f } }));
    EXPECT_EQ (recorder.gestures, 0);
    processor.removeListener (&recorder);
}

// Found by the state fuzzer: bytes that are not UTF-8 inside an otherwise sound block made JUCE's
// XML reader read past the end of the text. Such a block is refused and changes nothing.
TEST (SavedState, TextThatIsNotUtf8IsRefused)
{
    Q9r270AudioProcessor processor;
    processor.setCurrentProgram (5);
    juce::MemoryBlock before;
    processor.getStateInformation (before);

    Q9r270AudioProcessor initial;
    juce::MemoryBlock block;
    initial.getStateInformation (block);
    // The text is sliced the same way as in textOf: after the 8-byte header and without the
    // trailing zero byte.
    auto text = juce::String::createStringFromData (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9).toStdString();
    // Gain="0.5 is 9 characters long, so the 45 0xff bytes land right after the digits, inside the
    // attribute value.
    text.insert (text.find ("Gain=\"0.5") + 9, std::string (45, '\xff'));

    juce::MemoryOutputStream damaged;
    damaged.writeInt ((int) 0x21324356);
    // The length is written from the new text so that the header agrees and only the encoding is
    // wrong.
    damaged.writeInt ((int) text.size());
    damaged.write (text.data(), text.size());
    damaged.writeByte (0);

    processor.setStateInformation (damaged.getData(), (int) damaged.getDataSize());
    juce::MemoryBlock after;
    processor.getStateInformation (after);
    // The whole saved block is compared, so any partial read would show.
    EXPECT_EQ (after, before);
}
