// Every command line here either succeeds with a known message or fails with one error line, a
// non-zero status, the input untouched and nothing new in the folder.

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace Quorvik9R::render::testing
{

namespace
{
    // One row of the table: the arguments given after the program name, the exit status expected,
    // and text that must appear in the stream that status selects. In this table, usage and value
    // errors give 2, and problems found only by opening files (missing, unreadable, unwritable)
    // give 1.
    struct CommandCase
    {
        // Relative file names resolve against the scratch folder, since the program is started
        // there.
        std::vector<std::string> arguments;
        int exitStatus;
        std::string message;     // must appear in stderr (failures) or stdout (successes)
    };

    // Google Test calls this to print a parameter in failure messages. Each argument is quoted so
    // that empty arguments and arguments with spaces stay visible, as in '--set' 'Input
    // gain=+6dB'.
    void PrintTo (const CommandCase& c, std::ostream* os)
    {
        *os << "q9r-render";
        for (const auto& a : c.arguments)
            *os << " '" << a << "'";
    }

    // Wraps an XML element in the processor's binary state format. The result is a file that loads
    // as a well-formed blob but carries whatever element the test chooses.
    juce::MemoryBlock stateBlockFor (const juce::XmlElement& element)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (element, block);
        return block;
    }

    /** The folder every command runs in: good, bad and odd inputs side by side. */
    class CommandLineTable : public ::testing::TestWithParam<CommandCase>
    {
    protected:
        // Each test gets a new scratch folder, so every file below is recreated for each row and
        // no row can see another's output.
        void SetUp() override
        {
            // 4410 samples at 44100 Hz is a tenth of a second of stereo. This is the file every
            // failing row must leave byte-for-byte unchanged.
            writeAudioFile (scratch.file ("in.wav"), makeTestSignal (2, 4410, 44100.0), 44100.0, 16);
            // Three channels, to reach the mono-or-stereo limit.
            writeAudioFile (scratch.file ("three.wav"), makeTestSignal (3, 441, 44100.0), 44100.0, 16);
            // 4000 Hz lies below the 8000 Hz lower bound named in the expected message.
            writeAudioFile (scratch.file ("low-rate.wav"), makeTestSignal (1, 400, 4000.0), 4000.0, 16);
            // A .wav name with text inside, so the extension check passes and only decoding fails.
            scratch.file ("text.wav").replaceWithText ("this is not audio\n");
            // A folder for places where a file is needed, and a plain file for an output path that
            // must go through a folder.
            scratch.file ("folder").createDirectory();
            scratch.file ("plain-file").replaceWithText ("a file where a folder is expected\n");
            // link.wav is created as a symbolic link pointing at in.wav, so writing to it would
            // overwrite the input under another name.
            scratch.file ("in.wav").createSymbolicLink (scratch.file ("link.wav"), true);

            // A newly made processor's saved state is the one well-formed state file in the
            // folder.
            Q9r270AudioProcessor processor;
            juce::MemoryBlock good;
            processor.getStateInformation (good);
            scratch.file ("good.state").replaceWithData (good.getData(), good.getSize());
            scratch.file ("garbage.state").replaceWithText ("VC2! but nothing after it");

            // A valid binary wrapper around an element with a different tag, so loading reaches
            // the check on the settings element's name.
            const auto wrongTag = stateBlockFor (juce::XmlElement ("OTHERPLUGINSETTINGS"));
            scratch.file ("wrong-tag.state").replaceWithData (wrongTag.getData(), wrongTag.getSize());

            // The expected tag and a version, but a Gain that cannot be parsed. Loading gets past
            // the tag check and fails on the value.
            juce::XmlElement badValue ("OSK9R270SETTINGS");
            badValue.setAttribute ("Version", "1.0.2");
            badValue.setAttribute ("Gain", "abc");
            const auto badValueBlock = stateBlockFor (badValue);
            scratch.file ("bad-value.state").replaceWithData (badValueBlock.getData(), badValueBlock.getSize());

            // The first half of the good state's bytes. setSize keeps the existing content up to
            // the new size, so the file starts correctly and then stops.
            truncated = good;
            truncated.setSize (good.getSize() / 2);
            scratch.file ("truncated.state").replaceWithData (truncated.getData(), truncated.getSize());
        }

        ScratchFolder scratch;
        juce::MemoryBlock truncated;
    };
} // namespace

