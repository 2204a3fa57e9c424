#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <optional>

#ifndef Q9R_UPDATE_HOST
#define Q9R_UPDATE_HOST "https://www.quorvik.com"
#endif

namespace Quorvik9R
{

/** Asks the maker's web host, once, which version of this product is current.

    The request runs on a thread of its own, so a slow or dead host never stalls the window; it
    gives up after timeoutMilliseconds and refuses an answer longer than maximumAnswerBytes. The
    outcome is reported exactly once, on the message thread. Deleting the checker cancels a
    request in flight, and its callback never runs afterwards.
*/
class UpdateChecker : private juce::Thread,
                      private juce::AsyncUpdater,
                      private juce::Timer
{
public:
    /** Receives, on the message thread, the published version text, or nothing when the host
        could not be reached in time or gave no usable answer.
    */
    using AnswerCallback = std::function<void (std::optional<juce::String> publishedVersion)>;

    static constexpr int timeoutMilliseconds = 5000;
    static constexpr int maximumAnswerBytes = 64 * 1024;

    /** The maker's host, as the build configured it (HTTPS unless the build says otherwise). */
    static juce::String defaultHost() { return Q9R_UPDATE_HOST; }

    /** The address of the version document on a host such as "https://www.quorvik.com". */
    static juce::URL versionDocumentAddress (const juce::String& host);

    UpdateChecker (juce::URL documentAddress, AnswerCallback onAnswer);
    ~UpdateChecker() override;

    /** Starts the request. Message thread only; a second call does nothing. */
    void start();

private:
    void run() override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    std::optional<juce::String> fetchDocumentText();
    void cancelRequest();

    const juce::URL address;
    const AnswerCallback onAnswer;
    bool started = false;

    juce::CriticalSection requestLock;
    juce::WebInputStream* activeRequest = nullptr; // guarded by requestLock
    bool cancelled = false;                        // guarded by requestLock
    std::optional<juce::String> answer;            // guarded by requestLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChecker)
};

} // namespace Quorvik9R
