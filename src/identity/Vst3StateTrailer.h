#pragma once

#include <vector>

namespace Quorvik9R
{

/** Makes a VST3 component state written by JUCE 7's wrapper hold exactly the processor's block.

    The wrapper appends its own private data after the processor's block inside the VST 2 bank:
    eight zero bytes, the private data, its size as a little-endian 64-bit number, then
    "JUCEPrivateData". With the processor's own bypass parameter that private data is empty, so
    the trailer carries nothing, yet it would make the saved bank differ from the one the VST 2
    plug-in stores for the same settings. This drops an empty trailer and sets the bank's byte size
    and state size to the block that remains. It also sets the envelope's bypass word to 0, as the
    bank layout has it: the bypass lives in the processor's block, and the wrapper ignores the word
    when reading. Non-empty private data stays, and a state in any other form keeps its bytes.
    JUCE reads the state back with or without the trailer.
*/
void removeJuceTrailer (std::vector<char>& vst3State);

} // namespace Quorvik9R
