/*
 * Checks that removeJuceTrailer edits a saved state in place. On a bank whose size fields match
 * its chunk, it drops JUCE's empty private-data trailer, shrinks both size fields to match and
 * clears the bypass word. Non-empty private data, bare blocks, disagreeing sizes and short states
 * keep their bytes, apart from the bypass word in the matching bank that keeps non-empty private
 * data. The helpers build each state field by field, so written and expected differ only where
 * something should change.
 */
#include "identity/Vst3StateTrailer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Quorvik9R;

namespace
{
using Bytes = std::vector<char>;

// Appends the most significant byte first, the order the bank fields are stored in.
void appendBigEndian32 (Bytes& b, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back ((char) (v >> shift));
}

void appendText (Bytes& b, const std::string& text)
{
    b.insert (b.end(), text.begin(), text.end());
}

/** The bank layout written field by field: 'VstW', 8, 1, bypass, 'CcnK', size + 152, 'FBCh', 2,
    'Zr4k', 0x00010002, 0, 128 zero bytes, size, chunk; sizeField overrides the state size. */
Bytes envelope (const Bytes& chunk, std::uint32_t bypass = 0, std::int64_t sizeField = -1)
{
    // A sizeField of -1 takes the chunk's real size. Any other value is written into both size
    // fields, so they disagree with the chunk.
    const auto size = sizeField < 0 ? (std::uint32_t) chunk.size() : (std::uint32_t) sizeField;
    Bytes b;
    appendText (b, "VstW");
    appendBigEndian32 (b, 8);
    appendBigEndian32 (b, 1);
    appendBigEndian32 (b, bypass);
    appendText (b, "CcnK");
    // The bank's byte size counts everything after its own field: 152 header bytes plus the chunk.
    appendBigEndian32 (b, size + 152);
    appendText (b, "FBCh");
    appendBigEndian32 (b, 2);
    appendText (b, "Zr4k");
    appendBigEndian32 (b, 0x00010002);
    appendBigEndian32 (b, 0);
    b.insert (b.end(), 128, 0);
    appendBigEndian32 (b, size);
    b.insert (b.end(), chunk.begin(), chunk.end());
    return b;
}

/** JUCE's trailer: eight zero bytes, the private data, its size (little-endian 64 bits), the tag. */
Bytes withTrailer (Bytes block, const std::string& privateData = {})
{
    // Eight zero bytes, the private data, an 8-byte size and the 15-byte tag, so an empty trailer
    // adds 31 bytes.
    block.insert (block.end(), 8, 0);
    appendText (block, privateData);

    for (int i = 0; i < 8; ++i)
        block.push_back ((char) (privateData.size() >> (8 * i)));

    appendText (block, "JUCEPrivateData");
    return block;
}

Bytes processorBlock()
{
    Bytes b;
    appendText (b, "VC2!");
    // The explicit length of 4 keeps the embedded zero bytes, which would otherwise end the string
    // at the first byte.
    appendText (b, std::string ("\x05\0\0\0", 4));
    appendText (b, "<X/>x");
    b.push_back (0);
    return b;
}
} // namespace

TEST (Vst3StateTrailer, SavedStateHoldsExactlyTheProcessorBlockInTheDocumentedBank)
{
    const auto block = processorBlock();

    const struct
    {
        const char* name;
        Bytes written, expected;
    } cases[] {
        { "JUCE's empty trailer dropped, sizes fixed", envelope (withTrailer (block)), envelope (block) },
        { "bypass word cleared", envelope (withTrailer (block), 1), envelope (block) },
        { "a documented bank stays", envelope (block), envelope (block) },
        { "non-empty private data stays", envelope (withTrailer (block, "bypass"), 1), envelope (withTrailer (block, "bypass")) },
        { "a bare block stays", withTrailer (block), withTrailer (block) },
        { "a state size that disagrees stays", envelope (withTrailer (block), 1, 30), envelope (withTrailer (block), 1, 30) },
        { "a short state stays", Bytes { 'V', 's', 't', 'W' }, Bytes { 'V', 's', 't', 'W' } },
    };

    for (auto& c : cases)
    {
        // The state is copied because removeJuceTrailer changes its argument in place.
        auto state = c.written;
        removeJuceTrailer (state);
        EXPECT_EQ (state, c.expected) << c.name;
    }
}
