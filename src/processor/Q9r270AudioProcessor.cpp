#include "processor/Q9r270AudioProcessor.h"
#include "editor/_9r270AudioProcessorEditor.h"
#include "identity/ChannelConfigurations.h"
#include "processor/FiniteSamples.h"
#include "processor/HostParameter.h"
#include "processor/MeterBallistics.h"
#include "processor/ParameterConversions.h"
#include "processor/ParameterTable.h"
#include "processor/ProductInfo.h"
#include "processor/RmsLevel.h"
#include "processor/SettingsText.h"
#include "processor/SoftClipper.h"
#include "processor/StateEnvelope.h"

namespace Quorvik9R
{

Q9r270AudioProcessor::Q9r270AudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Audio Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Audio Output", juce::AudioChannelSet::stereo(), true)),
      params (factoryPrograms()[0].values)
{
    for (size_t i = 0; i < programs.size(); ++i)
    {
        programNames[i] = factoryPrograms()[i].name;
        programs[i] = factoryPrograms()[i].values;
    }

    for (int i = 0; i < totalNumParams; ++i)
    {
        auto* parameter = new HostParameter (*this, i);
        hostParameters[(size_t) i] = parameter;
        addParameter (parameter);
    }
}

Q9r270AudioProcessor::~Q9r270AudioProcessor() = default;

const juce::String Q9r270AudioProcessor::getName() const
{
    return productName;
}

//==============================================================================
void Q9r270AudioProcessor::prepareToPlay (double sampleRate, int estimatedSamplesPerBlock)
{
    const int numChannels = getTotalNumInputChannels();

    // The modules size their scratch memory for the host's largest block and take any longer
    // block in pieces, so nothing is ever allocated on the audio thread.
    const int maximumBlockSize = estimatedSamplesPerBlock > 0 ? estimatedSamplesPerBlock
                                                               : OskEffect::defaultMaximumBlockSize;
    hum.prepare (sampleRate, numChannels, maximumBlockSize);
    filters.prepare (sampleRate, numChannels, maximumBlockSize);
    transfo.prepare (sampleRate, numChannels, maximumBlockSize);
    channelPointers.assign ((size_t) numChannels, nullptr);
    toneSectionFinite.assign ((size_t) numChannels, 1);

    applyAllParameters();

    // The soft clipper checks its fast path against the C library once; that happens here rather
    // than in the first block.
    softClipperHasEightLanes();

    params.readConsistent (lastBlockSettings);
    meterLevel = 0.0f;
    meterCoefficient = meterBallistics::coefficientFor (estimatedSamplesPerBlock, sampleRate);
    preparedChannels = numChannels;
}

void Q9r270AudioProcessor::releaseResources()
{
    // The VST3 wrapper releases and re-prepares around every activation change; keeping the states
    // there spares a rebuild. Elsewhere the memory goes back until the next prepareToPlay.
    if (wrapperType == wrapperType_VST3)
        return;

    preparedChannels = -1;
    hum.releaseResources();
    filters.releaseResources();
}

bool Q9r270AudioProcessor::canProcess (int numChannels) const noexcept
{
    // A block with another channel count than the modules were prepared for (or none prepared)
    // would reach channel states that do not exist; it passes through untouched instead.
    return numChannels == preparedChannels.load();
}

void Q9r270AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // While a program or project is being loaded, this block keeps the previous block's settings.
    ParameterSet settings;
    if (! params.readConsistent (settings))
        settings = lastBlockSettings;
    lastBlockSettings = settings;

    const int numSamples = buffer.getNumSamples();
    const int numInputs = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels());
    const int numOutputs = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    if (! settings.bypass && canProcess (numInputs))
        processChannels (buffer, numInputs, settings);

    for (int c = numInputs; c < numOutputs; ++c)
        buffer.clear (c, 0, numSamples);
}

