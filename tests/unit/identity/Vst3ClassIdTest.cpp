/*
 * Checks the VST 3 class ids derived from the VST2 unique id and the product name. These are the
 * 32 hex digits vst3ClassIdString builds and the two 16-byte orders the digits become. When the
 * test build links the wrapper, the bytes JUCE's wrapper derives are compared with
 * vst3ClassIdBytesForThisPlatform, and off Windows also with the plain layout.
 */
#include "identity/Vst3ClassId.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

using namespace Quorvik9R;

#if Q9R_TESTS_HAVE_VST3_WRAPPER
namespace juce
{
// The derivation JUCE's VST 3 wrapper runs when the module loads (compiled into the product library).
void getUUIDForVST2ID (bool forControllerUID, uint8 uuid[16]);
} // namespace juce
#endif

namespace
{
// One product class with its expected digit string and its bytes in each layout.
struct ClassIdCase
{
    Vst3Class vst3Class;
    const char* digits;
    Vst3ClassIdBytes comBytes;
    Vst3ClassIdBytes plainBytes;
};

// The plain bytes follow the digits in order. The Com bytes reverse the first four bytes, swap
// each of the next two byte pairs and keep the last eight as they are.
const ClassIdCase productClassIds[] {
    { Vst3Class::component,
      "5653545A72346B39722D323730000000",
      { 0x5A, 0x54, 0x53, 0x56, 0x34, 0x72, 0x39, 0x6B, 0x72, 0x2D, 0x32, 0x37, 0x30, 0x00, 0x00, 0x00 },
      { 0x56, 0x53, 0x54, 0x5A, 0x72, 0x34, 0x6B, 0x39, 0x72, 0x2D, 0x32, 0x37, 0x30, 0x00, 0x00, 0x00 } },
    { Vst3Class::editController,
      "5653455A72346B39722D323730000000",
      { 0x5A, 0x45, 0x53, 0x56, 0x34, 0x72, 0x39, 0x6B, 0x72, 0x2D, 0x32, 0x37, 0x30, 0x00, 0x00, 0x00 },
      { 0x56, 0x53, 0x45, 0x5A, 0x72, 0x34, 0x6B, 0x39, 0x72, 0x2D, 0x32, 0x37, 0x30, 0x00, 0x00, 0x00 } },
};
} // namespace

TEST (Vst3ClassId, ProductSettingsGiveTheDocumentedIdsInBothLayouts)
{
    for (auto& c : productClassIds)
    {
        const auto digits = vst3ClassIdString (c.vst3Class, JucePlugin_VSTUniqueID, JucePlugin_Name);
        EXPECT_EQ (digits, c.digits);
        EXPECT_EQ (vst3ClassIdBytesComLayout (digits), c.comBytes) << c.digits;
        EXPECT_EQ (vst3ClassIdBytesPlainLayout (digits), c.plainBytes) << c.digits;
    }
}

TEST (Vst3ClassId, ControllerDiffersFromComponentOnlyInTheLetterTOrE)
{
    auto component = vst3ClassIdBytesComLayout (vst3ClassIdString (Vst3Class::component, JucePlugin_VSTUniqueID, JucePlugin_Name));
    auto controller = vst3ClassIdBytesComLayout (vst3ClassIdString (Vst3Class::editController, JucePlugin_VSTUniqueID, JucePlugin_Name));

    // The two classes differ in plain byte 2. The Com layout reverses the first four bytes, which
    // moves that byte to position 1.
    for (size_t i = 0; i < component.size(); ++i)
        EXPECT_EQ (component[i] == controller[i], i != 1) << "byte " << i;

    EXPECT_EQ (controller[1], 'E');
}

TEST (Vst3ClassId, NameIsFoldedToLowerCaseAndCutAfterNineCharacters)
{
    // The digits are a three-byte prefix, the eight hex digits of the id, then the first nine name
    // characters. "AbZz09[@ QUORVIK" keeps "AbZz09[@ " and folds only the letters to lower case.
    // An empty name pads the nine bytes with zeros.
    EXPECT_EQ (vst3ClassIdString (Vst3Class::component, 0x01020304, "AbZz09[@ QUORVIK"),
               "565354" "01020304" "61627A7A30395B4020");
    EXPECT_EQ (vst3ClassIdString (Vst3Class::editController, 0xFFFFFFFF, ""),
               "565345" "FFFFFFFF" "000000000000000000");
}

TEST (Vst3ClassId, MalformedDigitsGiveZeroBytes)
{
    const Vst3ClassIdBytes zero {};

    // Strings of 0, 31 or 33 digits, and 32-character strings holding a non-hex letter or a space,
    // all give all-zero bytes in both layouts.
    for (auto* digits : { "", "5653545A72346B39722D32373000000", "5653545A72346B39722D3237300000000",
                          "5653545A72346B39722D32373000000G", "5653545A72346B39722D3237300000 0" })
    {
        EXPECT_EQ (vst3ClassIdBytesComLayout (digits), zero) << digits;
        EXPECT_EQ (vst3ClassIdBytesPlainLayout (digits), zero) << digits;
    }

    // Lower and upper case hex are both read. The plain layout keeps the digit order, so byte 7
    // comes from digits 14 and 15, "ef", which gives 0xEF.
    EXPECT_EQ (vst3ClassIdBytesPlainLayout ("0123456789abcdefABCDEF0123456789")[7], 0xEF);
}

#if Q9R_TESTS_HAVE_VST3_WRAPPER
TEST (Vst3ClassId, JucesWrapperDerivesTheSameBytesAsThisPlatformsLayout)
{
    for (auto& c : productClassIds)
    {
        Vst3ClassIdBytes fromWrapper {};
        // The flag selects the controller id, and the wrapper fills the 16 bytes in place.
        juce::getUUIDForVST2ID (c.vst3Class == Vst3Class::editController, fromWrapper.data());

        EXPECT_EQ (fromWrapper, vst3ClassIdBytesForThisPlatform (c.digits)) << c.digits;
       #if ! defined(_WIN32)
        EXPECT_EQ (fromWrapper, c.plainBytes) << c.digits;
       #endif
    }
}
#endif
