#include "editor/VersionDocument.h"
#include "editor/StrictXmlCheck.h"
#include "editor/XmlElementCount.h"

namespace Quorvik9R
{

std::optional<juce::String> VersionDocument::findPublishedVersion (const juce::String& documentText)
{
    // JUCE's reader trusts the UTF-8 it is given (a lead byte without its continuation bytes
    // makes it read past the end of the text), expands entities declared in a DTD recursively and
    // without limit (one self-referencing entity crashes it), loops for ever on a processing
    // instruction followed by text, and reads past the end of a truncated character reference.
    // A version document needs none of that: only strict UTF-8, plain well-formed XML goes on.
    // Every byte is checked: the String's own byte count decodes invalid sequences first and can
    // come out shorter than the text.
    if (! isStrictlyWellFormedXml (documentText.toRawUTF8()))
        return std::nullopt;

    if (xmlElementCountUpperBound (documentText) > maximumElements)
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
