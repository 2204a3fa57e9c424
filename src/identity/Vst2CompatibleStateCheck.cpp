#include "identity/Vst2CompatibleStateCheck.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace Quorvik9R
{

namespace
{
constexpr std::size_t bankHeaderSize = 160;     // 'CcnK' up to the chunk bytes
constexpr std::size_t vstwFixedSize = 12;       // magic, header size, version
constexpr std::size_t presetFileMinimum = 48;   // below this JUCE reads no preset image
constexpr std::size_t chunkListEntrySize = 20;  // id, 64-bit offset, 64-bit size
constexpr std::uint64_t largestInt = (std::uint64_t) std::numeric_limits<int>::max();

std::uint64_t readBigEndian (const unsigned char* p, int numBytes)
{
    std::uint64_t value = 0;

    for (int i = 0; i < numBytes; ++i)
        value = (value << 8) | p[i];

    return value;
}

std::uint64_t readLittleEndian (const unsigned char* p, int numBytes)
{
    std::uint64_t value = 0;

    for (int i = numBytes; --i >= 0;)
        value = (value << 8) | p[i];

    return value;
}

bool startsWith (const unsigned char* data, std::size_t size, const char (&code)[5])
{
    return size >= 4 && std::memcmp (data, code, 4) == 0;
}

bool vstwBlockInBounds (const unsigned char* data, std::size_t size)
{
    if (size < vstwFixedSize)
        return false;

    // The bank starts 8 + (header size) bytes in and is read up to its chunk.
    const auto headerSize = readBigEndian (data + 4, 4);
    return headerSize <= largestInt && 8 + headerSize + bankHeaderSize <= size;
}

bool presetImageInBounds (const unsigned char* data, std::size_t size)
{
    if (size < presetFileMinimum)
        return true;

    const auto listOffset = readLittleEndian (data + 40, 4);

    if (listOffset > largestInt || listOffset + 8 > size)
        return false;

    const auto numEntries = readLittleEndian (data + listOffset + 4, 4);

    // JUCE stops at the first entry that would end past the block; bounded by the block size.
    for (std::uint64_t i = 0; i < numEntries; ++i)
    {
        const auto entry = listOffset + 8 + chunkListEntrySize * i;

        if (entry + chunkListEntrySize > size)
            return true;

        if (std::memcmp (data + entry, "Comp", 4) != 0)
            continue;

        const auto offset = readLittleEndian (data + entry + 4, 8);
        const auto length = readLittleEndian (data + entry + 12, 8);

        if (offset > size || length > size - offset || length > largestInt || ! vstwBlockInBounds (data + offset, (std::size_t) length))
            return false;
    }

    return true;
}
} // namespace

bool vst2CompatibleStateIsInBounds (const void* state, std::size_t size) noexcept
{
    auto* data = static_cast<const unsigned char*> (state);

    if (data == nullptr || size > largestInt)
        return size == 0;

    if (startsWith (data, size, "VstW"))
        return vstwBlockInBounds (data, size);

    if (startsWith (data, size, "CcnK"))
        return size >= bankHeaderSize;

    if (startsWith (data, size, "VST3"))
        return presetImageInBounds (data, size);

    return true;
}

} // namespace Quorvik9R
