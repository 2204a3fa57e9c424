/*
 * Builds small state blocks by hand and checks that vst2CompatibleStateIsInBounds accepts each
 * layout it can read and refuses any whose size or offset fields point outside the bytes. The
 * helpers write a 'VstW' envelope around a bank, a bare 'CcnK' bank, a 'VST3' preset image with
 * one chunk entry, and JUCE's private-data trailer. Each case pairs a block with the expected
 * answer, and blocks too short to recognise are accepted.
 */
#include "identity/Vst2CompatibleStateCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Quorvik9R;

namespace
{
using Bytes = std::vector<char>;

// Writes v with its most significant byte first. b must already hold at + 4 bytes.
void putBigEndian32 (Bytes& b, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + (size_t) i] = (char) (v >> (24 - 8 * i));
}

// Writes the low numBytes bytes of v with the least significant byte first, the order of the
// preset image fields and the trailer size.
void putLittleEndian (Bytes& b, size_t at, std::uint64_t v, int numBytes)
{
    for (int i = 0; i < numBytes; ++i)
        b[at + (size_t) i] = (char) (v >> (8 * i));
}

// Returns size zero bytes that start with up to four tag bytes. The min keeps the copy inside
// blocks shorter than four bytes, such as the three-byte "Vst" case.
Bytes tagged (const char* tag, size_t size)
{
    Bytes b (size, 0);
    std::copy (tag, tag + std::min<size_t> (4, size), b.begin());
    return b;
}

/** 'VstW', the given header size, version 1, a bank, then chunk bytes. */
Bytes vstw (std::uint32_t headerSize, size_t totalSize)
{
    // At least 12 bytes are made so the header size (offset 4) and the version (offset 8) can
    // always be written. The resize then cuts the block, so vstw (8, 11) loses the last byte of
    // the version.
    auto b = tagged ("VstW", std::max<size_t> (totalSize, 12));
    putBigEndian32 (b, 4, headerSize);
    putBigEndian32 (b, 8, 1);
    b.resize (totalSize); // a state cut inside its header
    return b;
}

/** 'VstW' as above with the bank's state-size field set. */
Bytes vstwWithStateSize (size_t totalSize, std::uint32_t stateSize)
{
    auto b = vstw (8, totalSize);
    // With header size 8 the bank starts at 16. Its state-size field, at bank offset 156, lands at
    // 172 and the chunk at 176. With header size 40 the chunk starts at 208 instead.
    putBigEndian32 (b, 172, stateSize);
    return b;
}

/** The block with its last bytes turned into JUCE's private-data trailer claiming the given size. */
Bytes endingInTrailer (Bytes b, std::uint64_t privateSize)
{
    // The 15-byte tag takes the last bytes of the block, and the 8-byte little-endian size sits
    // just before it.
    const std::string tag = "JUCEPrivateData";
    std::copy (tag.begin(), tag.end(), b.end() - (long) tag.size());
    putLittleEndian (b, b.size() - tag.size() - 8, privateSize, 8);
    return b;
}

/** A "VST3" preset image: chunk list at 48 with one 'Comp' entry for the given slice. */
Bytes presetImage (const Bytes& comp, std::uint64_t offset, std::uint64_t length, std::uint64_t listOffset = 48)
{
    // The block is a 48-byte header with the chunk-list offset as 4 bytes at 40. The 'List' tag
    // and entry count follow at 48 and 52, then one 20-byte entry: 'Comp', an 8-byte offset and an
    // 8-byte length. The component bytes are appended at 76.
    auto b = tagged ("VST3", 48 + 8 + 20);
    putLittleEndian (b, 40, listOffset, 4);
    std::copy_n ("List", 4, b.begin() + 48);
    putLittleEndian (b, 52, 1, 4);
    std::copy_n ("Comp", 4, b.begin() + 56);
    putLittleEndian (b, 60, offset, 8);
    putLittleEndian (b, 68, length, 8);
    b.insert (b.end(), comp.begin(), comp.end());
    return b;
}
} // namespace

