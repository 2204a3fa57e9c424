#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Quorvik9R
{

/** The plug-in's processor. (Skeleton: the full parameter model, programs and state follow.) */
class Q9r270AudioProcessor : public juce::AudioProcessor
{
public:
    Q9r270AudioProcessor();
    ~Q9r270AudioProcessor() override = default;

    const juce::String getName() const override { return "9R-270"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q9r270AudioProcessor)
};

} // namespace Quorvik9R
