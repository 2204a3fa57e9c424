#pragma once

namespace Quorvik9R
{

/** Maps a boost knob's position (0..1) to the boost amount it writes.

    The lower 60 % of the travel covers only the first 15 % of the amount, so small boosts can be
    set finely; the rest rises steeply to the full amount: min (v, max (2.125 v - 1.125, 0.25 v)).
*/
double boostTaper (double knobPosition) noexcept;

/** The inverse of boostTaper: the knob position that shows a stored boost amount.
    max (p, min (4 p, (p + 1.125) / 2.125)).
*/
double boostTaperInverse (double boostAmount) noexcept;

} // namespace Quorvik9R
