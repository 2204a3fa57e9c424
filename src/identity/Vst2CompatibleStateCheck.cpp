#include "identity/Vst2CompatibleStateCheck.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace Quorvik9R
{

namespace
{
constexpr std::size_t bankHeaderSize = 160;     // 'CcnK' up to the chunk bytes
constexpr std::size_t vstwFixedSize = 12;       // magic, header size, version
constexpr std::size_t presetFileMinimum = 48;   // below this JUCE reads no preset image
constexpr std::size_t chunkListEntrySize = 20;  // id, 64-bit offset, 64-bit size
constexpr std::uint64_t largestInt = (std::uint64_t) std::numeric_limits<int>::max();
constexpr std::string_view privateDataTag = "JUCEPrivateData";
constexpr std::size_t privateDataFrame = 8 + 8 + privateDataTag.size(); // zeros, size, tag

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

// The wrapper cuts its private-data trailer off the block it hands the processor by the size
// stored before the tag; a size that does not fit would make it pass a length far beyond the block.
bool privateDataFits (const unsigned char* block, std::size_t size)
{
    const auto tagSize = privateDataTag.size();

    if (size < tagSize + 8 || std::memcmp (block + size - tagSize, privateDataTag.data(), tagSize) != 0)
        return true;

    const auto privateSize = readLittleEndian (block + size - tagSize - 8, 8);
    return size >= privateDataFrame && privateSize <= size - privateDataFrame;
}

bool bankInBounds (const unsigned char* bank, std::size_t size)
{
    if (size < bankHeaderSize)
        return false;

    // The chunk is as long as the state-size field says, at most as long as what follows; a field
    // the wrapper reads as a negative number would reach the processor as a length beyond 2 GB.
    const auto stateSize = readBigEndian (bank + bankHeaderSize - 4, 4);
    return stateSize <= largestInt && privateDataFits (bank + bankHeaderSize, std::min<std::size_t> (stateSize, size - bankHeaderSize));
}

bool vstwBlockInBounds (const unsigned char* data, std::size_t size)
{
    if (size < vstwFixedSize)
        return false;

    // The bank starts 8 + (header size) bytes in.
    const auto headerSize = readBigEndian (data + 4, 4);
    return headerSize <= largestInt && 8 + headerSize <= size && bankInBounds (data + 8 + headerSize, size - 8 - headerSize);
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

    // A preset image without a chunk list the wrapper can read is handed over whole, like any
    // state in another form, so its end is checked for a trailer as well.
    if (! privateDataFits (data, size))
        return false;

    if (startsWith (data, size, "VstW"))
        return vstwBlockInBounds (data, size);

    if (startsWith (data, size, "CcnK"))
        return bankInBounds (data, size);

    if (startsWith (data, size, "VST3"))
        return presetImageInBounds (data, size);

    return true;
}

} // namespace Quorvik9R
