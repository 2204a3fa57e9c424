#include "editor/VersionDocument.h"
#include "editor/StrictXmlCheck.h"
#include "editor/XmlElementCount.h"

#include <cstring>

namespace Quorvik9R
{

std::optional<juce::String> VersionDocument::findPublishedVersion (const juce::String& documentText)
{
    // JUCE's XML reader trusts the UTF-8 it is given: a lead byte without its continuation bytes
    // makes it read past the end of the text. An answer that is not valid UTF-8 is no document.
    // Every byte is checked: the String's own byte count decodes the invalid sequences first and
    // can come out shorter than the text, leaving its end unchecked.
    const char* const bytes = documentText.toRawUTF8();
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) std::strlen (bytes)))
        return std::nullopt;

    if (xmlElementCountUpperBound (documentText) > maximumElements)
        return std::nullopt;

    // JUCE's reader expands entities declared in a DTD recursively and without limit (one
    // self-referencing entity crashes it), loops for ever on a processing instruction followed
    // by text, and reads past the end of a truncated character reference or tag. A version
    // document needs none of that: only plain, well-formed XML goes on to the reader.
    if (! isStrictlyWellFormedXml (bytes))
        return std::nullopt;

    const auto root = juce::XmlDocument::parse (documentText);

    if (root == nullptr)
        return std::nullopt;

    // Compared here rather than with getChildByName, which asserts on a case mismatch that
    // this document is allowed to have.
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase (productElementName))
            return child->getAllSubText();

    return std::nullopt;
}

} // namespace Quorvik9R
