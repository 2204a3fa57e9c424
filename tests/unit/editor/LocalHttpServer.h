#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace Quorvik9R::Testing
{

/** A one-thread HTTP server on 127.0.0.1 that answers every request with one fixed body (or, when
    silent, accepts connections and never answers). Lets tests drive network code without
    leaving the machine. */
class LocalHttpServer : private juce::Thread
{
public:
    explicit LocalHttpServer (juce::MemoryBlock body, bool silent = false);
    ~LocalHttpServer() override;

    /** Base address such as "http://127.0.0.1:40123", or empty if no port could be bound. */
    juce::String address() const;

    /** How many requests have arrived. */
    int requestCount() const noexcept { return requests.load(); }

private:
    void run() override;
    void answer (juce::StreamingSocket&);

    juce::StreamingSocket listener;
    const juce::MemoryBlock body;
    const bool silent;
    std::atomic<int> requests{0};
};

} // namespace Quorvik9R::Testing
