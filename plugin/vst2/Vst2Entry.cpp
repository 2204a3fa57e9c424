/*  The VST 2 module's entry point.

    JUCE 7's VST 2 wrapper gives hosts the hexadecimal version code (65538 for 1.0.2) both in the
    plug-in record and as the vendor version. VST 2 hosts have always been shown this product's
    version as decimal digits (102), and they compare it when they reopen projects, so the entry
    point hands out JUCE's plug-in with those two answers changed and everything else untouched.
    JUCE's own entry point is compiled under another name (see plugin/CMakeLists.txt).
*/
#include "identity/Vst2Version.h"

// The renaming of JUCE's entry point applies to this whole target; this file defines the real one.
#undef VSTPluginMain

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <atomic>

extern "C" AEffect* juceVst2PluginMain (audioMasterCallback hostCallback);

namespace
{
// Every instance shares JUCE's one static dispatcher function.
std::atomic<AEffectDispatcherProc> juceDispatcher { nullptr };

t_fstPtrInt dispatchWithDecimalVersion (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    if (opcode == effGetVendorVersion)
        return Quorvik9R::vst2VersionNumber (JucePlugin_VersionCode);

    return juceDispatcher.load() (effect, opcode, index, value, ptr, opt);
}
} // namespace

#if defined(_WIN32)
 #define Q9R_VST2_EXPORT __declspec (dllexport)
#else
 #define Q9R_VST2_EXPORT __attribute__ ((visibility ("default")))
#endif

extern "C" Q9R_VST2_EXPORT AEffect* VSTPluginMain (audioMasterCallback hostCallback)
{
    auto* effect = juceVst2PluginMain (hostCallback);

    if (effect != nullptr)
    {
        juceDispatcher.store (effect->dispatcher);
        effect->dispatcher = dispatchWithDecimalVersion;
        effect->version = Quorvik9R::vst2VersionNumber (JucePlugin_VersionCode);
    }

    return effect;
}
