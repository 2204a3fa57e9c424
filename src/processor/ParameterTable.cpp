/*
 * A single static table, in the order of the Parameters enum, holds each parameter's display name,
 * state key and reported default. The three lookups share one bounds check, so any index outside 0
 * .. totalNumParams - 1 gets nullptr or 0.
 */
#include "processor/ParameterTable.h"
#include "processor/ParameterConversions.h"
#include "processor/Parameters.h"

#include <array>
#include <cstddef>

namespace Quorvik9R::parameterTable
{

namespace
{
    // One row per parameter, found only by its position in the table, so the rows must stay in
    // enum order.
    struct Entry
    {
        const char* displayName;
        const char* stateKey;
        float reportedDefault;
    };

    // The gains' default is computed the same way a gain is read back, which gives exactly 0.5.
    const std::array<Entry, totalNumParams>& entries() noexcept
    {
        // The table is built on the first call as a function-local static, whose initialisation
        // C++ makes thread-safe. Both frequency choices report 0.5, the middle of their 0, 0.5, 1
        // grid, which choiceFromHostValue reads as choice 1.
        static const std::array<Entry, totalNumParams> table {{
            { "Input gain",         "Gain",     conversions::hostValueFromGain (1.0) },
            { "Output level",       "Output",   conversions::hostValueFromGain (1.0) },
            { "Link",               "Link",     1.0f },
            { "Hi boost",           "HiBoost",  0.0f },
            { "Hi frequency",       "HiFreq",   0.5f },
            { "Low boost",          "LowBoost", 0.0f },
            { "Low frequency",      "LowFreq",  0.5f },
            { "EQ on",              "Eq",       1.0f },
            { "Polarity",           "Pol",      0.0f },
            { "Analog",             "Analog",   1.0f },
            { "Lowpass frequency",  "LP",       1.0f },
            { "Lowpass slope",      "LPSlope",  0.0f },
            { "Low filter on",      "LPOn",     0.0f },
            { "Highpass frequency", "HP",       0.0f },
            { "Highpass slope",     "HPSlope",  0.0f },
            { "High filter on",     "HPOn",     0.0f },
            { "Bypass",             "Bypass",   0.0f },
        }};
        return table;
    }

    const Entry* find (int parameterIndex) noexcept
    {
        // Negative and too-large indices both stop here, so entries() is never indexed out of
        // range.
        if (parameterIndex < 0 || parameterIndex >= totalNumParams)
            return nullptr;

        return &entries()[(std::size_t) parameterIndex];
    }
} // namespace

const char* displayName (int parameterIndex) noexcept
{
    const auto* entry = find (parameterIndex);
    return entry != nullptr ? entry->displayName : nullptr;
}

const char* stateKey (int parameterIndex) noexcept
{
    const auto* entry = find (parameterIndex);
    return entry != nullptr ? entry->stateKey : nullptr;
}

float reportedDefault (int parameterIndex) noexcept
{
    const auto* entry = find (parameterIndex);
    return entry != nullptr ? entry->reportedDefault : 0.0f;
}

} // namespace Quorvik9R::parameterTable
