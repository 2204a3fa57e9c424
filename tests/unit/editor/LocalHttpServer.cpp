/*
 * Serves one fixed HTTP response on loopback from its own thread. The constructor binds a free
 * port and starts the thread. run accepts one connection at a time and either answers it or, when
 * silent, holds it open without answering until the client leaves or shutdown is signalled. The
 * destructor closes the listener so the blocked accept returns and the thread can end.
 */
#include "unit/editor/LocalHttpServer.h"

namespace Quorvik9R::Testing
{

LocalHttpServer::LocalHttpServer (juce::MemoryBlock responseBody, bool neverAnswer)
    : juce::Thread ("local HTTP server"), body (std::move (responseBody)), silent (neverAnswer)
{
    // Port 0 lets the system choose the port; if binding fails, no thread starts and address()
    // returns empty.
    if (listener.createListener (0, "127.0.0.1"))
        startThread();
}

LocalHttpServer::~LocalHttpServer()
{
    signalThreadShouldExit();
    // Closing the listener wakes waitForNextConnection, which would otherwise keep the thread from
    // ever seeing the exit signal.
    listener.close();
    stopThread (5000);
}

juce::String LocalHttpServer::address() const
{
    if (!listener.isConnected())
        return {};

    return "http://127.0.0.1:" + juce::String (listener.getBoundPort());
}

void LocalHttpServer::run()
{
    while (!threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());

        if (client == nullptr)
            return;

        // The count is taken before the silent branch, so unanswered connections are counted too.
        ++requests;

        if (silent)
        {
            // Hold the connection open and say nothing until the client gives up.
            while (!threadShouldExit())
            {
                const auto ready = client->waitUntilReady (true, 50);
                char scratch[256];

                // A result of -1 is a socket error, and a readable socket that yields nothing
                // means the client hung up. The 50 ms wait keeps the exit check prompt.
                if (ready < 0 || (ready == 1 && client->read (scratch, sizeof (scratch), false) <= 0))
                    break;
            }

            continue;
        }

        answer (*client);
    }
}

void LocalHttpServer::answer (juce::StreamingSocket& client)
{
    // Read the request head; its content does not matter here.
    juce::String request;

    while (!request.contains ("\r\n\r\n") && client.waitUntilReady (true, 2000) == 1)
    {
        char buffer[1024];
        const auto numRead = client.read (buffer, sizeof (buffer), false);

        if (numRead <= 0)
            return;

        request += juce::String::fromUTF8 (buffer, numRead);
    }

    const auto head = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: " + juce::String (body.getSize()) + "\r\nConnection: close\r\n\r\n";

    client.write (head.toRawUTF8(), (int)head.getNumBytesAsUTF8());

    for (size_t sent = 0; sent < body.getSize();)
    {
        // Sends the body in pieces of at most 16384 bytes and gives up at the first failed write.
        const auto numWritten = client.write (static_cast<const char*> (body.getData()) + sent,
                                              (int)std::min<size_t> (body.getSize() - sent, 16384));

        if (numWritten <= 0)
            return;

        sent += (size_t)numWritten;
    }
}

} // namespace Quorvik9R::Testing
