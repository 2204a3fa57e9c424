/*
 * Stores the prepared rate, channel count and block size, and gives each channel in turn to
 * processChannel.
 */
#include "dsp/OskEffect.h"

#include <algorithm>

namespace Quorvik9R
{

void OskEffect::prepare (double newSampleRate, int newNumChannels, int newMaximumBlockSize)
{
    sampleRate = newSampleRate;
    numChannels = newNumChannels;
    // A size of zero or less is stored as 1.
    maximumBlockSize = std::max (1, newMaximumBlockSize);
}

void OskEffect::processAll (float** channels, int numSamples)
{
    for (int c = 0; c < numChannels; ++c)
        processChannel (channels[c], numSamples, c);
}

} // namespace Quorvik9R
