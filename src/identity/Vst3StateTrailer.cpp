/*
 * Strips an empty JUCE private-data trailer from a 'VstW' envelope around a 'CcnK' bank. It edits
 * the byte vector in place and rewrites the bank's two size fields to match. The state is touched
 * only when the envelope's header size is 8, the bank magic sits at offset 16, and the state-size
 * field equals exactly the bytes after the bank header. Any other layout returns unchanged. The
 * bypass word is zeroed before the trailer test, so it is reset even when no trailer is removed.
 */
#include "identity/Vst3StateTrailer.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace Quorvik9R
{

namespace
{
constexpr std::size_t bankOffset = 16;       // after 'VstW', header size 8, version, bypass
constexpr std::size_t bypassOffset = 12;
constexpr std::size_t byteSizeOffset = bankOffset + 4;
constexpr std::size_t stateSizeOffset = bankOffset + 156;
constexpr std::size_t stateOffset = bankOffset + 160;
constexpr std::size_t byteSizeExtra = 152;   // bank fields counted by its byte size before the state
constexpr std::string_view identifier = "JUCEPrivateData";
// Eight zero bytes, a 64-bit size and the 15-character identifier: 31 bytes.
constexpr std::size_t emptyTrailerSize = 8 + 8 + identifier.size();

std::uint32_t readBigEndian (const std::vector<char>& bytes, std::size_t offset)
{
    std::uint32_t value = 0;

    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | (unsigned char) bytes[offset + i];

    return value;
}

void writeBigEndian (std::vector<char>& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = (char) ((value >> (24 - 8 * i)) & 0xff);
}

bool endsWithEmptyTrailer (const char* block, std::size_t size)
{
    if (size < emptyTrailerSize)
        return false;

    const auto* trailer = block + size - emptyTrailerSize;

    // The first 16 bytes are the leading zeros and the size field. Both must be zero for the
    // trailer to carry no data.
    for (std::size_t i = 0; i < 16; ++i)
        if (trailer[i] != 0)
            return false;

    return std::string_view (trailer + 16, identifier.size()) == identifier;
}
} // namespace

void removeJuceTrailer (std::vector<char>& state)
{
    if (state.size() < stateOffset || std::memcmp (state.data(), "VstW", 4) != 0
        || readBigEndian (state, 4) != 8 || std::memcmp (state.data() + bankOffset, "CcnK", 4) != 0)
        return;

    const auto stateSize = (std::size_t) readBigEndian (state, stateSizeOffset);

    // state.size() is at least stateOffset here, so the subtraction cannot wrap.
    if (stateSize != state.size() - stateOffset)
        return;

    writeBigEndian (state, bypassOffset, 0);

    if (! endsWithEmptyTrailer (state.data() + stateOffset, stateSize))
        return;

    const auto blockSize = stateSize - emptyTrailerSize;
    state.resize (stateOffset + blockSize);
    // For a 1031-byte chunk ending in the trailer, 1000 bytes stay, the byte size becomes 1152 and
    // the state size 1000.
    writeBigEndian (state, byteSizeOffset, (std::uint32_t) (blockSize + byteSizeExtra));
    writeBigEndian (state, stateSizeOffset, (std::uint32_t) blockSize);
}

} // namespace Quorvik9R