TEST (Vst2CompatibleStateCheck, AcceptsWhatItCanReadAndRefusesFieldsPointingOutside)
{
    // 176 bytes of envelope and bank header, followed by a 228-byte chunk.
    const auto goodVstw = vstw (8, 176 + 228);
    // The offset at which presetImage places the component bytes.
    const auto imageStart = 48 + 8 + 20;

    // Some worked numbers for the cases below. A header size of 65536, or one near 4 GB, puts the
    // bank beyond a 400-byte block. ~99 is 2^64 - 100, so offset plus length wraps to 0. A state
    // size of 0x80000000 is refused as a negative 32-bit length, while 229 in a 228-byte chunk is
    // accepted. A trailer may claim 228 - 31 = 197 private bytes but not 198, so 31 bytes besides
    // the private data are counted.
    const struct
    {
        const char* what;
        Bytes state;
        bool accepted;
    } cases[] {
        { "envelope with a processor block", goodVstw, true },
        { "envelope with an empty chunk", vstw (8, 176), true },
        { "longer VstW header", vstw (40, 208), true },
        { "processor block on its own", tagged ("VC2!", 228), true },
        { "empty state", {}, true },
        { "three bytes", tagged ("Vst", 3), true },
        { "VstW cut inside its header", vstw (8, 11), false },
        { "bank cut before its chunk", vstw (8, 175), false },
        { "header size past the end", vstw (65536, 400), false },
        { "header size near 4 GB", vstw (0xFFFFFFF0u, 400), false },
        { "bare bank", tagged ("CcnK", 160), true },
        { "bare bank cut short", tagged ("CcnK", 159), false },
        { "preset image too short to read", tagged ("VST3", 47), true },
        { "preset image around a good envelope", presetImage (goodVstw, imageStart, goodVstw.size()), true },
        { "preset image with the chunk list outside", presetImage (goodVstw, imageStart, goodVstw.size(), 0x7FFFFFF0), false },
        { "preset image with the chunk list past 2 GB", presetImage (goodVstw, imageStart, goodVstw.size(), 0x80000010), false },
        { "preset image with the chunk past the end", presetImage (goodVstw, imageStart, goodVstw.size() + 1), false },
        { "preset image with a chunk offset wrapping around", presetImage (goodVstw, ~std::uint64_t (99), 100), false },
        { "preset image around a damaged envelope", presetImage (vstw (65536, 200), imageStart, 200), false },
        { "state size filling the chunk", vstwWithStateSize (176 + 228, 228), true },
        { "state size larger than the chunk", vstwWithStateSize (176 + 228, 229), true },
        { "state size read as a negative length", vstwWithStateSize (176 + 228, 0x80000000u), false },
        { "bare bank with a negative state size", [] { auto b = tagged ("CcnK", 200); putBigEndian32 (b, 156, 0xFFFFFFF0u); return b; }(), false },
        { "chunk ending in an empty trailer", endingInTrailer (vstwWithStateSize (176 + 228, 228), 0), true },
        { "chunk ending in a trailer that just fits", endingInTrailer (vstwWithStateSize (176 + 228, 228), 228 - 31), true },
        { "chunk ending in a trailer 1 byte too large", endingInTrailer (vstwWithStateSize (176 + 228, 228), 228 - 30), false },
        { "chunk ending in a trailer near 2^64", endingInTrailer (vstwWithStateSize (176 + 228, 228), ~std::uint64_t (0)), false },
        { "processor block ending in a trailer that fits", endingInTrailer (tagged ("VC2!", 228), 0), true },
        { "processor block ending in a trailer too large", endingInTrailer (tagged ("VC2!", 228), 1000), false },
        { "trailer tag with no room for its size", endingInTrailer (tagged ("VC2!", 23), 0), false },
    };

    for (auto& c : cases)
        EXPECT_EQ (vst2CompatibleStateIsInBounds (c.state.data(), c.state.size()), c.accepted) << c.what;

    // A null pointer with size 0 counts as an empty state. A null pointer with a nonzero size is
    // refused.
    EXPECT_TRUE (vst2CompatibleStateIsInBounds (nullptr, 0));
    EXPECT_FALSE (vst2CompatibleStateIsInBounds (nullptr, 16));
}
