#pragma once

#include <cstdint>

namespace Quorvik9R
{

/** Every parameter in decoded form: linear gains, choice indices, switches and normalised
    positions. A plain value copied whole; the factory programs are records of this type and
    LiveParameters::snapshot() hands one to whoever needs a consistent view. */
struct ParameterSet
{
    double inputGain = 1.0;     ///< linear factor, -24 dB .. +24 dB from the host range
    double outputGain = 1.0;    ///< linear factor, same range
    bool link = true;           ///< stored and reported only; the editor couples the gains
    double hiBoost = 0.0;       ///< 0 .. 1
    std::int32_t hiFreq = 1;    ///< 0, 1, 2: 6, 10, 16 kHz
    double lowBoost = 0.0;      ///< 0 .. 1
    std::int32_t lowFreq = 1;   ///< 0, 1, 2: one capacitor each
    bool eqOn = true;
    bool polarity = false;
    bool analog = true;
    double lpFreq = 1.0;        ///< cutoff position 0 .. 1 (20 Hz .. 20 kHz)
    std::int32_t lpSlope = 1;   ///< 0 .. 4: orders 1, 2, 3, 4, 6
    bool lpOn = false;
    double hpFreq = 0.0;        ///< cutoff position 0 .. 1
    std::int32_t hpSlope = 1;   ///< 0 .. 4: orders 1, 2, 3, 4, 6
    bool hpOn = false;
    bool bypass = false;
    double driveScale = 7.65;   ///< internal level of the analog stages; no parameter changes it

    bool operator== (const ParameterSet&) const = default;
};

} // namespace Quorvik9R
