#pragma once

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace HostLoad
{

/** A minimal VST 2 host for one plug-in file: dlopen, VSTPluginMain, the dispatcher,
    processReplacing. It answers the host queries a VST 2 plug-in asks when it starts (version
    2400, sample rate, block size) and nothing more.
*/
class Vst2Plugin
{
public:
    /** Loads the file and creates one plug-in instance; nullptr with a reason when that fails. */
    static std::unique_ptr<Vst2Plugin> load (const std::string& path, std::string& error);

    ~Vst2Plugin();

    AEffect& effect() { return *aeffect; }

    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f);

    /** A string query (name, vendor, parameter or program name): what the plug-in wrote. */
    std::string queryString (int opcode, int index = 0);

    float getParameter (int index) { return aeffect->getParameter (aeffect, index); }
    void setParameter (int index, float value) { aeffect->setParameter (aeffect, index, value); }

    /** Sample rate, block size, then switched on, as hosts do before processing. */
    void resume (float sampleRate, int blockSize);

    /** Sets both main buses to the same arrangement; returns the plug-in's answer. */
    bool setSpeakerArrangement (int arrangementType, int numChannels);

    /** processReplacing over separate input and output channel arrays. */
    std::vector<std::vector<float>> process (const std::vector<std::vector<float>>& input);

    /** The state a host stores in a project (the whole-bank chunk). */
    std::vector<char> getChunk();
    void setChunk (const std::vector<char>& chunk);

private:
    Vst2Plugin (void* library, AEffect* effect);

    void* library = nullptr;
    AEffect* aeffect = nullptr;
};

} // namespace HostLoad
