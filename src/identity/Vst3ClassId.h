#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvik9R
{

/** The two classes a VST 3 module of this product registers. */
enum class Vst3Class
{
    component,
    editController
};

/** A VST 3 class ID as the sixteen bytes a host sees in memory. */
using Vst3ClassIdBytes = std::array<std::uint8_t, 16>;

/** The 32-digit class-ID text that a VST 3 plug-in replacing a VST 2 plug-in must use, so that
    hosts map projects saved with the VST 2 plug-in onto it: "VST" or "VSE", the VST 2 unique ID,
    then nine characters of the plug-in name (A-Z folded to lower case, zero past the end), all as
    upper-case hex.
*/
std::string vst3ClassIdString (Vst3Class vst3Class, std::uint32_t vst2UniqueId, std::string_view pluginName);

/** Bytes of a 32-digit class ID in the COM-compatible layout of Windows builds: the first 32-bit
    word and the two 16-bit words little-endian, the last eight bytes in order. Any character that
    is not a hex digit, or a text that is not 32 long, gives all-zero bytes.
*/
Vst3ClassIdBytes vst3ClassIdBytesComLayout (std::string_view hexDigits);

/** Bytes of a 32-digit class ID in the plain layout of the VST 3 SDK on Linux and macOS: the
    sixteen bytes in the order the digits spell them. Malformed text gives all-zero bytes.
*/
Vst3ClassIdBytes vst3ClassIdBytesPlainLayout (std::string_view hexDigits);

/** The layout the VST 3 SDK of the platform being compiled for uses. */
Vst3ClassIdBytes vst3ClassIdBytesForThisPlatform (std::string_view hexDigits);

} // namespace Quorvik9R
