/*
 * Turns a parameter's host value into the text --list-parameters shows, chosen by the parameter's
 * kind.
 */
#include "ParameterValueText.h"
#include "ParameterKind.h"

#include <cmath>

namespace Quorvik9R::render
{

namespace
{
    // Rounds to the nearest of steps + 1 choices. With 2 steps, 0.74 gives (int) 1.98 = 1 and 0.76
    // gives 2.
    int choiceOf (float hostValue, int steps)
    {
        return (int) ((double) (hostValue * (float) steps) + 0.5);
    }

    juce::String describeCutoff (float hostValue)
    {
        // Logarithmic map: 0 gives about 20 Hz, 1 about 20 kHz and 0.5 about 632.5 Hz. From 1000
        // Hz up the text is in kHz with two decimals.
        const auto hz = std::pow (10.0, 3.0 * (double) hostValue + 1.3010299957);
        return hz >= 1000.0 ? juce::String (hz / 1000.0, 2) + " kHz" : juce::String (hz, 1) + " Hz";
    }

    juce::String describeSlope (float hostValue)
    {
        static constexpr int orders[] = { 1, 2, 3, 4, 6 };
        const auto choice = choiceOf (hostValue, 4);
        // A host value of 0.5 gives choice 2, order 3 and "18 dB/oct"; a choice outside 0 to 4
        // falls back to order 2.
        const auto order = (choice >= 0 && choice <= 4) ? orders[choice] : 2;
        return "order " + juce::String (order) + ", " + juce::String (order * 6) + " dB/oct";
    }
} // namespace

juce::String describeParameterValue (int parameterIndex, float hostValue)
{
    switch (kindOf (parameterIndex))
    {
        case ParameterKind::gain:
        {
            const auto decibels = hostValue * 48.0f - 24.0f;
            return decibels > -100.0f ? juce::String::formatted ("%+.2f dB", (double) decibels) : juce::String ("-inf dB");
        }
        case ParameterKind::onOff:
            // Bypass counts any non-zero value as on; the other switches turn on at 0.5.
            return parameterIndex == bypassParam ? (hostValue != 0.0f ? "on" : "off")
                                                 : (hostValue >= 0.5f ? "on" : "off");
        case ParameterKind::amount:
            return juce::String (hostValue * 100.0f, 1) + " %";
        case ParameterKind::highFrequency:
        {
            const auto choice = choiceOf (hostValue, 2);
            return choice == 1 ? "10 kHz" : (choice == 2 ? "16 kHz" : "6 kHz");
        }
        case ParameterKind::lowFrequency:
        {
            const auto choice = choiceOf (hostValue, 2);
            // Any choice other than 1 or 2 is labelled 690 nF.
            return "position " + juce::String (choice) + (choice == 1 ? " (470 nF)" : (choice == 2 ? " (220 nF)" : " (690 nF)"));
        }
        case ParameterKind::cutoff:
            return describeCutoff (hostValue);
        case ParameterKind::slope:
            return describeSlope (hostValue);
    }
    // Reached only for a value outside the listed kinds, and gives an empty text.
    return {};
}

} // namespace Quorvik9R::render
