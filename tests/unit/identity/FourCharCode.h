#pragma once

#include <cstdint>

/** A four-character code as the big-endian number formats store: fourCharCode ("Zr4k"). */
constexpr std::uint32_t fourCharCode (const char (&code)[5])
{
    return ((std::uint32_t) (unsigned char) code[0] << 24) | ((std::uint32_t) (unsigned char) code[1] << 16)
         | ((std::uint32_t) (unsigned char) code[2] << 8) | (std::uint32_t) (unsigned char) code[3];
}