void Q9r270AudioProcessor::processChannels (juce::AudioBuffer<float>& buffer, int numChannels,
                                            const ParameterSet& settings) noexcept
{
    using FVO = juce::FloatVectorOperations;

    const int numSamples = buffer.getNumSamples();
    auto* const* channels = buffer.getArrayOfWritePointers();

    for (int c = 0; c < numChannels; ++c)
        channelPointers[(size_t) c] = channels[c];

    const auto drive = (float) settings.driveScale;

    // The noise floor's numbers run through channel 0's samples, then channel 1's.
    for (int c = 0; c < numChannels; ++c)
    {
        if (settings.analog)
            noise.addToScaled (channels[c], numSamples, drive);
        else
            FVO::multiply (channels[c], drive, numSamples);
    }

    if (settings.analog)
        hum.processAll (channelPointers.data(), numSamples);

    for (int c = 0; c < numChannels; ++c)
        FVO::multiply (channels[c], (float) settings.inputGain, numSamples);

    const auto polarity = settings.polarity ? -1.0 : 1.0;
    const auto outputFactor = (float) (polarity * settings.outputGain / settings.driveScale);
    float levelSum = 0.0f;

    // The tone section takes the channels in pairs; each channel's samples are the same as
    // processed alone.
    filters.processAll (channelPointers.data(), numSamples);

    for (int c = 0; c < numChannels; ++c)
    {
        auto* samples = channels[c];
        const float level = rmsLevel (samples, numSamples);

        // Squares overflow only far above any real signal, so a finite level proves the tone
        // section's output finite for free; only otherwise are the samples looked at. Cleared
        // memories let the next block sound again instead of holding NaN or infinity for ever.
        const bool isFinite = std::isfinite (level) || finiteSamples::areAll (samples, numSamples);

        if (! isFinite)
            filters.resetChannel (c);

        toneSectionFinite[(size_t) c] = isFinite;
        levelSum += meterBallistics::boundedLevel (level) / (float) numChannels;

        if (settings.analog)
            softClipInPlace (samples, numSamples);
    }

    if (settings.analog)
    {
        // The transformer takes the channels in pairs, in SIMD lanes.
        transfo.processAll (channelPointers.data(), numSamples);

        // A NaN reaching the transformer sticks in its high-pass, which then outputs zeros
        // for ever: its output alone would not show it.
        for (int c = 0; c < numChannels; ++c)
            if (! toneSectionFinite[(size_t) c])
                transfo.resetChannel (c);
    }

    for (int c = 0; c < numChannels; ++c)
    {
        // What went non-finite (bad input, or a product that overflowed) never reaches the host.
        auto* samples = channels[c];
        if (! finiteSamples::multiplyAndCheck (samples, numSamples, outputFactor))
            finiteSamples::replaceNonFinite (samples, numSamples);
    }

    meterLevel = meterBallistics::nextLevel (meterLevel, levelSum, settings.driveScale, meterCoefficient);
}

bool Q9r270AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& input = layouts.getMainInputChannelSet();
    return input == layouts.getMainOutputChannelSet()
        && (input == juce::AudioChannelSet::mono() || input == juce::AudioChannelSet::stereo());
}

juce::int32 Q9r270AudioProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                                  const juce::AudioChannelSet& mainOutputLayout,
                                                                  bool idForAudioSuite) const
{
    return aaxPluginId (channelConfigurationIndex (mainInputLayout.size(), mainOutputLayout.size()), idForAudioSuite);
}

const juce::String Q9r270AudioProcessor::getInputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

const juce::String Q9r270AudioProcessor::getOutputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

bool Q9r270AudioProcessor::isInputChannelStereoPair (int) const   { return true; }
bool Q9r270AudioProcessor::isOutputChannelStereoPair (int) const  { return true; }

juce::AudioProcessorEditor* Q9r270AudioProcessor::createEditor()
{
    return new _9r270AudioProcessorEditor (this);
}

//==============================================================================
int Q9r270AudioProcessor::getNumParameters()
{
    return totalNumParams;
}

float Q9r270AudioProcessor::getParameter (int parameterIndex)
{
    return params.getHostValue (parameterIndex);
}

void Q9r270AudioProcessor::setParameter (int parameterIndex, float newValue)
{
    if (params.setHostValue (parameterIndex, newValue))
        passParameterOnToFilters (parameterIndex);
}

const juce::String Q9r270AudioProcessor::getParameterName (int parameterIndex)
{
    return parameterTable::displayName (parameterIndex);
}

const juce::String Q9r270AudioProcessor::getParameterText (int)
{
    return {};
}

float Q9r270AudioProcessor::getParameterDefaultValue (int parameterIndex)
{
    return parameterTable::reportedDefault (parameterIndex);
}

juce::String Q9r270AudioProcessor::getParameterKey (int parameterIndex) const
{
    return parameterTable::stateKey (parameterIndex);
}

