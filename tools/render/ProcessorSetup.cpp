/*
 * Host-style setup helpers that set the bus layout and rate on a processor and copy settings from
 * one instance to another, so a second processor can mirror the first.
 */
#include "ProcessorSetup.h"

namespace Quorvik9R::render
{

juce::Result prepareProcessor (Q9r270AudioProcessor& processor, int numChannels, double sampleRate, int blockSize)
{
    // The same set is used for input and output, so a 2-channel request means stereo in and stereo
    // out.
    const auto layout = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);

    if (! processor.setBusesLayout (buses))
        return juce::Result::fail ("the processor does not accept " + juce::String (numChannels) + "-channel audio");

    // The rate and block size are recorded before prepareToPlay, in the same order a host uses.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    return juce::Result::ok();
}

void copyParameters (Q9r270AudioProcessor& source, Q9r270AudioProcessor& target)
{
    // The values copied are normalised host values. The program index is not touched, because only
    // parameters go through here.
    for (int i = 0; i < source.getNumParameters(); ++i)
        target.setParameter (i, source.getParameter (i));
}

} // namespace Quorvik9R::render
