// What every host program of the Windows checks does the same way: the product's identity as hosts
// see it, the settings and the stereo test signal of the processed blocks, and the sample files
// through which the Windows run is compared with the Linux build.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Quorvik9R::WindowsChecks
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 2;
constexpr int numChannels = 2;
constexpr int numParameters = 17;

/** The documented 32-digit class ID strings of the VST3 component and edit controller. */
constexpr const char* componentClassDigits = "5653545A72346B39722D323730000000";
constexpr const char* controllerClassDigits = "5653455A72346B39722D323730000000";

/** The component class ID as it lies in memory in a Windows (COM-compatible) build. */
constexpr std::array<std::uint8_t, 16> componentClassIdWindows { 0x5A, 0x54, 0x53, 0x56, 0x34, 0x72, 0x39, 0x6B,
                                                                 0x72, 0x2D, 0x32, 0x37, 0x30, 0x00, 0x00, 0x00 };

/** Turns 32 hex digits into the 16 bytes of a class ID: in the COM-compatible layout the first
    32-bit and the two 16-bit fields are little-endian; otherwise the bytes follow the digits. */
inline std::array<std::uint8_t, 16> classIdBytes (const char* digits, bool comCompatible)
{
    std::array<std::uint8_t, 16> bytes {};
    for (int i = 0; i < 16; ++i)
        bytes[(size_t) i] = (std::uint8_t) std::stoul (std::string (digits + 2 * i, 2), nullptr, 16);

    if (comCompatible)
    {
        std::swap (bytes[0], bytes[3]);
        std::swap (bytes[1], bytes[2]);
        std::swap (bytes[4], bytes[5]);
        std::swap (bytes[6], bytes[7]);
    }
    return bytes;
}

constexpr bool isWindowsBuild =
   #ifdef _WIN32
    true;
   #else
    false;
   #endif

/** Parameter index and host value: every tone section in circuit, polarity inverted, "Analog" off.
    With "Analog" on, tanh and pow, which the Windows C runtime rounds differently from glibc in
    the last bit for a few percent of arguments, feed the soft clipper and the transformer's flux
    integrator, and the builds drift apart beyond float rounding within a few hundred samples. */
struct ParameterSetting
{
    int index;
    float hostValue;
};

constexpr std::array<ParameterSetting, 16> testSettings { {
    { 0, 0.6f },   { 1, 0.45f }, { 3, 0.7f },  { 4, 0.5f },  { 5, 0.4f },  { 6, 1.0f },
    { 7, 1.0f },   { 8, 1.0f },  { 9, 0.0f },  { 10, 0.8f }, { 11, 0.5f }, { 12, 1.0f },
    { 13, 0.2f },  { 14, 0.25f }, { 15, 1.0f }, { 16, 0.0f },
} };

/** Channel-major samples: all blocks of the left channel, then all of the right. */
using StereoSignal = std::vector<float>;

inline StereoSignal makeTestSignal()
{
    constexpr double twoPi = 6.283185307179586;
    StereoSignal signal ((size_t) (numChannels * numBlocks * blockSize));
    const size_t length = (size_t) (numBlocks * blockSize);

    for (size_t n = 0; n < length; ++n)
    {
        const double t = (double) n / sampleRate;
        signal[n] = (float) (0.3 * std::sin (twoPi * 997.0 * t) + 0.1 * std::sin (twoPi * 60.0 * t));
        signal[length + n] = (float) (0.25 * std::sin (twoPi * 3001.0 * t));
    }
    return signal;
}

inline float* channelBlock (StereoSignal& signal, int channel, int block)
{
    return signal.data() + (size_t) (channel * numBlocks * blockSize + block * blockSize);
}

inline bool writeFile (const std::string& path, const void* data, size_t size)
{
    auto* file = std::fopen (path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite (data, 1, size, file) == size;
    return std::fclose (file) == 0 && written;
}

inline std::vector<std::uint8_t> readFile (const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (auto* file = std::fopen (path.c_str(), "rb"))
    {
        std::uint8_t buffer[4096];
        for (size_t got; (got = std::fread (buffer, 1, sizeof (buffer), file)) > 0;)
            bytes.insert (bytes.end(), buffer, buffer + got);
        std::fclose (file);
    }
    return bytes;
}

struct SignalDifference
{
    bool comparable = false;
    double largest = 0.0; // largest absolute sample difference
    double peak = 0.0;    // largest absolute sample of the reference
};

inline SignalDifference compareWithReference (const StereoSignal& output, const std::string& referencePath)
{
    SignalDifference result;
    const auto bytes = readFile (referencePath);
    if (bytes.size() != output.size() * sizeof (float))
        return result;

    result.comparable = true;
    for (size_t i = 0; i < output.size(); ++i)
    {
        float reference;
        std::copy_n (bytes.data() + i * sizeof (float), sizeof (float), reinterpret_cast<std::uint8_t*> (&reference));
        result.largest = std::max (result.largest, std::abs ((double) output[i] - (double) reference));
        result.peak = std::max (result.peak, std::abs ((double) reference));
    }
    return result;
}

/** Two builds of the same float code agree to a few units of float rounding, relative to the level. */
inline bool withinFloatRounding (const SignalDifference& difference)
{
    return difference.comparable && difference.peak > 0.0 && difference.largest <= 1.0e-5 * difference.peak;
}

inline std::string hexBytes (const std::uint8_t* bytes, size_t count)
{
    std::string text;
    char digits[4];
    for (size_t i = 0; i < count; ++i)
    {
        std::snprintf (digits, sizeof (digits), i + 1 < count ? "%02X " : "%02X", bytes[i]);
        text += digits;
    }
    return text;
}
} // namespace Quorvik9R::WindowsChecks
