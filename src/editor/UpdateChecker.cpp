/*
 * Fetches the version document once on a worker thread while a message-thread timer bounds how
 * long it may take. start arms the timer and launches run, which reads the body through
 * fetchDocumentText, extracts the version with VersionDocument, stores it in answer under
 * requestLock and triggers an async update; handleAsyncUpdate then hands answer to the callback on
 * the message thread. The timer and the destructor both call cancelRequest, which sets cancelled
 * and cancels whatever stream activeRequest points at, so the fetch comes back empty.
 */
#include "editor/UpdateChecker.h"
#include "editor/VersionDocument.h"

namespace Quorvik9R
{

juce::URL UpdateChecker::versionDocumentAddress (const juce::String& host)
{
    return juce::URL (host.trimCharactersAtEnd ("/") + "/versions.xml");
}

UpdateChecker::UpdateChecker (juce::URL documentAddress, AnswerCallback callback)
    : juce::Thread ("9R-270 update check"),
      address (std::move (documentAddress)),
      onAnswer (std::move (callback))
{
}

UpdateChecker::~UpdateChecker()
{
    stopTimer();
    cancelRequest();

    // A cancelled request returns within about a second (curl's poll interval).
    stopThread (2 * timeoutMilliseconds);
    // Withdraws an update the worker triggered before it was joined, so the callback cannot run
    // after deletion.
    cancelPendingUpdate();
}

void UpdateChecker::start()
{
    if (started)
        return;

    started = true;
    startTimer (timeoutMilliseconds);
    startThread();
}

void UpdateChecker::timerCallback()
{
    stopTimer();
    cancelRequest();
}

void UpdateChecker::cancelRequest()
{
    const juce::ScopedLock lock (requestLock);
    cancelled = true;

    if (activeRequest != nullptr)
        activeRequest->cancel();
}

void UpdateChecker::run()
{
    std::optional<juce::String> published;

    try
    {
        if (const auto text = fetchDocumentText())
            published = VersionDocument::findPublishedVersion (*text);
    }
    catch (...)
    {
        published.reset();
    }

    {
        const juce::ScopedLock lock (requestLock);
        answer = std::move (published);
    }

    // When the checker is being deleted, its destructor withdraws this before it returns.
    triggerAsyncUpdate();
}

void UpdateChecker::handleAsyncUpdate()
{
    stopTimer();

    std::optional<juce::String> published;
    {
        const juce::ScopedLock lock (requestLock);
        published = answer;
    }

    if (onAnswer != nullptr)
        onAnswer (std::move (published));
}

std::optional<juce::String> UpdateChecker::fetchDocumentText()
{
    juce::WebInputStream request (address, false);
    request.withConnectionTimeout (timeoutMilliseconds);

    {
        const juce::ScopedLock lock (requestLock);

        // Checking under the lock that also registers the stream means an earlier cancel is seen
        // here, and a later one reaches the stream through activeRequest.
        if (cancelled)
            return std::nullopt;

        activeRequest = &request;
    }

    // Clears activeRequest before the stream goes out of scope, on every return path.
    const juce::ScopeGuard forgetRequest{[this]
                                         {
                                             const juce::ScopedLock lock (requestLock);
                                             activeRequest = nullptr;
                                         }};

    if (!request.connect (nullptr))
        return std::nullopt;

    // An error page is not a version document, even when it happens to be XML.
    if (const auto status = request.getStatusCode(); status < 200 || status > 299)
        return std::nullopt;

    juce::MemoryOutputStream body;
    char buffer[4096];

    while (!threadShouldExit())
    {
        const auto numRead = request.read (buffer, (int)sizeof (buffer));

        if (numRead <= 0)
            break;

        // With the 64 KiB limit, sixteen full 4096-byte reads reach exactly 65536 and pass; one
        // more byte refuses the whole answer.
        if (body.getDataSize() + (size_t)numRead > (size_t)maximumAnswerBytes)
            return std::nullopt;

        body.write (buffer, (size_t)numRead);
    }

    {
        const juce::ScopedLock lock (requestLock);

        // A timeout during reading discards whatever was read, even a complete body.
        if (cancelled)
            return std::nullopt;
    }

    // Decodes UTF-8 or UTF-16 with their byte-order marks, as reading a text stream does.
    return body.toString();
}

} // namespace Quorvik9R
