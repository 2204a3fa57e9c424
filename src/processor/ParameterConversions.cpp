/*
 * Converts host values to gains, switches, choices, cutoffs and filter orders, and back again.
 * Each is a free function with no shared state, and its float or double steps are fixed so stored
 * values always decode the same way.
 */
#include "processor/ParameterConversions.h"

#include <algorithm>
#include <cmath>

namespace Quorvik9R::conversions
{

double gainFromHostValue (float hostValue) noexcept
{
    const float decibels = hostValue * 48.0f - 24.0f;

    // Host value 0.5 gives d = 0, so powf (10, 0) = 1. Only host values below -76 / 48 (about
    // -1.583) fall to silence.
    if (decibels > -100.0f)
        return (double) std::pow (10.0f, decibels * 0.05f);

    return 0.0;
}

float hostValueFromGain (double gain) noexcept
{
    // Gain 1 gives 0 dB and so (0 + 24) / 48 = 0.5. A zero or negative gain gives about -1.583.
    const double decibels = gain > 0.0 ? std::max (20.0 * std::log10 (gain), -100.0) : -100.0;
    return (float) ((decibels + 24.0) / 48.0);
}

double exactGainForHostValue (float hostValue) noexcept
{
    return std::pow (10.0, ((double) hostValue * 48.0 - 24.0) / 20.0);
}

bool switchFromHostValue (float hostValue) noexcept
{
    return hostValue >= 0.5f;
}

bool bypassFromHostValue (float hostValue) noexcept
{
    return hostValue != 0.0f;
}

int choiceFromHostValue (float hostValue, int numSteps) noexcept
{
    // With numSteps 4, host value 0.3 gives 1.7 and choice 1. Host value 0.375 gives exactly 2.0,
    // so the tie goes up to choice 2.
    const double rounded = (double) (hostValue * (float) numSteps) + 0.5;

    // Converting a double beyond int's range is undefined behaviour; such host values are
    // nonsense anyway, so they land far outside every valid choice instead.
    constexpr double limit = 1.0e9;
    // The negated comparison also sends NaN to -limit.
    if (! (rounded > -limit))
        return (int) -limit;
    if (rounded > limit)
        return (int) limit;

    return (int) rounded;
}

float hostValueFromChoice (int choice, int numSteps) noexcept
{
    return (float) (choice * (1.0 / numSteps));
}

double cutoffFromPosition (double position) noexcept
{
    return std::pow (10.0, 3.0 * position + 1.3010299957);
}

int orderFromSlope (int slopeChoice) noexcept
{
    switch (slopeChoice)
    {
        case 0: return 1;
        case 1: return 2;
        case 2: return 3;
        case 3: return 4;
        case 4: return 6;
        default: return 2;
    }
}

} // namespace Quorvik9R::conversions
