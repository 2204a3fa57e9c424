// Loads the VST2 DLL as a host does and checks the plug-in record, its answers to host queries,
// the VST3 class ID it reports for project migration, and the processing of the same stereo signal
// as the VST3 check, compared with the reference build's output.
//
//   vst2-module-check <module binary> <reference folder> [<output folder>]

#include "CheckList.h"
#include "ModuleLibrary.h"
#include "TestSession.h"
#include "Vst2Abi.h"

#include <cstring>

using namespace Quorvik9R::WindowsChecks;
using namespace Quorvik9R::WindowsChecks::Vst2;

namespace
{
intptr_t hostCallback (AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    // Tells the plug-in that the host speaks VST 2.4 by answering the version query with 2400;
    // every other host request gets 0.
    return opcode == audioMasterVersion ? 2400 : 0;
}

std::string askText (AEffect& effect, int32_t opcode)
{
    // The zeroed buffer keeps the result terminated, and empty, when the plug-in writes nothing.
    char text[256] {};
    effect.dispatcher (&effect, opcode, 0, 0, text, 0.0f);
    return text;
}

void checkRecord (CheckList& checks, const AEffect& effect)
{
    checks.expect (effect.magic == fourCC ("VstP"), "plug-in record magic 'VstP'");
    checks.expect (effect.uniqueID == fourCC ("Zr4k"), "unique ID 'Zr4k'");
    checks.expect (effect.version == 102, "version " + std::to_string (effect.version));
    checks.expect (effect.numParams == numParameters && effect.numPrograms == 11,
                   std::to_string (effect.numParams) + " parameters, " + std::to_string (effect.numPrograms) + " programs");
    checks.expect (effect.numInputs == 2 && effect.numOutputs == 2, "2 inputs, 2 outputs");
    const int32_t wanted = effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks | effFlagsNoSoundInStop;
    // The mask also covers the synth flag, so that bit must be clear while the wanted flags 1 | 16
    // | 32 | 512 = 561 must all be set. Bits outside the mask are ignored.
    checks.expect ((effect.flags & (wanted | effFlagsIsSynth)) == wanted,
                   "flags: editor, replacing, chunks, no sound in stop, not a synth (" + std::to_string (effect.flags) + ")");
    checks.expect (effect.initialDelay == 0, "initial delay 0");
}

void checkQueries (CheckList& checks, AEffect& effect)
{
    const auto name = askText (effect, effGetEffectName);
    const auto vendor = askText (effect, effGetVendorString);
    const auto product = askText (effect, effGetProductString);
    checks.expect (name == "9R-270", "effect name \"" + name + "\"");
    checks.expect (vendor == "Quorvik", "vendor \"" + vendor + "\"");
    checks.expect (product == "9R-270", "product \"" + product + "\"");

    const auto vendorVersion = effect.dispatcher (&effect, effGetVendorVersion, 0, 0, nullptr, 0.0f);
    checks.expect (vendorVersion == 102, "vendor version " + std::to_string (vendorVersion));
    checks.expect (effect.dispatcher (&effect, effGetPlugCategory, 0, 0, nullptr, 0.0f) == 1, "category 1 (effect)");
    checks.expect (effect.dispatcher (&effect, effGetVstVersion, 0, 0, nullptr, 0.0f) == 2400, "VST version 2400");

    char bypass[] = "bypass", midi[] = "receiveVstMidiEvent";
    // By the can-do convention 1 means yes and -1 means no, so the plug-in must give a definite
    // answer to both.
    checks.expect (effect.dispatcher (&effect, effCanDo, 0, 0, bypass, 0.0f) == 1
                       && effect.dispatcher (&effect, effCanDo, 0, 0, midi, 0.0f) == -1,
                   "can-do \"bypass\" 1, \"receiveVstMidiEvent\" -1");

    // A Windows build expects the COM-compatible layout, with its first three fields
    // little-endian; other builds expect the bytes in digit order.
    const auto expectedId = classIdBytes (componentClassDigits, isWindowsBuild);
    std::uint8_t id[16] {};
    // The vendor-specific call carries 'stCa' in index and 'FUID' in value. The plug-in must fill
    // the 16-byte buffer and return 1.
    const auto answer = effect.dispatcher (&effect, effVendorSpecific, fourCC ("stCa"), fourCC ("FUID"), id, 0.0f);
    checks.expect (answer == 1 && std::memcmp (id, expectedId.data(), 16) == 0,
                   "'stCa'/'FUID' answers the component class ID " + hexBytes (id, 16));
}

StereoSignal processTestSignal (CheckList& checks, AEffect& effect)
{
    // Sample rate and block size are set while the plug-in is still suspended. mainsChanged with 1
    // then resumes it before any processing, and the closing call with 0 suspends it again.
    effect.dispatcher (&effect, effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    effect.dispatcher (&effect, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
    effect.dispatcher (&effect, effMainsChanged, 0, 1, nullptr, 0.0f);

    // The settings are applied before the first block, so both blocks are processed with them.
    for (const auto& setting : testSettings)
        effect.setParameter (&effect, setting.index, setting.hostValue);

    StereoSignal input = makeTestSignal();
    StereoSignal output (input.size());
    for (int block = 0; block < numBlocks; ++block)
    {
        float* inputs[numChannels] = { channelBlock (input, 0, block), channelBlock (input, 1, block) };
        // Outputs go into the same channel-major layout as the input, so block 1 of the right
        // channel starts at sample 2 * 512 + 512 = 1536.
        float* outputs[numChannels] = { channelBlock (output, 0, block), channelBlock (output, 1, block) };
        effect.processReplacing (&effect, inputs, outputs, blockSize);
    }
    effect.dispatcher (&effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    return output;
}
} // namespace

int main (int argc, char** argv)
{
    // Exit code 2 marks a usage error, distinct from the 0 and 1 that finish returns.
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: %s <module binary> <reference folder>\n", argv[0]);
        return 2;
    }
    const std::string referenceFolder = argv[2];
    CheckList checks ("vst2");

    ModuleLibrary module (argv[1]);
    if (! checks.expect (module.isLoaded(), std::string ("module loaded: ") + argv[1]))
        return checks.finish();

    auto pluginMain = module.find<PluginMain> ("VSTPluginMain");
    auto* effect = pluginMain != nullptr ? pluginMain (hostCallback) : nullptr;
    if (! checks.expect (effect != nullptr, "VSTPluginMain returns a plug-in"))
        return checks.finish();

    checkRecord (checks, *effect);
    // The record is checked as VSTPluginMain returned it; the text queries and the processing
    // follow effOpen.
    effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
    checkQueries (checks, *effect);

    const StereoSignal output = processTestSignal (checks, *effect);
    if (argc > 3)
        writeFile (std::string (argv[3]) + "/vst2-output.f32", output.data(), output.size() * sizeof (float));
    // The reference is the reference build's VST3 output, so a pass means this VST2 module
    // processes the signal like that build, within float rounding.
    const auto difference = compareWithReference (output, referenceFolder + "/vst3-output.f32");
    char figures[96];
    std::snprintf (figures, sizeof (figures), "largest difference %.3g at peak %.3g", difference.largest, difference.peak);
    checks.expect (withinFloatRounding (difference),
                   std::string ("output matches the reference build within float rounding (") + figures + ")");

    void* chunk = nullptr;
    // effGetChunk returns the size and stores a pointer to the plug-in's data in chunk, and the
    // bytes are copied into state before effClose. A null pointer gives an empty copy, which fails
    // the check.
    const auto chunkSize = effect->dispatcher (effect, effGetChunk, 0, 0, &chunk, 0.0f);
    const auto* chunkBytes = static_cast<const std::uint8_t*> (chunk);
    const std::vector<std::uint8_t> state (chunkBytes, chunkBytes + (chunk != nullptr ? chunkSize : 0));
    checks.expect (! state.empty() && state == readFile (referenceFolder + "/vst3-state.bin"),
                   "chunk identical to the reference build's state block (" + std::to_string (state.size()) + " bytes)");

    // effClose runs before main returns; the module itself is unloaded afterwards, when module
    // goes out of scope.
    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
    return checks.finish();
}
