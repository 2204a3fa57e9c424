#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE's message manager and image cache need the GUI initialiser even when no window opens.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
