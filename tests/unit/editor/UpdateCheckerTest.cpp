/*
 * Runs UpdateChecker against a LocalHttpServer on this machine and checks both what it reports and
 * how UpdateNotice phrases the report. Each check builds a checker with the document address for
 * the server's host and a callback, starts it, and then pumps the message loop until the callback
 * has run. The cases cover served documents of several shapes, a closed port, a server that never
 * answers, deleting the checker during a request, and where the document address points.
 */
#include "editor/UpdateChecker.h"
#include "editor/UpdateNotice.h"
#include "unit/editor/LocalHttpServer.h"
#include "unit/editor/MessagePump.h"

#include <gtest/gtest.h>

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

namespace
{
// Copies the text's UTF-8 bytes without the terminating NUL, for use as the body the server
// answers with.
juce::MemoryBlock bytesOf (const juce::String& text)
{
    return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
}

// Wraps any mix of product elements in a declaration and a versions root.
juce::MemoryBlock versionsDocument (const juce::String& productElements)
{
    return bytesOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>" + productElements + "</versions>\n");
}

/** Runs one check against a host and waits for its single report. */
struct CheckResult
{
    int reports = 0;
    std::optional<juce::String> published;
};

// The wait lasts up to three times the checker's timeout, so a check that runs into its own
// timeout still reports within it. The checker lives only inside this function, so it is destroyed
// before the result is returned.
CheckResult checkAgainst (const juce::String& host)
{
    CheckResult result;
    UpdateChecker checker (UpdateChecker::versionDocumentAddress (host),
                           [&result] (std::optional<juce::String> published)
                           {
                               ++result.reports;
                               result.published = std::move (published);
                           });
    checker.start();
    pumpMessagesUntil ([&result]
                       { return result.reports > 0; },
                       3 * UpdateChecker::timeoutMilliseconds);

    // Anything reported twice would show up here.
    pumpMessagesFor (20);
    return result;
}

struct ServedCase
{
    const char* name;
    juce::MemoryBlock body;
    std::optional<juce::String> noticeText; // nothing: the notice stays hidden
};
} // namespace

TEST (UpdateChecker, NoticeFollowsWhatTheHostPublishes)
{
    // 5000 copies of the 16-byte comment append 80,000 bytes after a newer product element. The
    // expected result is still no notice.
    juce::MemoryBlock oversized = versionsDocument ("<9R-270>1.0.3</9R-270>");
    oversized.append (juce::String::repeatedString ("<!-- padding -->", 5000).toRawUTF8(), 5000 * 16);

    // An equal value (1.0.2) hides the notice. Any other value, whether newer, older, padded with
    // spaces or empty, is shown exactly as published. The tag is matched regardless of case, only
    // a direct child of the root counts, and when there are two elements the first one decides.
    const ServedCase cases[] = {
        {"same version", versionsDocument ("<9R-270>1.0.2</9R-270>"), std::nullopt},
        {"newer", versionsDocument ("<9R-270>1.0.3</9R-270>"), "version 1.0.3 available"},
        {"older", versionsDocument ("<9R-270>1.0.1</9R-270>"), "version 1.0.1 available"},
        {"spaces kept", versionsDocument ("<9R-270> 1.0.2 </9R-270>"), "version  1.0.2  available"},
        {"empty element", versionsDocument ("<9R-270></9R-270>"), "version  available"},
        {"other case", versionsDocument ("<9r-270>1.0.2</9r-270><Other>2</Other>"), std::nullopt},
        {"other case, newer", versionsDocument ("<9r-270>2.0.0</9r-270>"), "version 2.0.0 available"},
        {"two elements", versionsDocument ("<9R-270>1.0.7</9R-270><9R-270>1.0.2</9R-270>"), "version 1.0.7 available"},
        {"nested too deep", versionsDocument ("<all><9R-270>1.0.3</9R-270></all>"), std::nullopt},
        {"garbage", bytesOf ("\x7f"
                             "ELF binary garbage <<<>>>"),
         std::nullopt},
        {"deeply nested", bytesOf (juce::String::repeatedString ("<a>", 20000)), std::nullopt},
        {"oversized", oversized, std::nullopt},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh server per case lets requestCount confirm that each check makes exactly one
        // request.
        LocalHttpServer server (c.body);
        ASSERT_TRUE (server.address().isNotEmpty());

        const auto result = checkAgainst (server.address());
        EXPECT_EQ (result.reports, 1);
        EXPECT_EQ (UpdateNotice::textFor (result.published), c.noticeText);
        EXPECT_EQ (server.requestCount(), 1);
    }
}

TEST (UpdateChecker, UnreachableHostReportsNothingPublished)
{
    // The server goes out of scope at the closing brace, so the address it had is left with
    // nothing serving it.
    juce::String closedPortHost;
    {
        LocalHttpServer server ({});
        closedPortHost = server.address();
    }

    const auto result = checkAgainst (closedPortHost);
    EXPECT_EQ (result.reports, 1);
    EXPECT_EQ (result.published, std::nullopt);
}

TEST (UpdateChecker, SilentHostTimesOutWhileTheMessageThreadKeepsRunning)
{
    // An empty body and a second argument of true; the test expects this request to hang until the
    // checker times out and then report nothing published.
    LocalHttpServer server ({}, true);

    int reports = 0, messagesWhileWaiting = 0;
    UpdateChecker checker (UpdateChecker::versionDocumentAddress (server.address()),
                           [&reports] (std::optional<juce::String> published)
                           {
                               ++reports;
                               EXPECT_EQ (published, std::nullopt);
                           });
    checker.start();

    // The message thread goes on delivering while the request hangs.
    struct Ticker : juce::Timer
    {
        int& ticks;
        explicit Ticker (int& t)
            : ticks (t) { startTimer (10); }
        void timerCallback() override { ++ticks; }
    } ticker (messagesWhileWaiting);

    EXPECT_TRUE (pumpMessagesUntil ([&reports]
                                    { return reports > 0; },
                                    3 * UpdateChecker::timeoutMilliseconds));
    EXPECT_EQ (reports, 1);
    // More than 100 ticks of a 10 ms timer means the message thread kept running for over a second
    // of the wait, rather than being held by the request.
    EXPECT_GT (messagesWhileWaiting, 100);
}

TEST (UpdateChecker, DeletingTheCheckerDuringARequestCancelsItWithoutReporting)
{
    LocalHttpServer server ({}, true);
    int reports = 0;

    {
        UpdateChecker checker (UpdateChecker::versionDocumentAddress (server.address()),
                               [&reports] (std::optional<juce::String>)
                               { ++reports; });
        checker.start();
        // Waits until the server has seen the request, so the checker is destroyed while the
        // request is in flight rather than before it starts.
        pumpMessagesUntil ([&server]
                           { return server.requestCount() > 0; },
                           2000);
        ASSERT_EQ (server.requestCount(), 1);
    }

    // Gives any report left queued by the cancelled request time to be delivered, so a count of
    // zero means none was sent.
    pumpMessagesFor (100);
    EXPECT_EQ (reports, 0);
}

TEST (UpdateChecker, FindsTheDocumentAtTheRootOfTheHost)
{
    // toString (false) leaves out URL parameters; the document name is appended at the root path
    // of the host.
    EXPECT_EQ (UpdateChecker::versionDocumentAddress ("https://www.quorvik.com/").toString (false),
               "https://www.quorvik.com/versions.xml");
}
