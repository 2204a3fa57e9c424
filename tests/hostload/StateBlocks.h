#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/*  Saved-state layouts built byte by byte from their documented tables, to compare the plug-in's
    own output against.
*/
namespace HostLoad
{

using Bytes = std::vector<char>;

/** The processor's block: "VC2!", the text length (little-endian), the text, a zero byte. */
Bytes processorStateBlock (std::string_view xmlText);

/** What JUCE 7's VST3 wrapper makes of a processor block before wrapping it, and what earlier
    builds saved: the block, eight zero bytes, the size of its private data (none for this
    plug-in, whose bypass is one of its own parameters) as a little-endian 64-bit number, then
    "JUCEPrivateData".
*/
Bytes withJuceVst3Trailer (const Bytes& processorBlock);

/** The VST 3 component state: 'VstW' header, then the VST 2 opaque-chunk bank around the block. */
Bytes vst3StateEnvelope (const Bytes& processorBlock);

/** A VST 3 preset file as some hosts hand it whole: "VST3", version, class ID, the chunk list
    offset, then a 'Comp' chunk holding the component state and the chunk list.
*/
Bytes vst3PresetImage (const Bytes& componentState);

std::uint32_t readBigEndian32 (const Bytes& bytes, size_t offset);
std::uint32_t readLittleEndian32 (const Bytes& bytes, size_t offset);

/** The XML text inside a processor block, or an empty view when the block is malformed.
*/
std::string_view xmlTextOf (const Bytes& processorBlock);

} // namespace HostLoad
