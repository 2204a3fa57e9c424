#pragma once

#include "processor/Q9r270AudioProcessor.h"

namespace Quorvik9R::render
{

/** Finds a factory program by its number ("4") or its exact name ("DRUMS- Use me on every
    channel"). A number outside the table is an error here, where a host's index would be
    limited to the nearest program: on a command line it is far more likely a typo. */
juce::Result findProgram (const juce::String& numberOrName, Q9r270AudioProcessor& processor, int& programIndex);

} // namespace Quorvik9R::render