// Every row runs the same way. The folder listing and the input's bytes are captured first, so a
// failing row can be shown to have changed nothing.
TEST_P (CommandLineTable, GivesTheExpectedStatusAndMessage)
{
    const auto& command = GetParam();
    juce::MemoryBlock inputBefore;
    scratch.file ("in.wav").loadFileAsData (inputBefore);
    const auto folderBefore = scratch.listing();

    // Blocks until the program exits; stdout and stderr come back as strings.
    const auto run = runRenderer (command.arguments, scratch.getFolder());

    // The stderr text is attached so that a wrong status shows what the program said.
    EXPECT_EQ (run.exitStatus, command.exitStatus) << run.err;
    // A success only needs its text in stdout and an empty stderr. The folder and input checks
    // below apply only to failures.
    if (command.exitStatus == 0)
    {
        EXPECT_NE (run.out.find (command.message), std::string::npos) << run.out;
        EXPECT_EQ (run.err, "");
        return;
    }

    // One line, the program's name first, naming the problem.
    EXPECT_EQ (run.err.rfind ("q9r-render: error: ", 0), 0u) << run.err;
    // Exactly one newline means a single line that ends in a newline. A second line, such as an
    // extra warning, fails, and so does a missing final newline.
    EXPECT_EQ (std::count (run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE (run.err.find (command.message), std::string::npos) << run.err;
    EXPECT_EQ (run.out, "");

    // Nothing written, nothing half-written, the input as it was.
    EXPECT_EQ (scratch.listing(), folderBefore);
    // Rereading the input catches an overwrite that keeps the same size, which the name-and-size
    // listing alone would miss.
    juce::MemoryBlock inputAfter;
    scratch.file ("in.wav").loadFileAsData (inputAfter);
    EXPECT_TRUE (inputAfter == inputBefore);
}

// Traced through the expected text: Input gain=+6dB lists as 0.625 because 0.625 × 48 − 24 = 6.
// "in.wav folder" fails on the extension before any folder check. "./folder/../in.wav" and
// link.wav are other spellings of in.wav and must be caught as the input.
INSTANTIATE_TEST_SUITE_P (
    Renderer, CommandLineTable,
    ::testing::Values (
        // Successes that print something definite.
        CommandCase { { "--help" }, 0, "Usage: q9r-render" },
        CommandCase { { "--version" }, 0, "q9r-render (Quorvik 9R-270) 1.0.2" },
        CommandCase { { "--list-programs" }, 0, " 4  \"DRUMS- Use me on every channel\"" },
        CommandCase { { "--list-programs" }, 0, " 5  \"FILTER-  Automated LPF and HPF\"" },
        CommandCase { { "--program", "6", "--list-parameters" }, 0, "+24.00 dB" },
        CommandCase { { "--set", "Input gain=+6dB", "--list-parameters" }, 0, "Gain      0.625           +6.00 dB" },
        CommandCase { { "--set", "hpon=on", "--set", "HP=0.5", "--list-parameters" }, 0, "HP        0.5             632.5 Hz" },

        // The command line itself.
        CommandCase { {}, 2, "nothing to do" },
        CommandCase { { "--program", "3" }, 2, "nothing to do" },
        CommandCase { { "--bogus" }, 2, "unknown option '--bogus'" },
        CommandCase { { "--bits" }, 2, "option --bits needs a value" },
        CommandCase { { "--quiet=yes", "--list-programs" }, 2, "option --quiet takes no value" },
        CommandCase { { "in.wav" }, 2, "missing output file" },
        CommandCase { { "in.wav", "out.wav", "more.wav" }, 2, "too many file names" },
        CommandCase { { "in.wav", "out.flac" }, 2, "must end in .wav" },
        CommandCase { { "--plot", "response.jpg" }, 2, "must end in .png" },
        CommandCase { { "--bits", "20", "in.wav", "out.wav" }, 2, "--bits must be 16, 24 or 32" },
        CommandCase { { "--bits=8", "in.wav", "out.wav" }, 2, "--bits must be 16, 24 or 32" },
        CommandCase { { "--block-size", "0", "in.wav", "out.wav" }, 2, "--block-size must be a whole number from 1 to 65536" },
        CommandCase { { "--block-size", "64k", "in.wav", "out.wav" }, 2, "--block-size must be" },
        CommandCase { { "--tail", "-1", "in.wav", "out.wav" }, 2, "--tail must be a number of seconds" },
        CommandCase { { "--tail", "inf", "in.wav", "out.wav" }, 2, "--tail must be a number of seconds" },
        CommandCase { { "--program", "1", "--load-state", "good.state", "in.wav", "out.wav" }, 2, "give one of them" },

        // Programs and parameters.
        CommandCase { { "--program", "Nope", "in.wav", "out.wav" }, 2, "unknown program 'Nope'" },
        CommandCase { { "--program", "11", "in.wav", "out.wav" }, 2, "program number 11 is out of range (0 to 10)" },
        CommandCase { { "--program", "-1", "in.wav", "out.wav" }, 2, "program number -1 is out of range" },
        CommandCase { { "--program", "filter- automated lpf and hpf", "in.wav", "out.wav" }, 2,
                      "did you mean 'FILTER-  Automated LPF and HPF' (number 5)?" },
        CommandCase { { "--set", "Wobble=0.5", "in.wav", "out.wav" }, 2, "unknown parameter 'Wobble'" },
        CommandCase { { "--set", "Gain", "in.wav", "out.wav" }, 2, "--set expects NAME=VALUE" },
        CommandCase { { "--set", "Gain=", "in.wav", "out.wav" }, 2, "no value for 'Gain'" },
        CommandCase { { "--set", "Gain=1.5", "in.wav", "out.wav" }, 2, "value '1.5' for Gain is out of range" },
        CommandCase { { "--set", "Hi boost=-0.01", "in.wav", "out.wav" }, 2, "value '-0.01' for Hi boost is out of range" },
        CommandCase { { "--set", "Gain=+30dB", "in.wav", "out.wav" }, 2, "out of range (-24dB to +24dB)" },
        CommandCase { { "--set", "Output level=loud dB", "in.wav", "out.wav" }, 2, "is not a number of dB" },
        CommandCase { { "--set", "HiBoost=abc", "in.wav", "out.wav" }, 2, "value 'abc' for HiBoost is not a number" },
        CommandCase { { "--set", "HiBoost=nan", "in.wav", "out.wav" }, 2, "value 'nan' for HiBoost is not a number" },
        CommandCase { { "--set", "HiBoost=0x1", "in.wav", "out.wav" }, 2, "is not a number" },
        CommandCase { { "--set", "HiBoost=+3dB", "in.wav", "out.wav" }, 2, "HiBoost takes no dB value" },
        CommandCase { { "--set", "LPSlope=on", "in.wav", "out.wav" }, 2, "value 'on' for LPSlope is not a number" },

        // Input files.
        CommandCase { { "missing.wav", "out.wav" }, 1, "missing.wav not found" },
        CommandCase { { "folder", "out.wav" }, 1, "is a folder, not an audio file" },
        CommandCase { { "text.wav", "out.wav" }, 1, "is not a readable WAV, AIFF or FLAC file" },
        CommandCase { { "three.wav", "out.wav" }, 1, "has 3 channels; only mono and stereo are supported" },
        CommandCase { { "low-rate.wav", "out.wav" }, 1, "sample rate of 4000 Hz; supported are 8000 to 384000 Hz" },

        // Outputs that would destroy something or cannot be written.
        CommandCase { { "in.wav", "in.wav" }, 2, "is the input file; refusing to overwrite it" },
        CommandCase { { "in.wav", "./folder/../in.wav" }, 2, "is the input file" },
        CommandCase { { "in.wav", "link.wav" }, 2, "is the input file" },
        CommandCase { { "--save-state", "in.wav", "in.wav", "out.wav" }, 2, "is the input file" },
        CommandCase { { "--load-state", "good.state", "--save-state", "good.state" }, 2, "is the state file to load" },
        CommandCase { { "--plot", "x.png", "--save-state", "x.png" }, 2, "is given as both" },
        CommandCase { { "in.wav", "missing-folder/out.wav" }, 1, "missing-folder does not exist" },
        CommandCase { { "in.wav", "plain-file/out.wav" }, 1, "plain-file is not a folder" },
        CommandCase { { "in.wav", "folder" }, 2, "must end in .wav" },
        CommandCase { { "in.wav", "/proc/out.wav" }, 1, "cannot write to output folder /proc" },
        CommandCase { { "--plot", "missing-folder/x.png", "in.wav", "out.wav" }, 1, "does not exist" },

        // State files.
        CommandCase { { "--load-state", "missing.state", "in.wav", "out.wav" }, 1, "missing.state not found" },
        CommandCase { { "--load-state", "folder", "in.wav", "out.wav" }, 1, "folder is a folder" },
        CommandCase { { "--load-state", "garbage.state", "in.wav", "out.wav" }, 1, "is malformed: not a 9R-270 state" },
        CommandCase { { "--load-state", "truncated.state", "in.wav", "out.wav" }, 1, "is malformed" },
        CommandCase { { "--load-state", "wrong-tag.state", "in.wav", "out.wav" }, 1, "settings element is <OTHERPLUGINSETTINGS>" },
        CommandCase { { "--load-state", "bad-value.state", "in.wav", "out.wav" }, 1, "setting Gain=\"abc\" is not a number" },
        CommandCase { { "--load-state", "in.wav", "--list-parameters" }, 1, "is malformed" }));

} // namespace Quorvik9R::render::testing
