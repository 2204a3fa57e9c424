/*
 * Checks the VST2 fxBank and fxProgram structs from the SDK header against the byte offsets of the
 * bank format, and checks that the magic constants equal their four-character codes. The header is
 * included inside namespace Vst2 so that its names stay apart from the test's own.
 */
#include "unit/identity/FourCharCode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace Vst2
{
#include "pluginterfaces/vst2.x/vstfxstore.h"
}

// JUCE's VST 3 wrapper writes the first 160 bytes of an fxBank and reads the chunk at its end.
TEST (Vst2BankLayout, FieldsSitAtTheOffsetsOfTheBankFormat)
{
    using Vst2::fxBank;
    EXPECT_EQ (offsetof (fxBank, chunkMagic), 0u);
    EXPECT_EQ (offsetof (fxBank, byteSize), 4u);
    EXPECT_EQ (offsetof (fxBank, fxMagic), 8u);
    EXPECT_EQ (offsetof (fxBank, version), 12u);
    EXPECT_EQ (offsetof (fxBank, fxID), 16u);
    EXPECT_EQ (offsetof (fxBank, fxVersion), 20u);
    EXPECT_EQ (offsetof (fxBank, numPrograms), 24u);
    EXPECT_EQ (offsetof (fxBank, future), 28u);
    // The 128-byte reserve runs from offset 28 to 156, where the chunk size sits, so the chunk
    // bytes begin at 160.
    EXPECT_EQ (sizeof (fxBank::future), 128u);
    EXPECT_EQ (offsetof (fxBank, content.data.size), 156u);
    EXPECT_EQ (offsetof (fxBank, content.data.chunk), 160u);
    EXPECT_GE (sizeof (fxBank), 160u);

    using Vst2::fxProgram;
    EXPECT_EQ (offsetof (fxProgram, numParams), 24u);
    EXPECT_EQ (offsetof (fxProgram, prgName), 28u);
    // prgName fills the bytes from 28 up to 56. The parameter list starts there, while the chunk
    // form first stores a 4-byte size, so its bytes begin at 60.
    EXPECT_EQ (offsetof (fxProgram, content.params), 56u);
    EXPECT_EQ (offsetof (fxProgram, content.data.chunk), 60u);
}

TEST (Vst2BankLayout, MagicNumbersSpellTheirCodes)
{
    // The casts compare each SDK constant as an unsigned 32-bit number, the same type fourCharCode
    // returns.
    EXPECT_EQ ((std::uint32_t) Vst2::cMagic, fourCharCode ("CcnK"));
    EXPECT_EQ ((std::uint32_t) Vst2::fMagic, fourCharCode ("FxCk"));
    EXPECT_EQ ((std::uint32_t) Vst2::bankMagic, fourCharCode ("FxBk"));
    EXPECT_EQ ((std::uint32_t) Vst2::chunkPresetMagic, fourCharCode ("FPCh"));
    EXPECT_EQ ((std::uint32_t) Vst2::chunkBankMagic, fourCharCode ("FBCh"));
}
