/*
 * Checks boostTaper and boostTaperInverse on points of a two-piece line (for example 0.8 maps to
 * 0.575). It also checks that an amount stored as float maps back to its knob position.
 */
#include "editor/BoostTaper.h"

#include <gtest/gtest.h>

using namespace Quorvik9R;

namespace
{
struct TaperPoint
{
    double knobPosition, boostAmount;
};

// The two straight pieces: 0.25 v up to v = 0.6, then 2.125 v - 1.125.
constexpr TaperPoint taperPoints[] = {
    {0.0, 0.0},
    {0.3, 0.075},
    {0.6, 0.15},
    {0.8, 0.575},
    {1.0, 1.0},
};
} // namespace

TEST (BoostTaper, MapsKnobPositionsToAmountsAndBack)
{
    for (const auto& point : taperPoints)
    {
        SCOPED_TRACE (point.knobPosition);
        EXPECT_NEAR (boostTaper (point.knobPosition), point.boostAmount, 1e-15);
        EXPECT_NEAR (boostTaperInverse (point.boostAmount), point.knobPosition, 1e-15);
    }
}

TEST (BoostTaper, WhatTheKnobWritesAsAFloatShowsTheSamePositionAgain)
{
    for (int step = 0; step <= 100; ++step)
    {
        const auto position = step / 100.0;
        // Narrowed to float as the knob writes it; the inverse must still land within 1e-6 of
        // every hundredth step.
        const auto written = (float)boostTaper (position);
        EXPECT_NEAR (boostTaperInverse (written), position, 1e-6) << position;
    }
}
