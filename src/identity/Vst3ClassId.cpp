/*
 * Builds the 32-digit upper-case hex class-ID text for a VST 3 class, and turns such text into
 * sixteen bytes in either of two memory layouts. Both byte layouts go through parsePlain first,
 * which gives the bytes in digit order or nothing. The COM layout then reorders the first word and
 * the two half-words. Malformed text ends as all-zero bytes in both layouts, and the platform
 * function picks the layout at compile time.
 */
#include "identity/Vst3ClassId.h"

#include <optional>

namespace Quorvik9R
{

namespace
{
constexpr char upperHexDigits[] = "0123456789ABCDEF";

// Emits numDigits hex digits of value, most significant first, and drops higher bits, so the
// 24-bit prefix takes exactly six digits.
void appendHex (std::string& text, std::uint32_t value, int numDigits)
{
    for (int shift = 4 * (numDigits - 1); shift >= 0; shift -= 4)
        text += upperHexDigits[(value >> shift) & 0xfu];
}

std::optional<int> hexDigitValue (char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

std::optional<Vst3ClassIdBytes> parsePlain (std::string_view hexDigits)
{
    if (hexDigits.size() != 32)
        return std::nullopt;

    Vst3ClassIdBytes bytes {};

    for (size_t i = 0; i < bytes.size(); ++i)
    {
        auto high = hexDigitValue (hexDigits[2 * i]);
        auto low = hexDigitValue (hexDigits[2 * i + 1]);

        if (! high || ! low)
            return std::nullopt;

        // For "4F": 4 << 4 | 15 gives 0x4F.
        bytes[i] = (std::uint8_t) ((*high << 4) | *low);
    }

    return bytes;
}
} // namespace

std::string vst3ClassIdString (Vst3Class vst3Class, std::uint32_t vst2UniqueId, std::string_view pluginName)
{
    // For the component the three bytes are 0x56 0x53 0x54, written as "565354".
    const std::uint32_t prefix = ('V' << 16) | ('S' << 8) | (vst3Class == Vst3Class::component ? 'T' : 'E');

    std::string text;
    appendHex (text, prefix, 6);
    appendHex (text, vst2UniqueId, 8);

    // Nine name bytes of two digits each complete 6 + 8 + 18 = 32 digits. A shorter name is padded
    // with zero bytes, and only ASCII A-Z is folded.
    for (size_t i = 0; i < 9; ++i)
    {
        auto c = i < pluginName.size() ? (unsigned char) pluginName[i] : 0u;

        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';

        appendHex (text, c, 2);
    }

    return text;
}

Vst3ClassIdBytes vst3ClassIdBytesPlainLayout (std::string_view hexDigits)
{
    return parsePlain (hexDigits).value_or (Vst3ClassIdBytes {});
}

Vst3ClassIdBytes vst3ClassIdBytesComLayout (std::string_view hexDigits)
{
    auto bytes = parsePlain (hexDigits);

    if (! bytes)
        return {};

    // One 32-bit and two 16-bit words, each stored least significant byte first.
    auto& b = *bytes;
    // For digits starting 01020304 0506 0708 the result starts 04 03 02 01 06 05 08 07, and bytes
    // 8 to 15 keep their places.
    return { b[3], b[2], b[1], b[0], b[5], b[4], b[7], b[6],
             b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15] };
}

Vst3ClassIdBytes vst3ClassIdBytesForThisPlatform (std::string_view hexDigits)
{
#if defined(_WIN32)
    return vst3ClassIdBytesComLayout (hexDigits);
#else
    return vst3ClassIdBytesPlainLayout (hexDigits);
#endif
}

} // namespace Quorvik9R
