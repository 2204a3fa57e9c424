/*
 * Hosts one VST 2 plug-in binary in-process for tests. load opens the library and calls its entry
 * point with a callback that answers only the version, sample rate and block size queries. It then
 * checks the returned effect and opens it. Later calls go through dispatch or the effect's
 * function pointers, resume sets rate and block size and switches the plug-in on, and the
 * destructor undoes the loading in reverse order.
 */
#include "Vst2Plugin.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstring>

namespace HostLoad
{

namespace
{
constexpr float hostSampleRate = 48000.0f;
constexpr int hostBlockSize = 512;

t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void*, float)
{
    switch (opcode)
    {
        case audioMasterVersion:
            return 2400;
        case audioMasterGetSampleRate:
            // Returned as an integer, so a fractional rate would be truncated; 48000 passes
            // through exactly.
            return (t_fstPtrInt) hostSampleRate;
        case audioMasterGetBlockSize:
            return hostBlockSize;
        // Every other request is answered with 0, so a plug-in asking anything beyond these three
        // gets no information.
        default:
            return 0;
    }
}

using EntryPoint = AEffect* (*) (audioMasterCallback);
} // namespace

std::unique_ptr<Vst2Plugin> Vst2Plugin::load (const std::string& path, std::string& error)
{
    // RTLD_NOW resolves every symbol at once, so an unresolved one fails here with a message
    // rather than mid-call. RTLD_LOCAL keeps the plug-in's symbols from being used to resolve
    // other libraries.
    auto* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        error = dlerror();
        return nullptr;
    }

    auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));
    auto* effect = entry != nullptr ? entry (hostCallback) : nullptr;

    // The magic number confirms that the returned structure is an effect before any other member
    // is read.
    if (effect == nullptr || effect->magic != 0x56737450 /* 'VstP' */)
    {
        error = entry == nullptr ? "no VSTPluginMain export" : "VSTPluginMain made no plug-in";
        // The library is closed on both failure paths, so a failed load leaves no open handle.
        dlclose (library);
        return nullptr;
    }

    std::unique_ptr<Vst2Plugin> plugin (new Vst2Plugin (library, effect));
    // effOpen is sent only after construction succeeded, so the destructor's effClose always has a
    // matching open.
    plugin->dispatch (effOpen);
    return plugin;
}

Vst2Plugin::Vst2Plugin (void* lib, AEffect* effect) : library (lib), aeffect (effect) {}

Vst2Plugin::~Vst2Plugin()
{
    // The plug-in is switched off, then closed, then unloaded, because its code must stay loaded
    // until effClose returns.
    dispatch (effMainsChanged, 0, 0);
    dispatch (effClose);
    dlclose (library);
}

t_fstPtrInt Vst2Plugin::dispatch (int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    return aeffect->dispatcher (aeffect, opcode, index, value, ptr, opt);
}

std::string Vst2Plugin::queryString (int opcode, int index)
{
    // Larger than any limit of the format, so an overlong answer shows as a wrong string.
    char text[512] = {};
    dispatch (opcode, index, 0, text);
    // Bounded by the buffer size minus one, so an answer with no terminator still yields a string.
    return std::string (text, strnlen (text, sizeof (text) - 1));
}

void Vst2Plugin::resume (float sampleRate, int blockSize)
{
    dispatch (effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
}

bool Vst2Plugin::setSpeakerArrangement (int arrangementType, int numChannels)
{
    // FST declares the speaker list as a flexible array: allocate it for the channel count.
    const auto bytes = sizeof (t_fstSpeakerArrangement) + (size_t) numChannels * sizeof (t_fstSpeakerProperties);
    // max_align_t storage keeps the structure aligned, and the extra element rounds the byte count
    // up.
    std::vector<std::max_align_t> inStorage (bytes / sizeof (std::max_align_t) + 1), outStorage (inStorage.size());
    auto* in = reinterpret_cast<t_fstSpeakerArrangement*> (inStorage.data());
    auto* out = reinterpret_cast<t_fstSpeakerArrangement*> (outStorage.data());

    for (auto* arrangement : { in, out })
    {
        arrangement->type = arrangementType;
        arrangement->numChannels = numChannels;

        for (int c = 0; c < numChannels; ++c)
            arrangement->speakers[c].type = numChannels == 1 ? kSpeakerM : (c == 0 ? kSpeakerL : kSpeakerR);
    }

    // The same arrangement goes in as the input through the value argument and as the output
    // through the pointer.
    return dispatch (effSetSpeakerArrangement, 0, (t_fstPtrInt) in, out) != 0;
}

std::vector<std::vector<float>> Vst2Plugin::process (const std::vector<std::vector<float>>& input)
{
    auto output = input;
    // A copy because processReplacing takes non-const input pointers.
    auto inputCopy = input;
    std::vector<float*> inPointers, outPointers;

    for (auto& channel : inputCopy)
        inPointers.push_back (channel.data());

    for (auto& channel : output)
    {
        // Zeroed so that any sample the plug-in does not write reads as silence.
        std::fill (channel.begin(), channel.end(), 0.0f);
        outPointers.push_back (channel.data());
    }

    // Every channel is taken to be as long as the first; with no channels the sample count is
    // zero.
    const auto numSamples = input.empty() ? 0 : (int) input.front().size();
    aeffect->processReplacing (aeffect, inPointers.data(), outPointers.data(), numSamples);
    return output;
}

std::vector<char> Vst2Plugin::getChunk()
{
    void* data = nullptr;
    // The plug-in keeps ownership of the buffer it points data at, so the bytes are copied out at
    // once.
    const auto size = dispatch (effGetChunk, 0, 0, &data);

    if (data == nullptr || size <= 0)
        return {};

    auto* bytes = static_cast<const char*> (data);
    return { bytes, bytes + size };
}

void Vst2Plugin::setChunk (const std::vector<char>& chunk)
{
    auto copy = chunk;
    // Copied so the plug-in receives a writable buffer.
    dispatch (effSetChunk, 0, (t_fstPtrInt) copy.size(), copy.data());
}

} // namespace HostLoad
