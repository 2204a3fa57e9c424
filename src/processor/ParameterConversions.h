#pragma once

namespace Quorvik9R::conversions
{

/** Conversions between host values (0 .. 1 floats) and the decoded fields of ParameterSet.
    Their precision is part of the product: saved projects and automation must land on exactly
    the same gains, choices and filter orders in every build. Out-of-range host values are not
    clamped; they pass through the same arithmetic. */

/** -24 .. +24 dB: d = v * 48 - 24 in float, then powf (10, d * 0.05); 0 (silence) at d <= -100. */
double gainFromHostValue (float hostValue) noexcept;

/** Inverse of gainFromHostValue in double precision: (dB + 24) / 48, dB held at -100 below. */
float hostValueFromGain (double gain) noexcept;

/** The gain that hostValueFromGain maps back to exactly this host value, in double precision.
    gainFromHostValue's float arithmetic cannot reach every such gain (factory program gains, for
    one); restoring saved state uses this so a project saves again byte for byte as it was. */
double exactGainForHostValue (float hostValue) noexcept;

/** Ordinary switches are on from 0.5 up. */
bool switchFromHostValue (float hostValue) noexcept;

/** Bypass reacts to any non-zero host value, unlike the other switches. */
bool bypassFromHostValue (float hostValue) noexcept;

inline float hostValueFromSwitch (bool on) noexcept    { return on ? 1.0f : 0.0f; }

/** Choice from a grid of numSteps + 1 points (0, 1 / numSteps, .. 1), ties going up:
    (int) (v * numSteps + 0.5), the product in float, the sum in double, truncated toward zero. */
int choiceFromHostValue (float hostValue, int numSteps) noexcept;

/** choice / numSteps: the grid point the choice stands for (also for choices off the grid). */
float hostValueFromChoice (int choice, int numSteps) noexcept;

inline constexpr int frequencyChoiceSteps = 2;  ///< hiFreq, lowFreq: 0, 0.5, 1
inline constexpr int slopeChoiceSteps = 4;      ///< lpSlope, hpSlope: multiples of 0.25

/** Cutoff in Hz for a position: 10^(3 x + 1.3010299957), 20 Hz at 0, 20 kHz at 1. */
double cutoffFromPosition (double position) noexcept;

/** Filter order for a slope choice: 0..4 give 1, 2, 3, 4, 6; anything else gives 2. */
int orderFromSlope (int slopeChoice) noexcept;

} // namespace Quorvik9R::conversions
