#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Quorvik9R
{

class Q9r270AudioProcessor;
class Q9RUI;

/** The plug-in window: a fixed 300 x 525 shell around the main panel, which holds every control,
    timer and behaviour. Built by the processor's createEditor; the host owns it. Message thread. */
class _9r270AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit _9r270AudioProcessorEditor (Q9r270AudioProcessor* processor);
    ~_9r270AudioProcessorEditor() override;

    /** Draws nothing: the panel covers the whole window. */
    void paint (juce::Graphics&) override;

private:
    std::unique_ptr<Q9RUI> panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_9r270AudioProcessorEditor)
};

} // namespace Quorvik9R
