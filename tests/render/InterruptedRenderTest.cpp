// Stopping a render half-way (Ctrl-C, a killed batch job) must leave no partial file and must
// not damage an earlier output of the same name.

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

namespace Quorvik9R::render::testing
{

TEST (InterruptedRender, LeavesNoPartialFileAndKeepsThePreviousOutput)
{
    ScratchFolder scratch;
    constexpr double rate = 48000.0;
    writeAudioFile (scratch.file ("long.wav"), makeTestSignal (2, (int) rate * 60, rate), rate, 16);
    scratch.file ("out.wav").replaceWithText ("previous take");

    // Tiny blocks keep it busy long enough to be caught in the middle.
    const auto child = startRenderer ({ "--block-size", "8", "long.wav", "out.wav" }, scratch.getFolder());
    ASSERT_GT (child, 0);

    auto partialFileExists = [&scratch]
    {
        return ! scratch.getFolder().findChildFiles (juce::File::findFiles, false, ".out.wav.partial-*").isEmpty();
    };
    for (int waited = 0; waited < 20000 && ! partialFileExists(); waited += 2)
        juce::Thread::sleep (2);
    ASSERT_TRUE (partialFileExists()) << "the render never started writing";

    ::kill (child, SIGTERM);
    EXPECT_EQ (waitForRenderer (child), 128 + SIGTERM);

    EXPECT_FALSE (partialFileExists());
    EXPECT_EQ (scratch.file ("out.wav").loadFileAsString(), "previous take");
}

} // namespace Quorvik9R::render::testing
