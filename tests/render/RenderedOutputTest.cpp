// Renders real files with the q9r-render program and checks the audio that comes out against
// the processor played directly, and against what the chosen settings must do to a signal.

#include "RenderTestSupport.h"
#include "processor/Parameters.h"

#include <gtest/gtest.h>

namespace Quorvik9R::render::testing
{

namespace
{
    // Each test gets its own scratch folder holding in.wav: 22050 samples of stereo at 44100 Hz,
    // which is half a second, written at 32 bits.
    class RenderedOutput : public ::testing::Test
    {
    protected:
        static constexpr double rate = 44100.0;

        void SetUp() override
        {
            input = makeTestSignal (2, 22050, rate);
            writeAudioFile (scratch.file ("in.wav"), input, rate, 32);
        }

        /** Runs the program, which must succeed, and reads back the named output. */
        AudioFileContents render (std::vector<std::string> arguments, const juce::String& output = "out.wav")
        {
            const auto run = runRenderer (arguments, scratch.getFolder());
            // EXPECT rather than ASSERT, so a failed run still reads the output file. A missing
            // file comes back empty and fails the comparisons that follow.
            EXPECT_EQ (run.exitStatus, 0) << run.err;
            return readAudioFile (scratch.file (output));
        }

        // The file's raw bytes.
        juce::MemoryBlock bytesOf (const juce::String& name) const
        {
            juce::MemoryBlock block;
            scratch.file (name).loadFileAsData (block);
            return block;
        }

        ScratchFolder scratch;
        juce::AudioBuffer<float> input;
    };

