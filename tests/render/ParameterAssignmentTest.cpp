// The value syntaxes of "--set" and the host values they give; the errors go through the
// program in CommandLineTableTest.

#include "ParameterAssignment.h"

#include <gtest/gtest.h>

namespace Quorvik9R::render
{

namespace
{
    // One form of --set: the name and value as typed, and the parameter index and normalised host
    // value they must resolve to.
    struct AssignmentCase
    {
        const char* name;
        const char* value;
        int index;
        float hostValue;
    };
} // namespace

// The dB inverse worked through: +6 dB gives (6 + 24) / 48 = 0.625, and +8.64 dB gives 32.64 / 48
// = 0.68. Names match in any case and under several spellings. on and off match in any case and
// give 1 and 0.
TEST (ParameterAssignment, NamesKeysAndValueFormsGiveTheHostValue)
{
    // dB go through the inverse of d = v * 48 - 24, so the processor gets back exactly that level.
    const AssignmentCase cases[] = {
        { "Input gain", "+6dB", gainParam, 0.625f },
        { "gain", "-24 dB", gainParam, 0.0f },
        { "GAIN", "+24dB", gainParam, 1.0f },
        { "Output", "+8.64dB", outputParam, (float) (32.64 / 48.0) },
        { "Output level", "0.25", outputParam, 0.25f },
        { "Hi frequency", "1", hiFreqParam, 1.0f },
        { "LowBoost", "0.125", lowBoostParam, 0.125f },
        { "pol", "on", polParam, 1.0f },
        { "Polarity", "OFF", polParam, 0.0f },
        { "Bypass", "on", bypassParam, 1.0f },
        { "Lowpass slope", "1", lpSlopeParam, 1.0f },
        { "LP", "0.5", lpParam, 0.5f },
        { "HPOn", "1", hpOnParam, 1.0f },
        { "High filter on", "off", hpOnParam, 0.0f },
        { "Analog", "0", analogParam, 0.0f },
    };

    Q9r270AudioProcessor processor;
    for (const auto& c : cases)
    {
        // A new assignment for each case, so a failed resolve cannot show an earlier case's index.
        ParameterAssignment assignment;
        const auto result = resolveParameter ({ c.name, c.value }, processor, assignment);
        EXPECT_TRUE (result.wasOk()) << c.name << "=" << c.value << ": " << result.getErrorMessage();
        EXPECT_EQ (assignment.index, c.index) << c.name;
        // Exact float equality, so the dB conversion must round to the same float as the table
        // entry.
        EXPECT_EQ (assignment.hostValue, c.hostValue) << c.name << "=" << c.value;
    }
}

// Each parameter must be found both by its display name and by its lower-cased state key. An empty
// name must find nothing, which findParameter reports as -1.
TEST (ParameterAssignment, EveryDisplayNameAndStateKeyIsFound)
{
    Q9r270AudioProcessor processor;
    for (int i = 0; i < totalNumParams; ++i)
    {
        EXPECT_EQ (findParameter (processor.getParameterName (i), processor), i);
        EXPECT_EQ (findParameter (processor.getParameterKey (i).toLowerCase(), processor), i);
    }
    EXPECT_EQ (findParameter ("", processor), -1);
}

} // namespace Quorvik9R::render
