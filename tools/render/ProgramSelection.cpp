/*
 * Turns a user's program argument into an index. A whole number is taken as an index and
 * range-checked; otherwise the name must match exactly. A match that differs only in case or
 * spacing is reported as a suggestion, never accepted.
 */
#include "ProgramSelection.h"
#include "NumberText.h"

namespace Quorvik9R::render
{

namespace
{
    /** Names differ from what people type mostly in case and blanks ("FILTER-  Automated" has two). */
    juce::String looseForm (const juce::String& name)
    {
        // "FILTER-  Automated" becomes "filter- automated": the text is lower-cased, split on
        // spaces and tabs, and the empty pieces from doubled blanks are dropped.
        auto words = juce::StringArray::fromTokens (name.toLowerCase(), " \t", {});
        words.removeEmptyStrings();
        return words.joinIntoString (" ");
    }
} // namespace

juce::Result findProgram (const juce::String& numberOrName, Q9r270AudioProcessor& processor, int& programIndex)
{
    const auto count = processor.getNumPrograms();

    // A number is tried first, so an argument that parses as an integer is never looked up as a
    // name.
    if (const auto number = parseInteger (numberOrName))
    {
        if (*number < 0 || *number >= count)
            return juce::Result::fail ("program number " + numberOrName.trim() + " is out of range (0 to "
                                       + juce::String (count - 1) + ")");
        programIndex = (int) *number;
        return juce::Result::ok();
    }

    for (int i = 0; i < count; ++i)
    {
        // This comparison is case-sensitive and character for character.
        if (processor.getProgramName (i) == numberOrName)
        {
            programIndex = i;
            return juce::Result::ok();
        }
    }

    // Only the first loose match is offered; it still fails, so a typo never picks a program
    // silently.
    for (int i = 0; i < count; ++i)
        if (looseForm (processor.getProgramName (i)) == looseForm (numberOrName))
            return juce::Result::fail ("unknown program '" + numberOrName + "'; did you mean '"
                                       + processor.getProgramName (i) + "' (number " + juce::String (i) + ")?");

    return juce::Result::fail ("unknown program '" + numberOrName + "' (see --list-programs)");
}

} // namespace Quorvik9R::render