    // Copies audio into a longer, cleared buffer, the same length a render with a tail produces.
    juce::AudioBuffer<float> withSilenceAppended (const juce::AudioBuffer<float>& audio, int extraSamples)
    {
        juce::AudioBuffer<float> longer (audio.getNumChannels(), audio.getNumSamples() + extraSamples);
        longer.clear();
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            longer.copyFrom (channel, 0, audio, channel, 0, audio.getNumSamples());
        return longer;
    }
} // namespace

// 0.25 s of tail at 44100 Hz is 11025 samples. The 33075 samples then go through as 129 blocks of
// 256 and a last block of 51. The render must match the processor played on the same padded input
// in the same blocks, to the bit.
TEST_F (RenderedOutput, EqualsTheProcessorPlayedDirectlyInTheSameBlocks)
{
    // A program with Analog on (noise, hum, clipper, transformer) and a short last block.
    const auto rendered = render ({ "--program", "4", "--block-size", "256", "--tail", "0.25", "in.wav", "out.wav" });

    const auto expected = processDirectly (withSilenceAppended (input, 11025), rate, 256,
                                           [] (Q9r270AudioProcessor& p) { p.setCurrentProgram (4); });
    EXPECT_TRUE (rendered.floatingPoint);
    EXPECT_EQ (rendered.sampleRate, rate);
    EXPECT_EQ (maximumDifference (rendered.audio, expected), 0.0f);
}

TEST_F (RenderedOutput, PolarityInvertsExactly)
{
    // Analog is off in both runs, and the two differ only in Polarity. The inverted render must
    // equal the straight one negated, exactly.
    const auto straight = render ({ "--set", "Analog=off", "in.wav", "out.wav" });
    const auto inverted = render ({ "--set", "Analog=off", "--set", "Polarity=on", "in.wav", "inverted.wav" }, "inverted.wav");

    auto negated = straight.audio;
    negated.applyGain (-1.0f);
    EXPECT_EQ (maximumDifference (inverted.audio, negated), 0.0f);

    // With neutral tone settings the straight path gives the input back within float rounding.
    EXPECT_LT (maximumDifference (straight.audio, input), 1.0e-6f);
}

TEST_F (RenderedOutput, BypassIsBitIdenticalAndTheTailSilent)
{
    // 0.1 s of tail is 4410 samples, which must come out as zeros after the unchanged input.
    const auto rendered = render ({ "--program", "9", "--set", "Bypass=on", "--tail", "0.1", "in.wav", "out.wav" });

    EXPECT_EQ (maximumDifference (rendered.audio, withSilenceAppended (input, 4410)), 0.0f);
}

TEST_F (RenderedOutput, DecibelGainReachesTheOutput)
{
    const auto rendered = render ({ "--set", "Input gain=+6dB", "--set", "Analog=off", "in.wav", "out.wav" });

    auto expected = input;
    // +6 dB is a factor of 10^(6/20) = 10^0.3, about 1.995.
    expected.applyGain (std::pow (10.0f, 0.3f));
    EXPECT_LT (maximumDifference (rendered.audio, expected), 2.0e-6f);
}

TEST_F (RenderedOutput, ProgramByNameAndByNumberAreTheSameSettings)
{
    // These runs give only --save-state and no audio files. Program 4 named by number and by name
    // must give identical bytes, and program 3 must differ, which shows the comparison can tell
    // programs apart.
    render ({ "--program", "4", "--save-state", "by-number.state" });
    render ({ "--program", "DRUMS- Use me on every channel", "--save-state", "by-name.state" });
    render ({ "--program", "3", "--save-state", "other.state" });

    EXPECT_TRUE (bytesOf ("by-number.state") == bytesOf ("by-name.state"));
    EXPECT_FALSE (bytesOf ("by-number.state") == bytesOf ("other.state"));
}

TEST_F (RenderedOutput, SavedStateRestoresEverySetting)
{
    render ({ "--program", "9", "--set", "Pol=on", "--set", "HP=0.3", "--save-state", "saved.state" });
    const auto listed = runRenderer ({ "--program", "9", "--set", "Pol=on", "--set", "HP=0.3", "--list-parameters" },
                                     scratch.getFolder());
    const auto restored = runRenderer ({ "--load-state", "saved.state", "--list-parameters", "--save-state", "again.state" },
                                       scratch.getFolder());

    ASSERT_EQ (restored.exitStatus, 0) << restored.err;
    // The restored listing must begin with the listing made from the same settings given directly.
    // Re-saving the loaded state must reproduce the saved file byte for byte.
    EXPECT_EQ (restored.out.substr (0, listed.out.size()), listed.out);
    EXPECT_TRUE (bytesOf ("saved.state") == bytesOf ("again.state"));
}

TEST_F (RenderedOutput, PlotIsAPictureOfTheResponse)
{
    // The plot is written without any audio files and must decode as a 900 by 480 image.
    const auto run = runRenderer ({ "--program", "4", "--plot", "response.png" }, scratch.getFolder());
    ASSERT_EQ (run.exitStatus, 0) << run.err;

    const auto picture = juce::ImageFileFormat::loadFrom (scratch.file ("response.png"));
    EXPECT_EQ (picture.getWidth(), 900);
    EXPECT_EQ (picture.getHeight(), 480);
}

TEST_F (RenderedOutput, IntegerOutputWarnsAboutClipping)
{
    // +24 dB multiplies by about 15.85, which takes the test signal's peaks of up to 0.25 past
    // full scale. The run still succeeds, with a warning on stderr and a 16-bit file.
    const auto run = runRenderer ({ "--set", "Analog=off", "--set", "Gain=+24dB", "--bits", "16", "in.wav", "out.wav" },
                                  scratch.getFolder());

    EXPECT_EQ (run.exitStatus, 0);
    EXPECT_NE (run.err.find ("q9r-render: warning: "), std::string::npos) << run.err;
    EXPECT_NE (run.err.find ("clipped in the 16-bit output"), std::string::npos) << run.err;
    EXPECT_EQ (readAudioFile (scratch.file ("out.wav")).bitsPerSample, 16);
}

// Each readable format, width and rate goes through a bypassed render sample for sample.
struct FormatCase
{
    // The extension decides the format, both when the input is written and when the program reads
    // it.
    const char* inputName;
    int channels;
    double sampleRate;
    int bits;
};

class EveryInputFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P (EveryInputFormat, BypassKeepsEverySampleAtTheInputsRateAndWidth)
{
    const auto& format = GetParam();
    ScratchFolder scratch;
    const auto original = makeTestSignal (format.channels, 3000, format.sampleRate, 7);
    writeAudioFile (scratch.file (format.inputName), original, format.sampleRate, format.bits);
    // The comparison uses the file as read back, not the generated signal, so rounding to the
    // stored bit width is not counted as a difference.
    const auto stored = readAudioFile (scratch.file (format.inputName));

    // --bits is set to the input's width, so the output can match sample for sample.
    const auto run = runRenderer ({ "--set", "Bypass=on", "--bits", std::to_string (format.bits), format.inputName, "out.wav" },
                                  scratch.getFolder());
    ASSERT_EQ (run.exitStatus, 0) << run.err;

    const auto rendered = readAudioFile (scratch.file ("out.wav"));
    EXPECT_EQ (rendered.sampleRate, format.sampleRate);
    EXPECT_EQ (rendered.audio.getNumChannels(), format.channels);
    EXPECT_EQ (rendered.bitsPerSample, format.bits);
    EXPECT_EQ (maximumDifference (rendered.audio, stored.audio), 0.0f);
}

// Rates run from 8000 Hz to 384000 Hz, the bounds named in the sample-rate error. The cases cover
// WAV, AIFF and FLAC, mono and stereo, and 16, 24 and 32 bits.
INSTANTIATE_TEST_SUITE_P (Renderer, EveryInputFormat,
                          ::testing::Values (FormatCase { "mono.wav", 1, 8000.0, 16 },
                                             FormatCase { "stereo.aiff", 2, 22050.0, 16 },
                                             FormatCase { "mono.aiff", 1, 48000.0, 24 },
                                             FormatCase { "stereo.flac", 2, 96000.0, 24 },
                                             FormatCase { "mono.flac", 1, 44100.0, 16 },
                                             FormatCase { "stereo.wav", 2, 384000.0, 32 }));

} // namespace Quorvik9R::render::testing
