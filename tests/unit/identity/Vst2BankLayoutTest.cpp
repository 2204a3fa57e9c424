#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace Vst2
{
#include "pluginterfaces/vst2.x/vstfxstore.h"
}

namespace
{
constexpr std::int32_t fourCC (const char (&code)[5])
{
    return (std::int32_t) (((std::uint32_t) code[0] << 24) | ((std::uint32_t) code[1] << 16) | ((std::uint32_t) code[2] << 8) | (std::uint32_t) code[3]);
}
} // namespace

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
    EXPECT_EQ (sizeof (fxBank::future), 128u);
    EXPECT_EQ (offsetof (fxBank, content.data.size), 156u);
    EXPECT_EQ (offsetof (fxBank, content.data.chunk), 160u);
    EXPECT_GE (sizeof (fxBank), 160u);

    using Vst2::fxProgram;
    EXPECT_EQ (offsetof (fxProgram, numParams), 24u);
    EXPECT_EQ (offsetof (fxProgram, prgName), 28u);
    EXPECT_EQ (offsetof (fxProgram, content.params), 56u);
    EXPECT_EQ (offsetof (fxProgram, content.data.chunk), 60u);
}

TEST (Vst2BankLayout, MagicNumbersSpellTheirCodes)
{
    EXPECT_EQ (Vst2::cMagic, fourCC ("CcnK"));
    EXPECT_EQ (Vst2::fMagic, fourCC ("FxCk"));
    EXPECT_EQ (Vst2::bankMagic, fourCC ("FxBk"));
    EXPECT_EQ (Vst2::chunkPresetMagic, fourCC ("FPCh"));
    EXPECT_EQ (Vst2::chunkBankMagic, fourCC ("FBCh"));
}
