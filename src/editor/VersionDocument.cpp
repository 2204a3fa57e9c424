#include "editor/VersionDocument.h"
#include "editor/XmlElementCount.h"

#include <cstring>

namespace Quorvik9R
{

namespace
{
    /** True when "<?" appears anywhere but as the XML declaration at the very start. */
    bool hasProcessingInstructionAfterDeclaration (const juce::String& text)
    {
        const auto trimmed = text.trimStart();
        int searchFrom = 0;

        if (trimmed.startsWith ("<?xml"))
        {
            const int declarationEnd = trimmed.indexOf ("?>");

            if (declarationEnd < 0)
                return true;

            searchFrom = declarationEnd + 2;
        }

        return trimmed.indexOf (searchFrom, "<?") >= 0;
    }

    /** True when a hexadecimal character reference ("&#x...") is not 1 to 8 hex digits closed by
        ';'. JUCE's reader steps over whatever ends such a reference, even the end of the text. */
    bool hasMalformedHexReference (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        {
            if (p[0] != '&' || p[1] != '#' || (p[2] != 'x' && p[2] != 'X'))
                continue;

            int digits = 3;
            while (juce::CharacterFunctions::getHexDigitValue (p[digits]) >= 0)
                ++digits;

            if (digits == 3 || digits > 3 + 8 || p[digits] != ';')
                return true;
        }

        return false;
    }
}

std::optional<juce::String> VersionDocument::findPublishedVersion (const juce::String& documentText)
{
    // JUCE's XML reader trusts the UTF-8 it is given: a lead byte without its continuation bytes
    // makes it read past the end of the text. An answer that is not valid UTF-8 is no document.
    // Every byte is checked: the String's own byte count decodes the invalid sequences first and
    // can come out shorter than the text, leaving its end unchecked.
    const char* const bytes = documentText.toRawUTF8();
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) std::strlen (bytes)))
        return std::nullopt;

    // JUCE expands entities declared in a DTD recursively and without limit, so one
    // self-referencing entity would crash the reader; a version document needs no DTD.
    if (documentText.containsIgnoreCase ("<!DOCTYPE"))
        return std::nullopt;

    // JUCE's reader loops for ever on a processing instruction followed by text inside an
    // element; a version document has no use for one beyond its XML declaration.
    if (hasProcessingInstructionAfterDeclaration (documentText))
        return std::nullopt;

    // Nor does it stop at the end of the text inside a hexadecimal character reference.
    if (hasMalformedHexReference (documentText))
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
