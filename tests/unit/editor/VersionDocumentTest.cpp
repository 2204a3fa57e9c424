/*
 * Tests VersionDocument::findPublishedVersion, which returns the text of the first direct child of
 * the root whose name matches the product element regardless of case, or nothing. A table covers
 * ordinary documents and texts that must be refused: non-XML, nested products, DOCTYPE entities,
 * processing instructions and malformed references, several of which upset JUCE's own XML reader.
 * Further tests cover deep nesting on a thread with a small stack, the element limit,
 * xmlElementCountUpperBound, and text that is not valid UTF-8.
 */
#include "editor/VersionDocument.h"
#include "editor/XmlElementCount.h"

#include <gtest/gtest.h>

using namespace Quorvik9R;

namespace
{
// One table row; published holds the expected text, or nothing where the document must be refused.
struct DocumentCase
{
    const char* name;
    juce::String document;
    std::optional<juce::String> published;
};

// Gives depth opening tags followed by as many closing ones; for example, depth 2 gives
// "<a><a></a></a>".
juce::String nestedElements (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}
} // namespace

TEST (VersionDocument, FindsTheFirstDirectProductChildAndKeepsItsTextAsPublished)
{
    // The published text is the element's whole text content with entities decoded and child
    // elements' text joined in, so "1.<b>0</b>.5" gives "1.0.5". Leading and trailing spaces are
    // kept. An empty element gives an empty string, not nothing. A root that is itself the product
    // element does not count, because only its children are searched.
    const DocumentCase cases[] = {
        {"plain", "<versions><9R-270>1.0.3</9R-270></versions>", "1.0.3"},
        {"any root name, other products first", "<x><7A-100>2.0</7A-100><9R-270>1.0.2</9R-270></x>", "1.0.2"},
        {"spaces kept", "<v><9R-270> 1.0.2 </9R-270></v>", " 1.0.2 "},
        {"empty element", "<v><9R-270></9R-270></v>", ""},
        {"tag in other case", "<v><9r-270>1.0.4</9r-270></v>", "1.0.4"},
        {"two elements: the first decides", "<v><9R-270>1.1</9R-270><9R-270>1.2</9R-270></v>", "1.1"},
        {"text split by a child", "<v><9R-270>1.<b>0</b>.5</9R-270></v>", "1.0.5"},
        {"entities decoded", "<v><9R-270>1&amp;2</9R-270></v>", "1&2"},
        {"attributes ignored", "<v><9R-270 version=\"9\">1.0.3</9R-270></v>", "1.0.3"},
        {"nested deeper than a direct child", "<v><products><9R-270>1.0.3</9R-270></products></v>", std::nullopt},
        {"root itself is the product", "<9R-270>1.0.3</9R-270>", std::nullopt},
        {"no product element", "<v><other>1.0</other></v>", std::nullopt},
        {"empty text", "", std::nullopt},
        {"not XML", "404 page not found <html", std::nullopt},
        {"binary garbage", juce::String::fromUTF8 ("\x01\xff<<\x02>>&&;"), std::nullopt},
        {"self-referencing entity (JUCE's reader recurses until it crashes)", "<!DOCTYPE v [<!ENTITY a \"x&a;\">]><v><9R-270>&a;</9R-270></v>", std::nullopt},
        {"XML declaration first", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<v><9R-270>1.0.3</9R-270></v>", "1.0.3"},
        {"processing instruction before text (JUCE's reader loops for ever)", "<v><9R-270>1<?p?>2</9R-270></v>", std::nullopt},
        {"second declaration inside an element", "<v>1.0<?xml version=\"1.0\"?>.2</v>", std::nullopt},
        {"unterminated declaration", "<?xml version=\"1.0\"<v><9R-270>1.0.3</9R-270></v>", std::nullopt},
        {"hexadecimal reference", "<v><9R-270>1.0.&#x33;</9R-270></v>", "1.0.3"},
        {"hexadecimal reference at the very end (JUCE's reader steps past the text)", "<v><9R-270>1.0.&#x", std::nullopt},
        {"hexadecimal reference without digits", "<v><9R-270>1.0.&#x;</9R-270></v>", std::nullopt},
        {"hexadecimal reference not closed", "<v><9R-270>1.0.&#x33</9R-270></v>", std::nullopt},
        {"entity expansion bomb", "<!DOCTYPE v [<!ENTITY a \"xxxxxxxxxx\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><v><9R-270>&b;</9R-270></v>", std::nullopt},
    };

    // The name is streamed into a failing expectation so the report shows which row failed.
    for (const auto& c : cases)
        EXPECT_EQ (VersionDocument::findPublishedVersion (c.document), c.published) << c.name;
}

TEST (VersionDocument, RefusesDeepNestingWithoutDescendingIntoIt)
{
    // 21845 levels fit in the 64 KiB an answer may have; JUCE's recursive reader needs more than
    // the 1 MB stack that threads get by default on Windows for that many.
    struct SmallStackThread : juce::Thread
    {
        std::optional<juce::String> result = juce::String ("not run");
        // The second argument sets the thread's stack to 1 MB, so the same limit applies wherever
        // the test runs.
        SmallStackThread() : juce::Thread ("small stack", 1024 * 1024) {}
        // The opening tags alone take 21845 × 3 = 65535 bytes, one byte short of 64 KiB.
        void run() override { result = VersionDocument::findPublishedVersion (nestedElements (21845)); }
    } thread;

    // result starts as "not run", so the later check for nothing passes only if run finished and
    // findPublishedVersion refused the text. stopThread waits up to 10 s for that.
    thread.startThread();
    ASSERT_TRUE (thread.stopThread (10000));
    EXPECT_EQ (thread.result, std::nullopt);
}

TEST (VersionDocument, AcceptsAsManyElementsAsItsLimit)
{
    // maximumElements - 2 fillers, plus the root and the product element, come to exactly
    // maximumElements. One more empty <other/> goes one over, and the whole document is refused
    // even though the product element is present.
    auto products = juce::String::repeatedString ("<other>1</other>", VersionDocument::maximumElements - 2);
    const auto atLimit = "<v>" + products + "<9R-270>1.0.3</9R-270></v>";
    EXPECT_EQ (VersionDocument::findPublishedVersion (atLimit), juce::String ("1.0.3"));

    const auto overLimit = "<v>" + products + "<other/><9R-270>1.0.3</9R-270></v>";
    EXPECT_EQ (VersionDocument::findPublishedVersion (overLimit), std::nullopt);
}

TEST (XmlElementCount, CountsEveryPossibleElementStartButNoClosingTagsOrDeclarations)
{
    EXPECT_EQ (xmlElementCountUpperBound (""), 0);
    // The declaration and the comment count as nothing, so <a> and <b/> give 2.
    EXPECT_EQ (xmlElementCountUpperBound ("<?xml version=\"1.0\"?><!-- c --><a><b/></a>"), 2);
    // The "<b>" inside the quoted value and the "< c" with a space are both counted beside <a>,
    // giving 3.
    EXPECT_EQ (xmlElementCountUpperBound ("<a x=\"<b>\">< c></a>"), 3); // errs high, never low
    // Only the 500 opening tags count; the 500 closing tags do not.
    EXPECT_EQ (xmlElementCountUpperBound (nestedElements (500)), 500);
}

TEST (VersionDocument, RefusesTextThatIsNotValidUtf8)
{
    const auto fromBytes = [] (const juce::MemoryBlock& bytes)
    { return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize()); };

    // A well-formed document whose product text carries a stray lead byte.
    juce::MemoryBlock strayLeadByte;
    strayLeadByte.loadFromHexString ("3c763e3c39522d3237303e312e302e33ff3c2f39522d3237303e3c2f763e");
    EXPECT_EQ (VersionDocument::findPublishedVersion (fromBytes (strayLeadByte)), std::nullopt);

    // The answer that made the reader run past the end of its text.
    juce::MemoryBlock overRead;
    overRead.loadFromHexString ("3c763a657273696f6e733e3c39522d3237303e312e302e32303c392f295232373e3c2f7665ef7273696f6e733e");
    EXPECT_EQ (VersionDocument::findPublishedVersion (fromBytes (overRead)), std::nullopt);

    // Invalid sequences early on made the String's own byte count come out short, so the check
    // stopped before the stray bytes near the end, where the reader then ran past the text.
    juce::MemoryBlock shortCount;
    shortCount.loadFromHexString ("3c763e3c67726f75703e3c39522d3237303e312e302e333c2f39522d3237303e3c2f67726f7503701919191919f01919191919192e302e333c2f39522d323cffffffffffffffffffffffffffffffffffffffffffffffffffffff2f386b2d3237303e3c2f756f3e");
    // All three byte sequences must come back as nothing, not as part of a version.
    EXPECT_EQ (VersionDocument::findPublishedVersion (fromBytes (shortCount)), std::nullopt);

    // Valid multi-byte text is still read as published.
    EXPECT_EQ (VersionDocument::findPublishedVersion (juce::String (juce::CharPointer_UTF8 ("<v><9R-270>1.0.3 \xc3\xa9</9R-270></v>"))),
               juce::String (juce::CharPointer_UTF8 ("1.0.3 \xc3\xa9")));
}
