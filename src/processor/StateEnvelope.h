#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace Quorvik9R::stateEnvelope
{

/** The binary wrapper around the saved settings text, little-endian: the magic number
    0x21324356 ("VC2!"), the text's length n, the n bytes of UTF-8 text and a zero byte. It is the
    layout JUCE's copyXmlToBinary has always written, so blocks from every build read back. */
inline constexpr juce::uint32 magicNumber = 0x21324356;

/** Replaces dest's contents with the envelope around text; dest ends exactly n + 9 bytes long. */
void write (juce::MemoryBlock& dest, const std::string& text);

/** The text inside a block, or nothing when the block is not a complete envelope: too short,
    another magic number, an empty text, a length that runs past the end of the block or text
    that is not valid UTF-8.
    A missing final zero byte is forgiven, since the text itself is whole. */
std::optional<juce::String> read (const void* data, int sizeInBytes);

} // namespace Quorvik9R::stateEnvelope
