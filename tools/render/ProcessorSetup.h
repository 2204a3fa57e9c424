#pragma once

#include "processor/Q9r270AudioProcessor.h"

namespace Quorvik9R::render
{

/** Does what a host does before playback: sets the main buses to the channel count (mono or
    stereo, in and out alike), then prepares the processor for the rate and the block size. */
juce::Result prepareProcessor (Q9r270AudioProcessor& processor, int numChannels, double sampleRate, int blockSize);

/** Gives the target every parameter value of the source, in index order, through the host
    interface; the program number stays the target's own. */
void copyParameters (Q9r270AudioProcessor& source, Q9r270AudioProcessor& target);

} // namespace Quorvik9R::render
