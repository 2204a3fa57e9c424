#include "HostedFormats.h"

#include "BuiltPluginPaths.h"
#include "ProductExpectations.h"

namespace HostLoad
{

namespace
{
constexpr double testSampleRate = 48000.0;
constexpr int testBlockSize = 512;

juce::AudioPluginFormat& hostFormat (HostedFormat format)
{
    // Created once: JUCE's LV2 host builds its plug-in world in the constructor.
    static juce::VST3PluginFormat vst3;
    static juce::LV2PluginFormat lv2;

    if (format == HostedFormat::vst3)
        return vst3;

    // JUCE's LV2 host reads only the standard folders at first; add the build's own.
    static const auto builtBundleUris = lv2.searchPathsForPlugins (juce::FileSearchPath (builtLv2Folder), false, false);
    juce::ignoreUnused (builtBundleUris);
    return lv2;
}
} // namespace

const char* formatName (HostedFormat format)
{
    return format == HostedFormat::vst3 ? "VST3" : "LV2";
}

juce::PluginDescription describeBuiltPlugin (HostedFormat format)
{
    juce::OwnedArray<juce::PluginDescription> found;
    hostFormat (format).findAllTypesForFile (found, format == HostedFormat::vst3 ? juce::String (builtVst3Bundle)
                                                                                  : juce::String (lv2Uri));
    return found.size() == 1 ? *found[0] : juce::PluginDescription {};
}

std::unique_ptr<juce::AudioPluginInstance> createBuiltPlugin (HostedFormat format)
{
    juce::String error;
    auto plugin = hostFormat (format).createInstanceFromDescription (describeBuiltPlugin (format), testSampleRate, testBlockSize, error);

    if (plugin != nullptr)
        plugin->prepareToPlay (testSampleRate, testBlockSize);

    return plugin;
}

bool isAddedByTheFormat (juce::AudioProcessorParameter& parameter)
{
    // JUCE's LV2 host turns the bundle's control ports ("enabled") into parameters named by
    // port symbol; the plug-in's own parameters are named by URI.
    auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter);
    return hosted != nullptr && hosted->getParameterID().startsWith ("sym:");
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (1024) == name && ! isAddedByTheFormat (*p))
            return p;

    return nullptr;
}

juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (270);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));

    return buffer;
}

juce::AudioBuffer<float> process (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input)
{
    juce::AudioBuffer<float> buffer (input);
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
    return buffer;
}

} // namespace HostLoad
