#pragma once

#include <cmath>

namespace Quorvik9R
{

/** Linear amplitude factor 10^(dB / 20), rounded to the float that the framework's peak and shelf
    designs take. */
inline float gainFactorFromDecibels (double decibels) noexcept
{
    return (float) std::pow (10.0, decibels / 20.0);
}

} // namespace Quorvik9R
