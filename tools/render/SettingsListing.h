#pragma once

#include "processor/Q9r270AudioProcessor.h"

namespace Quorvik9R::render
{

/** One line per factory program: number and exact name (quoted, so blanks show). */
juce::String listPrograms (Q9r270AudioProcessor& processor);

/** One line per parameter: index, display name, state key, current host value and what it means. */
juce::String listParameters (Q9r270AudioProcessor& processor);

} // namespace Quorvik9R::render
