/*
 * Counts, in one pass, each '<' not followed by '/', '!' or '?'; a '<' that ends the text counts
 * too.
 */
#include "editor/XmlElementCount.h"

namespace Quorvik9R
{

int xmlElementCountUpperBound (const juce::String& xmlText) noexcept
{
    int count = 0;

    for (auto p = xmlText.getCharPointer(); !p.isEmpty();)
    {
        if (p.getAndAdvance() != '<')
            continue;

        const auto next = *p;

        if (next != '/' && next != '!' && next != '?')
            ++count;
    }

    return count;
}

} // namespace Quorvik9R
