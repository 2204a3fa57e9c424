/*
 * Builds the reference byte layouts for saved plug-in state and reads numbers and XML text back
 * out of them. The writers nest: processorStateBlock makes the innermost block,
 * withJuceVst3Trailer can extend it, vst3StateEnvelope wraps a block in the bank header, and
 * vst3PresetImage wraps that envelope in a preset file. All writers append through the small
 * endian helpers, so each field's byte order is set by the helper chosen, not by the machine
 * running the test.
 */
#include "StateBlocks.h"

namespace HostLoad
{

namespace
{
void appendBigEndian32 (Bytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back ((char) ((value >> shift) & 0xff));
}

void appendLittleEndian32 (Bytes& bytes, std::uint32_t value)
{
    for (int shift = 0; shift <= 24; shift += 8)
        bytes.push_back ((char) ((value >> shift) & 0xff));
}

void appendLittleEndian64 (Bytes& bytes, std::uint64_t value)
{
    for (int shift = 0; shift <= 56; shift += 8)
        bytes.push_back ((char) ((value >> shift) & 0xff));
}

// Copies only the first four characters of the five-character literal, so the terminating zero
// never enters the output.
void appendCode (Bytes& bytes, const char (&code)[5])
{
    bytes.insert (bytes.end(), code, code + 4);
}
} // namespace

Bytes processorStateBlock (std::string_view xmlText)
{
    Bytes block;
    appendCode (block, "VC2!");
    appendLittleEndian32 (block, (std::uint32_t) xmlText.size());
    block.insert (block.end(), xmlText.begin(), xmlText.end());
    // Worked size: a four-character text gives 4 + 4 + 4 + 1 = 13 bytes.
    block.push_back (0);
    return block;
}

Bytes withJuceVst3Trailer (const Bytes& processorBlock)
{
    constexpr char identifier[] = "JUCEPrivateData";
    auto block = processorBlock;
    // Sixteen zero bytes cover both the eight padding bytes and the 64-bit private-data size of
    // zero. Subtracting one from sizeof leaves out the literal's terminator, so 15 identifier
    // bytes follow.
    block.insert (block.end(), 16, 0);
    block.insert (block.end(), identifier, identifier + sizeof (identifier) - 1);
    return block;
}

Bytes vst3StateEnvelope (const Bytes& processorBlock)
{
    Bytes envelope;
    appendCode (envelope, "VstW");
    appendBigEndian32 (envelope, 8);
    appendBigEndian32 (envelope, 1);
    appendBigEndian32 (envelope, 0);
    appendCode (envelope, "CcnK");
    // Counts the bytes after this field: 152 fixed bytes (five 4-byte fields, 128 reserved bytes
    // and the 4-byte chunk size) plus the block, which therefore starts at offset 176.
    appendBigEndian32 (envelope, (std::uint32_t) processorBlock.size() + 152);
    appendCode (envelope, "FBCh");
    appendBigEndian32 (envelope, 2);
    appendCode (envelope, "Zr4k");
    appendBigEndian32 (envelope, 0x00010002);
    appendBigEndian32 (envelope, 0);
    envelope.insert (envelope.end(), 128, 0);
    appendBigEndian32 (envelope, (std::uint32_t) processorBlock.size());
    envelope.insert (envelope.end(), processorBlock.begin(), processorBlock.end());
    return envelope;
}

Bytes vst3PresetImage (const Bytes& componentState)
{
    constexpr std::string_view componentClassDigits = "5653545A72346B39722D323730000000";
    // 48 is the header written before the component state (4 + 4 + 32 + 8 bytes), so the Comp
    // chunk always starts at offset 48 and the chunk list follows right after it.
    constexpr std::uint64_t headerSize = 48;

    Bytes image;
    appendCode (image, "VST3");
    appendLittleEndian32 (image, 1);
    image.insert (image.end(), componentClassDigits.begin(), componentClassDigits.end());
    appendLittleEndian64 (image, headerSize + componentState.size());
    image.insert (image.end(), componentState.begin(), componentState.end());
    appendCode (image, "List");
    appendLittleEndian32 (image, 1);
    appendCode (image, "Comp");
    appendLittleEndian64 (image, headerSize);
    appendLittleEndian64 (image, componentState.size());
    return image;
}

std::uint32_t readBigEndian32 (const Bytes& bytes, size_t offset)
{
    std::uint32_t value = 0;

    // Stops at the end of the buffer, so a read near the end shifts in fewer bytes instead of
    // indexing past it.
    for (size_t i = 0; i < 4 && offset + i < bytes.size(); ++i)
        value = (value << 8) | (unsigned char) bytes[offset + i];

    return value;
}

std::uint32_t readLittleEndian32 (const Bytes& bytes, size_t offset)
{
    std::uint32_t value = 0;

    // Walks from the highest byte down so the first byte ends up lowest: 01 02 03 04 gives
    // 0x04030201. Bytes past the end are skipped.
    for (size_t i = 4; i-- > 0;)
        if (offset + i < bytes.size())
            value = (value << 8) | (unsigned char) bytes[offset + i];

    return value;
}

std::string_view xmlTextOf (const Bytes& block)
{
    // Nine bytes is the smallest valid block: four of magic, four of length and the terminating
    // zero of an empty text.
    if (block.size() < 9 || std::string_view (block.data(), 4) != "VC2!")
        return {};

    const auto length = readLittleEndian32 (block, 4);

    // The length check keeps 8 + length inside the block before it is indexed. A 13-byte block
    // allows a length of at most 4, whose terminator sits at index 12.
    if (length > block.size() - 9 || block[8 + length] != 0)
        return {};

    return { block.data() + 8, length };
}

} // namespace HostLoad
