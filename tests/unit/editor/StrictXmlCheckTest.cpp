/*
 * Checks isStrictlyWellFormedXml against a table of named texts, each marked as accepted or
 * refused. The accepted texts have one root element, optionally with a declaration, comments and
 * whitespace around it, and may use attributes, the predefined entities, numeric references, CDATA
 * and valid UTF-8. The refused texts have no root or several roots, a DOCTYPE, processing
 * instructions, mismatched or truncated tags, unknown or malformed references, bad attributes or
 * invalid UTF-8. A null pointer is refused as well.
 */
#include "editor/StrictXmlCheck.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quorvik9R;

TEST (StrictXmlCheck, AcceptsPlainDocumentsAndRefusesEverythingElse)
{
    // One row of the table; the name is streamed into a failing expectation so the report shows
    // which text went wrong.
    struct Case
    {
        const char* name;
        std::string text;
        bool accepted;
    };

    // Tags are matched case-sensitively, so "</A>" does not close "<a>". A numeric reference with
    // too many digits is refused even when its value is small.
    const Case cases[] = {
        { "plain", "<v><9R-270>1.0.3</9R-270></v>", true },
        { "declaration, comments and whitespace around", " <?xml version=\"1.0\" encoding='UTF-8'?>\n<!-- list -->\n<v>\r\n\t<a/>\n</v>\n<!-- end -->\n", true },
        { "attributes, entities and references", "<v a=\"1 &amp; 2\" b='&#x33;'>&lt;&gt;&quot;&apos;&#51;&#x1F600;</v>", true },
        { "children, CDATA and comments in content", "<v>1.<b>0</b><![CDATA[.<3>]]><!-- x --><c x=\"y\" /></v>", true },
        { "empty root", "<v/>", true },

        { "empty text", "", false },
        { "text only", "404 page not found", false },
        { "two roots", "<a/><b/>", false },
        { "text after the root", "<v/>trailing", false },
        { "document type declaration", "<!DOCTYPE v [<!ENTITY a \"x\">]><v>&a;</v>", false },
        { "processing instruction in content", "<v>1<?p?>2</v>", false },
        { "second declaration", "<v>1.0<?xml version=\"1.0\"?>.2</v>", false },
        { "markup inside the declaration", "<?xml <v>?><v/>", false },
        { "unterminated declaration", "<?xml version=\"1.0\"", false },
        { "closing tag of another element", "<v><a>1</b></v>", false },
        { "closing tag in other case", "<v><a>1</A></v>", false },
        { "unclosed root", "<v><a>1</a>", false },
        { "truncated tag", "<v><9R-2", false },
        { "truncated closing tag", "<v></v", false },
        { "unknown entity", "<v>&nbsp;</v>", false },
        { "bare ampersand", "<v>1 & 2</v>", false },
        { "hexadecimal reference at the very end", "<v>&#x", false },
        { "reference without digits", "<v>&#x;</v>", false },
        { "reference not closed", "<v>&#x33</v>", false },
        { "reference too long", "<v>&#x0000000041;</v>", false },
        { "unterminated comment", "<v><!-- </v>", false },
        { "unterminated CDATA", "<v><![CDATA[ </v>", false },
        { "attribute without value", "<v a></v>", false },
        { "attribute without quotes", "<v a=1></v>", false },
        { "attributes without space between", "<v a=\"1\"b=\"2\"></v>", false },
        { "markup in an attribute value", "<v a=\"<\"></v>", false },
        { "unterminated attribute value", "<v a=\"1></v>", false },
        { "empty element name", "<v><>1</></v>", false },

        { "UTF-8 text and names", "<v><9R-270 n=\"\xc3\xa9\">\xe2\x9c\x93 \xf0\x9f\x8e\x9a</9R-270></v>", true },
        { "overlong encoded NUL (ends JUCE's strings early)", "<v><9R-270>1.0\xc0\x80</9R-270></v>", false },
        { "overlong three-byte form", "<v>\xe0\x80\xaf</v>", false },
        { "surrogate", "<v>\xed\xa0\x80</v>", false },
        { "beyond U+10FFFF", "<v>\xf4\x90\x80\x80</v>", false },
        { "lead byte without continuation", "<v>\xe2\x9c</v>", false },
        { "lead byte at the very end", "<v></v>\xf0", false },
        { "stray continuation byte", "<v>\x80</v>", false },
    };

    // The check takes a C string, so each text is passed through c_str. The empty-text case gives
    // a non-null empty string, which is refused for having no root.
    for (const auto& c : cases)
        EXPECT_EQ (isStrictlyWellFormedXml (c.text.c_str()), c.accepted) << c.name;

    // Null is tested apart from the table because a std::string cannot hold it.
    EXPECT_FALSE (isStrictlyWellFormedXml (nullptr));
}
