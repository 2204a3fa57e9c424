#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Quorvik9R
{

class Q9r270AudioProcessor;

/** The plug-in window: a fixed 300 x 525 shell around the main panel. (Skeleton.) */
class _9r270AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit _9r270AudioProcessorEditor (Q9r270AudioProcessor* processor);
    ~_9r270AudioProcessorEditor() override = default;

    void paint (juce::Graphics&) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_9r270AudioProcessorEditor)
};

} // namespace Quorvik9R
