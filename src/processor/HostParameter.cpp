/*
 * Forwards every host call for one parameter to the processor by its index, so value, default and
 * text all come from the processor and nothing is cached here. The ID and name are taken from the
 * parameter table once, at construction.
 */
#include "processor/HostParameter.h"
#include "processor/ParameterTable.h"
#include "processor/Q9r270AudioProcessor.h"

namespace Quorvik9R
{

HostParameter::HostParameter (Q9r270AudioProcessor& owner, int indexInProcessor)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { parameterTable::stateKey (indexInProcessor) },
                                           parameterTable::displayName (indexInProcessor)),
      processor (owner),
      index (indexInProcessor)
{
}

float HostParameter::getValue() const
{
    return processor.getParameter (index);
}

void HostParameter::setValue (float newValue)
{
    processor.setParameter (index, newValue);
}

float HostParameter::getDefaultValue() const
{
    return processor.getParameterDefaultValue (index);
}

juce::String HostParameter::getText (float, int maximumStringLength) const
{
    // The text is cut to the host's length limit; a limit of 0 gives an empty string.
    return processor.getParameterText (index).substring (0, maximumStringLength);
}

float HostParameter::getValueForText (const juce::String& text) const
{
    // Reads the leading number of the text as the host value; text without a number gives 0.
    return text.getFloatValue();
}

} // namespace Quorvik9R
