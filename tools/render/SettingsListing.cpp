/*
 * Builds aligned plain-text tables of the processor's factory programs and parameters, padding
 * each column to a fixed width so rows line up in monospaced output.
 */
#include "SettingsListing.h"
#include "NumberText.h"
#include "ParameterValueText.h"

namespace Quorvik9R::render
{

juce::String listPrograms (Q9r270AudioProcessor& processor)
{
    juce::String text;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        text << juce::String (i).paddedLeft (' ', 2) << "  \"" << processor.getProgramName (i) << "\"\n";
    return text;
}

juce::String listParameters (Q9r270AudioProcessor& processor)
{
    juce::String text;
    // Header widths 20, 10 and 16 must match the row padding below, or the columns drift apart.
    text << " #  " << juce::String ("Name").paddedRight (' ', 20) << juce::String ("Key").paddedRight (' ', 10)
         << juce::String ("Value").paddedRight (' ', 16) << "Meaning\n";

    for (int i = 0; i < processor.getNumParameters(); ++i)
    {
        // Read once so the number and its meaning describe the same value.
        const auto value = processor.getParameter (i);
        text << juce::String (i).paddedLeft (' ', 2) << "  " << processor.getParameterName (i).paddedRight (' ', 20)
             << processor.getParameterKey (i).paddedRight (' ', 10) << shortestText (value).paddedRight (' ', 16)
             << describeParameterValue (i, value) << "\n";
    }
    return text;
}

} // namespace Quorvik9R::render
