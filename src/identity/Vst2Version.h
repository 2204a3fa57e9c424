#pragma once

#include <cstdint>

namespace Quorvik9R
{

/** The version a VST 2 host is shown, from a version code 0x00MMmmpp: the four bytes read as
    decimal digits, most significant first, so 0x00010002 (1.0.2) gives 102. Hosts compare this
    number between builds; it must stay in this form for projects to recognise the plug-in.
*/
constexpr std::int32_t vst2VersionNumber (std::uint32_t versionCode) noexcept
{
    return (std::int32_t) (((versionCode >> 24) & 0xffu) * 1000
                           + ((versionCode >> 16) & 0xffu) * 100
                           + ((versionCode >> 8) & 0xffu) * 10
                           + (versionCode & 0xffu));
}

} // namespace Quorvik9R