void Q9r270AudioProcessor::setParameterNotifyingHost (int parameterIndex, float newValue)
{
    if (parameterIndex < 0 || parameterIndex >= totalNumParams)
        return;

    // The host hears the value that is now in force (a choice's grid point, not the raw value).
    auto* parameter = hostParameters[(size_t) parameterIndex];
    parameter->setValue (newValue);
    parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

juce::AudioProcessorParameter* Q9r270AudioProcessor::getBypassParameter() const
{
    // JUCE's LV2 wrapper writes its "enabled" port into the bypass parameter before every block,
    // which would undo the editor's Bypass button, automation and restored projects at once.
    // There the host's switch uses the framework's pass-through and "Bypass" stays the user's.
    if (wrapperType == wrapperType_LV2)
        return nullptr;

    return hostParameters[bypassParam];
}

void Q9r270AudioProcessor::applyHighBoost()
{
    filters.setHighBoost (params.hiFreq, params.hiBoost);
}

void Q9r270AudioProcessor::applyLowBoost()
{
    filters.setLowBoost (params.lowFreq, params.lowBoost);
}

void Q9r270AudioProcessor::applyLowpass()
{
    filters.setLowpass (conversions::cutoffFromPosition (params.lpFreq), conversions::orderFromSlope (params.lpSlope));
}

void Q9r270AudioProcessor::applyHighpass()
{
    filters.setHighpass (conversions::cutoffFromPosition (params.hpFreq), conversions::orderFromSlope (params.hpSlope));
}

void Q9r270AudioProcessor::passParameterOnToFilters (int parameterIndex)
{
    switch (parameterIndex)
    {
        case hiBoostParam:
        case hiFreqParam:   applyHighBoost(); break;
        case lowBoostParam:
        case lowFreqParam:  applyLowBoost(); break;
        case eqParam:       filters.eqOn = params.eqOn.load(); break;
        case analogParam:   filters.analog = params.analog.load(); break;
        case lpParam:
        case lpSlopeParam:  applyLowpass(); break;
        case lpOnParam:     filters.lpOn = params.lpOn.load(); break;
        case hpParam:
        case hpSlopeParam:  applyHighpass(); break;
        case hpOnParam:     filters.hpOn = params.hpOn.load(); break;
        default:            break; // gains, link, polarity and bypass are read by processBlock or the editor
    }
}

void Q9r270AudioProcessor::applyAllParameters()
{
    applyHighBoost();
    applyLowBoost();
    filters.eqOn = params.eqOn.load();
    applyLowpass();
    filters.lpOn = params.lpOn.load();
    applyHighpass();
    filters.hpOn = params.hpOn.load();
    filters.analog = params.analog.load();
}

Q9r270AudioProcessor::HostValues Q9r270AudioProcessor::getHostValues()
{
    HostValues values;

    for (int i = 0; i < totalNumParams; ++i)
        values[(size_t) i] = getParameter (i);

    return values;
}

void Q9r270AudioProcessor::notifyHostOfChanges (const HostValues& before)
{
    for (int i = 0; i < totalNumParams; ++i)
    {
        const float now = getParameter (i);

        if (now != before[(size_t) i])
            hostParameters[(size_t) i]->sendValueChangedMessageToListeners (now);
    }
}

//==============================================================================
int Q9r270AudioProcessor::getNumPrograms()
{
    return numFactoryPrograms;
}

int Q9r270AudioProcessor::getCurrentProgram()
{
    return currentProgram;
}

void Q9r270AudioProcessor::setCurrentProgram (int index)
{
    const int program = juce::jlimit (0, numFactoryPrograms - 1, index);
    currentProgram = program;

    const auto before = getHostValues();
    params.assign (programs[(size_t) program]);
    applyAllParameters();
    notifyHostOfChanges (before);
}

const juce::String Q9r270AudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= numFactoryPrograms)
        return {};

    return programNames[(size_t) index];
}

void Q9r270AudioProcessor::changeProgramName (int, const juce::String&)
{
}

//==============================================================================
void Q9r270AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    stateEnvelope::write (destData, settingsText::write (getHostValues()));
}

void Q9r270AudioProcessor::applyRestoredValues (const settingsText::RestoredValues& restored)
{
    const LiveParameters::ScopedBulkUpdate bulkUpdate (params);

    for (int i = 0; i < totalNumParams; ++i)
    {
        if (const auto& saved = restored[(size_t) i])
        {
            const float value = juce::jlimit (0.0f, 1.0f, *saved);
            setParameter (i, value);

            // A gain reads back from exactly the saved value, also when that value lies a rounding
            // error outside the range (-24 dB reads back as about -6.7e-8), so the project saves
            // again byte for byte as it was loaded.
            if (std::abs (*saved - value) <= 1.0e-6f)
                params.matchGainToHostValue (i, *saved);
        }
    }
}

void Q9r270AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto text = stateEnvelope::read (data, sizeInBytes);

    if (! text)
        return;

    const auto restored = settingsText::read (*text);

    if (! restored)
        return;

    const auto before = getHostValues();
    applyRestoredValues (*restored);
    notifyHostOfChanges (before);
}

} // namespace Quorvik9R

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Quorvik9R::Q9r270AudioProcessor();
}
