#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <ostream>

/*  The built VST3 and LV2 plug-ins, loaded through JUCE's own hosting classes as a DAW would. */
namespace HostLoad
{

enum class HostedFormat
{
    vst3,
    lv2
};

const char* formatName (HostedFormat format);

/** Names the format in test output. */
inline void PrintTo (HostedFormat format, std::ostream* out) { *out << formatName (format); }

/** The one description the format's scanner finds for the built plug-in (empty name if none). */
juce::PluginDescription describeBuiltPlugin (HostedFormat format);

/** A new instance of the built plug-in, prepared for stereo at 48 kHz and 512-sample blocks. */
std::unique_ptr<juce::AudioPluginInstance> createBuiltPlugin (HostedFormat format);

/** True for a parameter the format adds itself (an LV2 control port such as "enabled"). */
bool isAddedByTheFormat (juce::AudioProcessorParameter& parameter);

/** The plug-in's own hosted parameter with the given name, or nullptr. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name);

/** A block of quiet noise, the same every call. */
juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples = 512);

/** The plug-in's output for one block of input. */
juce::AudioBuffer<float> process (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input);

} // namespace HostLoad
