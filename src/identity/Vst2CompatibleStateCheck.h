#pragma once

#include <cstddef>

namespace Quorvik9R
{

/** Whether a VST3 component state that JUCE's wrapper reads as a VST 2 bank keeps every field
    that reading touches inside the block.

    The VST3 plug-in replaces the VST 2 one, so it reads states in three forms: a 'VstW' header
    before a 'CcnK' bank, a bare 'CcnK' bank, and a "VST3" preset-file image whose 'Comp' chunk
    holds a 'VstW' block. JUCE 7's wrapper follows their size and offset fields without checking
    them against the block, so a damaged project can make it read far outside the state and crash
    the host. The block it finally hands the processor (the bank's chunk, or a state in any other
    form whole) may end in JUCE's private-data trailer, whose stored size the wrapper subtracts
    unchecked: a trailer whose size does not fit is refused too.
*/
bool vst2CompatibleStateIsInBounds (const void* data, std::size_t size) noexcept;

} // namespace Quorvik9R
