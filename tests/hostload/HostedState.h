#pragma once

#include "HostedFormats.h"
#include "StateBlocks.h"

/*  The state a host keeps for a hosted plug-in, and the part of it the plug-in itself wrote:
    under VST3 the component's state stream (JUCE's host stores it base64 in its own XML); under
    LV2 the processor's block (JUCE's LV2 wrapper stores it base64 as one state property).
*/
namespace HostLoad
{

Bytes hostState (juce::AudioPluginInstance& plugin);
void restoreHostState (juce::AudioPluginInstance& plugin, const Bytes& state);

/** The bytes the plug-in's format wrapper wrote into a host state (empty if not found). */
Bytes pluginStateInside (HostedFormat format, const Bytes& hostState);

/** The processor's own block inside a host state: under VST3 the chunk inside the bank envelope,
    under LV2 the whole plug-in state.
*/
Bytes processorBlockOf (HostedFormat format, const Bytes& hostState);

/** The host state with the plug-in's own bytes replaced, as a damaged project would hand them. */
Bytes withPluginState (HostedFormat format, const Bytes& hostState, const Bytes& pluginState);

} // namespace HostLoad
