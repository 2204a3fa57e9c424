#pragma once

#include "processor/Q9r270AudioProcessor.h"

namespace Quorvik9R::render
{

/** Reads a saved state file and restores it into the processor. The block is checked first
    (envelope, element name, every known setting a number), so that a damaged or
    foreign file is reported instead of silently rendering with other settings. */
juce::Result loadStateFile (const juce::File& file, Q9r270AudioProcessor& processor);

/** Checks a state block the way loadStateFile does; the message names the first problem. */
juce::Result checkStateBlock (const juce::MemoryBlock& block, Q9r270AudioProcessor& processor);

/** Writes the processor's state block to the file (complete or not at all). */
juce::Result saveStateFile (const juce::File& file, Q9r270AudioProcessor& processor);

} // namespace Quorvik9R::render
