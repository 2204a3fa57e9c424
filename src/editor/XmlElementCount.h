#pragma once

#include <juce_core/juce_core.h>

namespace Quorvik9R
{

/** The most elements an XML reader could open while reading this text.

    JUCE's XML reader descends recursively, one level per nested element, so text with enough
    nested tags overflows the stack. Every element, and so every level, starts at its own '<'
    that is not followed by '/', '!' or '?'; counting those bounds both the number of elements
    and their depth, whatever the text contains, without having to parse it.
*/
int xmlElementCountUpperBound (const juce::String& xmlText) noexcept;

} // namespace Quorvik9R
