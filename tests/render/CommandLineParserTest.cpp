// What the parser keeps from a valid command line; its refusals are in CommandLineTableTest.

#include "CommandLineParser.h"

#include <gtest/gtest.h>

namespace Quorvik9R::render
{

// This one command line exercises both --name=value and --name value, the -s and --set spellings,
// trimming of whitespace around name and value, and repeated names kept in their order. It also
// checks that -- ends the options, so -in.wav is taken as a file.
TEST (CommandLineParser, ReadsBothValueFormsKeepsSetOrderAndResolvesNamesInTheWorkingFolder)
{
    const juce::File folder ("/projects/session-1");
    const auto parsed = parseCommandLine ({ "--bits=24", "--block-size", "64", "--tail=1.5", "-q", "-s", "Gain=+1dB",
                                            "--set", " Output = -1dB ", "--set", "Gain=0.5", "--plot", "sub/r.png",
                                            "--", "-in.wav", "/abs/out.wav" },
                                          folder);
    ASSERT_FALSE (parsed.failed()) << parsed.error;

    const auto& options = parsed.options;
    EXPECT_EQ (options.bitsPerSample, 24);
    EXPECT_EQ (options.blockSize, 64);
    EXPECT_EQ (options.tailSeconds, 1.5);
    EXPECT_TRUE (options.quiet);
    // Three entries, because a repeated name is kept rather than merged.
    ASSERT_EQ (options.parameters.size(), 3);
    EXPECT_EQ (options.parameters[0].name, "Gain");
    EXPECT_EQ (options.parameters[1].name, "Output");
    EXPECT_EQ (options.parameters[1].value, "-1dB");
    EXPECT_EQ (options.parameters[2].value, "0.5");
    // Relative paths resolve against the given folder, while the absolute output path is kept as
    // it is.
    EXPECT_EQ (options.plotFile, folder.getChildFile ("sub/r.png"));
    EXPECT_EQ (options.inputFile, folder.getChildFile ("-in.wav"));
    EXPECT_EQ (options.outputFile, juce::File ("/abs/out.wav"));
}

TEST (CommandLineParser, DefaultsAreFloatOutputHostSizedBlocksAndNoTail)
{
    // With only the two files given, every option keeps its default.
    const auto parsed = parseCommandLine ({ "a.flac", "b.wav" }, juce::File ("/x"));
    ASSERT_FALSE (parsed.failed());
    EXPECT_EQ (parsed.options.bitsPerSample, 32);
    EXPECT_EQ (parsed.options.blockSize, 512);
    EXPECT_EQ (parsed.options.tailSeconds, 0.0);
    EXPECT_FALSE (parsed.options.quiet);
}

} // namespace Quorvik9R::render
