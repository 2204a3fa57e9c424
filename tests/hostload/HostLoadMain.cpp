#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// JUCE's LV2 host reads ~/.lv2 before anything else: point HOME at an empty folder first, so a
// copy of the plug-in installed there cannot stand in for the one the build just made.
int main (int argc, char** argv)
{
    const auto home = juce::File::createTempFile ("q9r-hostload-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
