#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace Quorvik9R
{

/** Reads the maker's version document: an XML root of any name whose direct children are named
    after products and hold each product's current version as their text.
*/
struct VersionDocument
{
    /** The product's element name; matched without regard to case. */
    static constexpr const char* productElementName = "9R-270";

    /** A real version document holds a few dozen elements; anything beyond this is refused
        unread, which also keeps the recursive XML reader far from the end of its stack.
    */
    static constexpr int maximumElements = 1024;

    /** The text of the first direct child of the root named productElementName, exactly as
        published (not trimmed), or nothing when the text is not valid UTF-8, has too many
        elements, is not plain well-formed XML (isStrictlyWellFormedXml) or has no such child.

        Pure: safe to call on any thread.
    */
    static std::optional<juce::String> findPublishedVersion (const juce::String& documentText);
};

} // namespace Quorvik9R
