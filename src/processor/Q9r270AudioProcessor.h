#pragma once

#include "dsp/OskHum.h"
#include "dsp/Quorvik9RFilters.h"
#include "dsp/Quorvik9RTransfo.h"
#include "processor/FactoryPrograms.h"
#include "processor/LiveParameters.h"
#include "processor/NoiseSource.h"
#include "processor/Parameters.h"
#include "processor/SettingsText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

namespace Quorvik9R
{

class HostParameter;

/** The channel strip's processor: seventeen parameters, eleven factory programs, the saved state
    and the block processing (drive, noise floor, hum, input gain, tone section, meter, soft
    clipper, transformer, output level and polarity, bypass).

    Threads: processBlock runs on the audio thread and never allocates or takes a lock of its own;
    parameters may be set from any thread; programs and state are handled on the host's message
    thread. Everything shared lives in atomics (params, meterLevel, currentProgram).
*/
class Q9r270AudioProcessor : public juce::AudioProcessor
{
public:
    Q9r270AudioProcessor();
    ~Q9r270AudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int estimatedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Pro Tools' ID of a layout: 'jcaa' (native) or 'jyaa' (AudioSuite) plus the layout's index
        in channelConfigurations, as sessions store it. */
    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;

    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    //==============================================================================
    // Parameters by index, with host values 0 .. 1. Any thread.
    int getNumParameters() override;
    float getParameter (int parameterIndex) override;
    /** Stores the value and passes it on to the tone section; hosts are not told. */
    void setParameter (int parameterIndex, float newValue) override;
    const juce::String getParameterName (int parameterIndex) override;
    /** Always empty: the product offers hosts no value text. */
    const juce::String getParameterText (int parameterIndex) override;
    float getParameterDefaultValue (int parameterIndex) override;
    using juce::AudioProcessor::getParameterName;   // length-limited variants: the framework's
    using juce::AudioProcessor::getParameterText;   // shortening of the results above

    /** The attribute name of a parameter in the saved state, which is also its host ID. */
    juce::String getParameterKey (int parameterIndex) const;

    /** Sets a parameter and tells the host the value now in force, without a gesture
        (the editor's way of changing parameters). Message thread. */
    void setParameterNotifyingHost (int parameterIndex, float newValue);

    /** Pushes every setting the tone section holds from the live record. */
    void applyAllParameters();

    /** The "Bypass" parameter doubles as the hosts' own bypass switch (VST3 bypass flag, VST2
        "bypass" can-do); not under LV2, whose wrapper would overwrite it on every block. */
    juce::AudioProcessorParameter* getBypassParameter() const override;

    //==============================================================================
    int getNumPrograms() override;
    int getCurrentProgram() override;
    /** Loads a factory program (index limited to 0 .. 10) and tells the host the new values. */
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    /** Ignored: the factory names are fixed. */
    void changeProgramName (int index, const juce::String& newName) override;

    //==============================================================================
    /** Writes the settings block: the one-line settings element in its binary envelope. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    /** Restores a block written by getStateInformation; anything else changes nothing. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** Smoothing factor of meterLevel per block, set by prepareToPlay. */
    float getMeterCoefficient() const noexcept { return meterCoefficient; }

    /** The tone section as the parameters have set it up (read-only; tests and diagnostics). */
    const Quorvik9RFilters& getFilters() const noexcept { return filters; }

    /** Live parameter values; the editor reads them (snapshot()) but changes them only through
        setParameter / setParameterNotifyingHost. */
    LiveParameters params;

    /** Smoothed linear RMS level for the editor's meter, written once per block. */
    std::atomic<float> meterLevel { 0.0f };

private:
    using HostValues = std::array<float, totalNumParams>;

    void passParameterOnToFilters (int parameterIndex);
    void applyHighBoost();
    void applyLowBoost();
    void applyLowpass();
    void applyHighpass();

    /** Sets every restored value (limited to 0 .. 1) as one bulk update. */
    void applyRestoredValues (const settingsText::RestoredValues& restored);

    HostValues getHostValues();
    /** Tells the host about every parameter whose host value differs from before (no gestures). */
    void notifyHostOfChanges (const HostValues& before);

    bool canProcess (int numChannels) const noexcept;
    void processChannels (juce::AudioBuffer<float>& buffer, int numChannels, const ParameterSet& settings) noexcept;

    std::array<juce::String, numFactoryPrograms> programNames;
    std::array<ParameterSet, numFactoryPrograms> programs;
    std::atomic<int> currentProgram { 0 };

    OskHum hum;
    Quorvik9RFilters filters;
    Quorvik9RTransfo transfo;

    float meterCoefficient = 0.1f;

    ParameterSet lastBlockSettings;             // audio thread: used while a program is being loaded
    NoiseSource noise;
    std::vector<float*> channelPointers;        // sized by prepareToPlay, filled per block
    std::vector<char> toneSectionFinite;        // per channel, sized by prepareToPlay, filled per block
    std::atomic<int> preparedChannels { -1 };   // -1 while the modules have no channel states
    std::array<HostParameter*, totalNumParams> hostParameters {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q9r270AudioProcessor)
};

} // namespace Quorvik9R
