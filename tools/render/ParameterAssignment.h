#pragma once

#include "RenderOptions.h"
#include "processor/Q9r270AudioProcessor.h"

namespace Quorvik9R::render
{

/** A "--set" request matched to a parameter index and turned into a host value. */
struct ParameterAssignment
{
    int index = -1;
    float hostValue = 0.0f;
};

/** Finds the parameter by display name ("Input gain") or state key ("Gain"), ignoring case,
    and reads the value: a host value from 0 to 1; for the two gains also decibels from -24 to
    +24 ("+6dB", "-3.5 dB"); for switches also "on" or "off". Fails with a one-line message
    naming the parameter or the value. */
juce::Result resolveParameter (const ParameterRequest& request,
                               Q9r270AudioProcessor& processor,
                               ParameterAssignment& result);

/** The index of the parameter with this display name or state key (any case), or -1. */
int findParameter (const juce::String& name, Q9r270AudioProcessor& processor);

} // namespace Quorvik9R::render
