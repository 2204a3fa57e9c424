#pragma once

#include <array>
#include <cstdint>

/*  What every host must see of the product, written out from its documentation (never read from
    the product's code, which these tests do not link).
*/
namespace HostLoad
{

constexpr int numParameters = 17;
constexpr int numPrograms = 11;

struct ExpectedParameter
{
    const char* name;
    float reportedDefault; // what a host resets the parameter to
    float initialValue;    // host value of a freshly created instance
};

inline constexpr std::array<ExpectedParameter, numParameters> expectedParameters { {
    { "Input gain", 0.5f, 0.5f },
    { "Output level", 0.5f, 0.5f },
    { "Link", 1.0f, 1.0f },
    { "Hi boost", 0.0f, 0.0f },
    { "Hi frequency", 0.5f, 0.5f },
    { "Low boost", 0.0f, 0.0f },
    { "Low frequency", 0.5f, 0.5f },
    { "EQ on", 1.0f, 1.0f },
    { "Polarity", 0.0f, 0.0f },
    { "Analog", 1.0f, 1.0f },
    { "Lowpass frequency", 1.0f, 1.0f },
    { "Lowpass slope", 0.0f, 0.25f },
    { "Low filter on", 0.0f, 0.0f },
    { "Highpass frequency", 0.0f, 0.0f },
    { "Highpass slope", 0.0f, 0.25f },
    { "High filter on", 0.0f, 0.0f },
    { "Bypass", 0.0f, 0.0f },
} };

enum ParameterIndex
{
    gainParam = 0, outputParam, linkParam, hiBoostParam, hiFreqParam, lowBoostParam, lowFreqParam,
    eqParam, polParam, analogParam, lpParam, lpSlopeParam, lpOnParam, hpParam, hpSlopeParam,
    hpOnParam, bypassParam
};

inline constexpr std::array<const char*, numPrograms> expectedProgramNames {
    "Default",
    "BASS- Overdrive And Fat",
    "DRUMS- Beefy Drum Room",
    "DRUMS- Snare Overdrive",
    "DRUMS- Use me on every channel",
    "FILTER-  Automated LPF and HPF",
    "GUITAR- Overdrive",
    "KEYS- Tb 303 Overdrive",
    "MIX- Master Mix",
    "VOCALS- Overdriven Telephone",
    "VOCALS- Warm",
};

/** Program 5 switches both filters on at their steepest slope (choice 4 reads back as 1). */
constexpr int steepFiltersProgram = 5;

/** The saved state of a fresh instance: "VC2!", the text length, the one-line element, a zero. */
inline constexpr char initialStateText[] =
    "<OSK9R270SETTINGS Version=\"1.0.2\" Gain=\"0.5\" Output=\"0.5\" Link=\"1\" HiBoost=\"0\" HiFreq=\"0.5\""
    " LowBoost=\"0\" LowFreq=\"0.5\" Eq=\"1\" Pol=\"0\" Analog=\"1\" LP=\"1\" LPSlope=\"0.25\" LPOn=\"0\" HP=\"0\""
    " HPSlope=\"0.25\" HPOn=\"0\" Bypass=\"0\"/>";

constexpr const char* productName = "9R-270";
constexpr const char* manufacturerName = "Quorvik";
constexpr const char* versionString = "1.0.2";
constexpr std::uint32_t pluginCode = 0x5A72346B; // 'Zr4k'
constexpr std::uint32_t versionCode = 0x00010002;
constexpr int vst2Version = 102;
constexpr const char* lv2Uri = "https://quorvik.com/plugins/9R-270";

/** The VST 3 component class ID in the plain byte order of the Linux VST 3 SDK. */
inline constexpr std::array<std::uint8_t, 16> componentClassId { 0x56, 0x53, 0x54, 0x5A, 0x72, 0x34, 0x6B, 0x39,
                                                                  0x72, 0x2D, 0x32, 0x37, 0x30, 0x00, 0x00, 0x00 };
inline constexpr std::array<std::uint8_t, 16> controllerClassId { 0x56, 0x53, 0x45, 0x5A, 0x72, 0x34, 0x6B, 0x39,
                                                                   0x72, 0x2D, 0x32, 0x37, 0x30, 0x00, 0x00, 0x00 };

} // namespace HostLoad
