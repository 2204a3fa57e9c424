#pragma once

namespace Quorvik9R
{

/** True when the NUL-terminated text is strict UTF-8 (no overlong forms, no surrogates) and a
    plain, well-formed XML document: an optional XML
    declaration, then one root element with attributes, text, child elements, comments and CDATA
    sections, closing tags matching their opening tags, and only the five named entities and
    decimal or hexadecimal character references. Anything else (a document type declaration,
    processing instructions, a truncated or malformed document) is refused.

    JUCE's XML reader misbehaves on some malformed input it meets on its error paths (it loops for
    ever, or reads past the end of the text), so text from the network is checked with this
    before the reader sees it. Names are taken as runs of letters, digits, '_', ':', '.', '-' and
    any non-ASCII character, so that a product name such as "9R-270" can be an element name. */
bool isStrictlyWellFormedXml (const char* text);

} // namespace Quorvik9R
