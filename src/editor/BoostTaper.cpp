/*
 * Boost knob taper and inverse: slope 0.25 to position 0.6 (amount 0.15), slope 2.125 to 1,
 * identity outside 0..1.
 */
#include "editor/BoostTaper.h"

#include <algorithm>

namespace Quorvik9R
{

double boostTaper (double knobPosition) noexcept
{
    return std::min (knobPosition, std::max (2.125 * knobPosition - 1.125, 0.25 * knobPosition));
}

double boostTaperInverse (double boostAmount) noexcept
{
    return std::max (boostAmount, std::min (4.0 * boostAmount, (boostAmount + 1.125) / 2.125));
}

} // namespace Quorvik9R
