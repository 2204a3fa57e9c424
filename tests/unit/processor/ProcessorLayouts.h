#pragma once

#include "processor/Q9r270AudioProcessor.h"

namespace Quorvik9R::testing
{

/** Lets a mono-in, stereo-out layout through, to show that outputs without an input are cleared. */
struct MonoInStereoOutProcessor : Q9r270AudioProcessor
{
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
};

/** Asks the processor for one input and one output bus with these channel sets. */
inline bool setLayout (juce::AudioProcessor& processor, const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return processor.setBusesLayout (layout);
}

} // namespace Quorvik9R::testing
