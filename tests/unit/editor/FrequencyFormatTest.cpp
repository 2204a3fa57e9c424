/*
 * Tests the text formatFrequency gives for a cutoff: below 1 kHz whole hertz, truncated; from 1
 * kHz on, kilohertz with one decimal rounded half up; and a finite text for NaN, negative or
 * infinite input.
 */
#include "editor/FrequencyFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quorvik9R;

namespace
{
// Maps a knob position to a cutoff over three decades from 20 Hz. Since 10^1.30103 is 20, position
// 0 gives 20 Hz, 0.5 gives about 632.5 Hz (shown as 632 Hz) and 1 gives 20 kHz.
double cutoffAt (double position)
{
    return std::pow (10.0, 3.0 * position + 1.3010299957);
}

struct FrequencyText
{
    double frequencyHz;
    const char* text;
};
} // namespace

TEST (FormatFrequency, ReadOutsAtKnobPositions)
{
    EXPECT_EQ (formatFrequency (cutoffAt (0.0)), "20 Hz");
    EXPECT_EQ (formatFrequency (cutoffAt (0.5)), "632 Hz");
    EXPECT_EQ (formatFrequency (cutoffAt (0.6)), "1.3 kHz");
    EXPECT_EQ (formatFrequency (cutoffAt (0.9)), "10.0 kHz");
    EXPECT_EQ (formatFrequency (cutoffAt (1.0)), "20.0 kHz");
}

TEST (FormatFrequency, TruncatesHertzAndRoundsKilohertzHalfUp)
{
    const FrequencyText cases[] = {
        {0.0, "0 Hz"},
        {19.99, "19 Hz"},
        {999.999, "999 Hz"},
        {1000.0, "1.0 kHz"},
        {1049.0, "1.0 kHz"},
        {1250.0, "1.3 kHz"}, // exactly half a tenth: up, where printf would round to even
        {9960.0, "10.0 kHz"},
        {123456.0, "123.5 kHz"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (formatFrequency (c.frequencyHz), c.text) << c.frequencyHz;
}

TEST (FormatFrequency, PositionsFarOutsideTheRangeGiveAFiniteText)
{
    EXPECT_EQ (formatFrequency (std::numeric_limits<double>::quiet_NaN()), "0 Hz");
    EXPECT_EQ (formatFrequency (-5.0), "0 Hz");
    // Position 100 gives about 2e301 Hz, huge but still finite, and the text must still be a
    // kilohertz reading.
    EXPECT_TRUE (formatFrequency (cutoffAt (100.0)).endsWith (" kHz"));
    EXPECT_TRUE (formatFrequency (std::numeric_limits<double>::infinity()).endsWith (" kHz"));
}
