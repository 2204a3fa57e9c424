/*
 * Runs the panel's update check against local servers. A different published version shows the
 * notice once, about a second after construction, and the same version keeps it hidden. A panel
 * destroyed before its delay makes no request, and one destroyed during a request must never
 * receive the answer.
 */
#include "unit/editor/PanelFixture.h"

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

namespace
{
// Builds the XML body a server publishes, with the version inside the 9R-270 element.
juce::MemoryBlock versionsPublishing (const char* version)
{
    const auto text = juce::String ("<versions><9R-270>") + version + "</9R-270></versions>";
    return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
}
} // namespace

TEST (UpdateNoticeOnThePanel, OneSecondAfterBuildingThePanelShowsAnotherPublishedVersion)
{
    LocalHttpServer server (versionsPublishing ("1.0.3"));
    Q9r270AudioProcessor processor;
    Q9RUI panel (&processor, server.address());
    // The notice is the last child the panel creates.
    auto& notice = dynamic_cast<juce::HyperlinkButton&> (*panel.getChildComponent (panel.getNumChildComponents() - 1));

    // Nothing is asked before the delay, whether or not the panel is shown.
    pumpMessagesFor (600);
    EXPECT_EQ (server.requestCount(), 0);

    ASSERT_TRUE (pumpMessagesUntil ([&notice]
                                    { return notice.isVisible(); },
                                    5000));
    EXPECT_EQ (notice.getButtonText(), "version 1.0.3 available");
    EXPECT_FALSE (panel.isTimerRunning (Q9RUI::updateCheckTimer));

    // Another 1.1 s, past a second delay, brings no second request: the check runs once and its
    // timer has stopped.
    pumpMessagesFor (1100);
    EXPECT_EQ (server.requestCount(), 1);
}

TEST (UpdateNoticeOnThePanel, ThisVersionPublishedKeepsTheNoticeHidden)
{
    LocalHttpServer server (versionsPublishing ("1.0.2"));
    Q9r270AudioProcessor processor;
    Q9RUI panel (&processor, server.address());
    auto& notice = *panel.getChildComponent (panel.getNumChildComponents() - 1);

    // checkForUpdate asks at once instead of waiting for the one-second timer.
    panel.checkForUpdate();
    ASSERT_TRUE (pumpMessagesUntil ([&server]
                                    { return server.requestCount() > 0; },
                                    2000));
    // Gives the answer time to be handled before checking that the notice stays hidden.
    pumpMessagesFor (300);
    EXPECT_FALSE (notice.isVisible());
}

TEST (UpdateNoticeOnThePanel, ClosingBeforeTheDelayMakesNoRequestAndClosingDuringOneIsSafe)
{
    LocalHttpServer server (versionsPublishing ("1.0.3"));
    LocalHttpServer silentServer ({}, true);
    Q9r270AudioProcessor processor;

    {
        Q9RUI panel (&processor, server.address());
        pumpMessagesFor (500);
    }

    {
        Q9RUI panel (&processor, silentServer.address());
        panel.checkForUpdate();
        ASSERT_TRUE (pumpMessagesUntil ([&silentServer]
                                        { return silentServer.requestCount() > 0; },
                                        2000));
    } // deleted while its request hangs: the answer must never reach it

    // This is long enough for the first panel's one-second delay to have passed had the panel
    // lived; the main server must still see no request.
    pumpMessagesFor (1200);
    EXPECT_EQ (server.requestCount(), 0);
}
