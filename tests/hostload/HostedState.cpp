/*
 * Reads and writes the host's saved state for a plug-in and finds the part the plug-in wrote
 * inside it. Under VST3 it parses the binary-wrapped XML that JUCE uses and base64-decodes the
 * text of the IComponent element. Under LV2 it searches the Turtle text for the state property and
 * decodes the quoted base64. withPluginState reverses this: it encodes replacement bytes into the
 * same place and leaves the rest of the host state untouched. Every lookup returns empty bytes
 * when the expected structure is absent.
 */
#include "HostedState.h"

namespace HostLoad
{

namespace
{
juce::MemoryBlock toMemory (const Bytes& bytes)
{
    return { bytes.data(), bytes.size() };
}

Bytes toBytes (const juce::MemoryBlock& block)
{
    auto* data = static_cast<const char*> (block.getData());
    return { data, data + block.getSize() };
}

// JUCE's LV2 wrapper keeps the processor block under this property, as base64 text.
constexpr const char* lv2StateKey = "StateString> \"";

struct Lv2StateText
{
    juce::String turtle;
    int start = -1, end = -1; // the base64 text between the quotes
};

Lv2StateText findLv2StateText (const Bytes& hostState)
{
    // The whole host state is read as UTF-8 text; start and end stay -1 if the key is absent.
    Lv2StateText found { juce::String::fromUTF8 (hostState.data(), (int) hostState.size()) };
    const auto key = found.turtle.indexOf (lv2StateKey);

    if (key >= 0)
    {
        // The key ends with the opening quote, so start is the first base64 character and end is
        // the next quote, or -1 if there is none.
        found.start = key + (int) strlen (lv2StateKey);
        found.end = found.turtle.indexOfChar (found.start, '"');
    }

    return found;
}
} // namespace

Bytes hostState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return toBytes (block);
}

void restoreHostState (juce::AudioPluginInstance& plugin, const Bytes& state)
{
    plugin.setStateInformation (state.data(), (int) state.size());
}

Bytes pluginStateInside (HostedFormat format, const Bytes& state)
{
    juce::MemoryBlock inner;

    if (format == HostedFormat::vst3)
    {
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (state.data(), (int) state.size()))
            if (auto* component = xml->getChildByName ("IComponent"))
                inner.fromBase64Encoding (component->getAllSubText());
    }
    else
    {
        auto text = findLv2StateText (state);

        // end > start also rejects an empty value and a missing closing quote.
        if (text.end > text.start)
            inner.fromBase64Encoding (text.turtle.substring (text.start, text.end));
    }

    return toBytes (inner);
}

Bytes processorBlockOf (HostedFormat format, const Bytes& state)
{
    auto inner = pluginStateInside (format, state);

    if (format == HostedFormat::lv2)
        return inner;

    constexpr size_t envelopeSize = 176;
    // The chunk starts at byte 176, and its length is read from the four bytes just before it.
    const auto size = readBigEndian32 (inner, envelopeSize - 4);

    // Rejects a stream shorter than the envelope, or a length that runs past the end. Writing it
    // as a subtraction avoids overflow in envelopeSize + size. For example, 200 bytes holding a
    // length of 30 gives 24 < 30, so the result is empty.
    if (inner.size() < envelopeSize || inner.size() - envelopeSize < size)
        return {};

    return { inner.begin() + envelopeSize, inner.begin() + (long) (envelopeSize + size) };
}

Bytes withPluginState (HostedFormat format, const Bytes& state, const Bytes& pluginState)
{
    const auto encoded = toMemory (pluginState).toBase64Encoding();

    if (format == HostedFormat::vst3)
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (state.data(), (int) state.size());

        if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
            return {};

        auto* component = xml->getChildByName ("IComponent");
        // Only the element's children are replaced with the new base64 text; the rest of the XML
        // is re-encoded as it was.
        component->deleteAllChildElements();
        component->addTextElement (encoded);

        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
        return toBytes (block);
    }

    auto text = findLv2StateText (state);

    if (text.end <= text.start)
        return {};

    // Only the quoted base64 is swapped, so the surrounding Turtle is kept byte for byte.
    const auto turtle = text.turtle.replaceSection (text.start, text.end - text.start, encoded);
    return { turtle.toRawUTF8(), turtle.toRawUTF8() + turtle.getNumBytesAsUTF8() };
}

} // namespace HostLoad
