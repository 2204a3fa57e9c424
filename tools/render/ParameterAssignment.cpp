/*
 * Turns a --set request into a parameter index and a host value. findParameter matches the name,
 * and resolveParameter picks the value syntax by the parameter's kind. A dB suffix is taken only
 * for gains and on or off only for switches; anything else must be a plain number from 0 to 1.
 */
#include "ParameterAssignment.h"
#include "NumberText.h"
#include "ParameterKind.h"

namespace Quorvik9R::render
{

namespace
{
    constexpr double minimumGainDecibels = -24.0;
    constexpr double maximumGainDecibels = 24.0;

    juce::Result readDecibels (const juce::String& valueText, const juce::String& parameterName, float& hostValue)
    {
        // Dropping the two suffix characters leaves the number with any blanks, which parseNumber
        // trims, so "-3.5 dB" and "+6db" both read.
        const auto decibels = parseNumber (valueText.dropLastCharacters (2));
        if (! decibels.has_value())
            return juce::Result::fail ("value '" + valueText + "' for " + parameterName + " is not a number of dB");
        // Both ends are allowed: -24dB gives host value 0 and +24dB gives 1.
        if (*decibels < minimumGainDecibels || *decibels > maximumGainDecibels)
            return juce::Result::fail ("value '" + valueText + "' for " + parameterName + " is out of range (-24dB to +24dB)");

        // The inverse of the processor's d = v * 48 - 24, so "+6dB" is exactly 0.625.
        hostValue = (float) ((*decibels - minimumGainDecibels) / (maximumGainDecibels - minimumGainDecibels));
        return juce::Result::ok();
    }
} // namespace

int findParameter (const juce::String& name, Q9r270AudioProcessor& processor)
{
    // The first index whose display name or state key matches wins, whatever the case.
    for (int i = 0; i < totalNumParams; ++i)
        if (name.equalsIgnoreCase (processor.getParameterName (i)) || name.equalsIgnoreCase (processor.getParameterKey (i)))
            return i;
    return -1;
}

juce::Result resolveParameter (const ParameterRequest& request,
                               Q9r270AudioProcessor& processor,
                               ParameterAssignment& result)
{
    const auto index = findParameter (request.name, processor);
    if (index < 0)
        return juce::Result::fail ("unknown parameter '" + request.name + "' (see --list-parameters)");

    const auto& valueText = request.value;
    const auto kind = kindOf (index);
    // The index is stored before the value is checked, so after a failure result may hold the
    // index with an unchanged host value; callers go by the returned Result.
    result.index = index;

    // The suffix test comes first so that "6dB" given to a parameter that is not a gain gets its
    // own message rather than "not a number".
    if (valueText.endsWithIgnoreCase ("dB"))
    {
        if (kind != ParameterKind::gain)
            return juce::Result::fail ("parameter " + request.name + " takes no dB value, only 0 to 1");
        return readDecibels (valueText, request.name, result.hostValue);
    }

    // Words are taken only for switches; "on" given to any other kind falls through to the number
    // check and fails there.
    if (kind == ParameterKind::onOff && (valueText.equalsIgnoreCase ("on") || valueText.equalsIgnoreCase ("off")))
    {
        result.hostValue = valueText.equalsIgnoreCase ("on") ? 1.0f : 0.0f;
        return juce::Result::ok();
    }

    const auto number = parseNumber (valueText);
    if (! number.has_value())
        return juce::Result::fail ("value '" + valueText + "' for " + request.name + " is not a number");
    // Gains also take plain host values in this range; only for them does the message suggest dB.
    if (*number < 0.0 || *number > 1.0)
        return juce::Result::fail ("value '" + valueText + "' for " + request.name
                                   + " is out of range (host values are 0 to 1"
                                   + (kind == ParameterKind::gain ? "; or give dB, e.g. +6dB)" : ")"));

    result.hostValue = (float) *number;
    return juce::Result::ok();
}

} // namespace Quorvik9R::render
