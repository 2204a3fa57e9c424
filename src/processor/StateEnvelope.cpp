#include "processor/StateEnvelope.h"

#include <cstring>

namespace Quorvik9R::stateEnvelope
{

namespace
{
    constexpr size_t headerSize = 8;

    void writeLittleEndian (char* destination, juce::uint32 value) noexcept
    {
        for (int i = 0; i < 4; ++i)
            destination[i] = (char) ((value >> (8 * i)) & 0xffu);
    }
} // namespace

void write (juce::MemoryBlock& dest, const std::string& text)
{
    const auto textLength = (juce::uint32) text.size();
    dest.setSize (headerSize + text.size() + 1, true);

    auto* bytes = static_cast<char*> (dest.getData());
    writeLittleEndian (bytes, magicNumber);
    writeLittleEndian (bytes + 4, textLength);
    std::memcpy (bytes + headerSize, text.data(), text.size());
    bytes[headerSize + text.size()] = 0;
}

std::optional<juce::String> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < (int) headerSize)
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magicNumber)
        return std::nullopt;

    const auto textLength = (juce::uint64) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (textLength == 0 || textLength > (juce::uint64) sizeInBytes - headerSize)
        return std::nullopt;

    // JUCE's XML reader walks past the end of a string built from malformed UTF-8 (a stray 0xff
    // reads as the lead byte of a long sequence), so such text is refused before it is parsed.
    if (! juce::CharPointer_UTF8::isValidString (bytes + headerSize, (int) textLength))
        return std::nullopt;

    return juce::String::fromUTF8 (bytes + headerSize, (int) textLength);
}

} // namespace Quorvik9R::stateEnvelope
