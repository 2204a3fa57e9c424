// Loads the VST3 module as a host does and checks what the host sees: the factory and its two
// classes, the component connected to its controller, the seventeen parameters, the processing of
// a stereo signal, and the saved state in its VST2 bank envelope.
//
//   vst3-module-check <module binary> <output folder> [<reference folder>]
//
// The processed samples and the processor's state block are written to the output folder; with a
// reference folder (the same program's output on the Linux build) they are compared with it.

#include "CheckList.h"
#include "ModuleLibrary.h"
#include "TestSession.h"
#include "Vst3HostObjects.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/memorystream.h"

#include <cstddef>
#include <cstring>

using namespace Quorvik9R::WindowsChecks;
using namespace Steinberg;

namespace
{
// Display names expected for parameter ids 0 to numParameters - 1, in that order. checkParameters
// compares each listed title with the entry at the same index.
const char* const parameterNames[numParameters] = {
    "Input gain", "Output level", "Link", "Hi boost", "Hi frequency", "Low boost", "Low frequency", "EQ on",
    "Polarity", "Analog", "Lowpass frequency", "Lowpass slope", "Low filter on", "Highpass frequency",
    "Highpass slope", "High filter on", "Bypass",
};

// Turns zero-terminated TChar text into a byte string for messages and comparisons. ASCII units
// are kept and every unit from 128 up becomes '?', so a non-ASCII title never equals an expected
// ASCII name.
std::string narrow (const Vst::TChar* text)
{
    std::string result;
    for (; *text != 0; ++text)
        result.push_back (*text < 128 ? (char) *text : '?');
    return result;
}

// Returns the interface with one added reference, which the caller must release. Returns null when
// the object is null or does not offer the interface.
template <typename Interface>
Interface* queryFrom (FUnknown* object)
{
    void* found = nullptr;
    if (object == nullptr || object->queryInterface (Interface::iid, &found) != kResultOk)
        return nullptr;
    return static_cast<Interface*> (found);
}

// Reads four bytes, most significant first; for example, bytes 00 00 00 08 give 8. The caller must
// make sure offset + 3 is inside the vector.
uint32 bigEndianAt (const std::vector<uint8>& bytes, size_t offset)
{
    return (uint32) bytes[offset] << 24 | (uint32) bytes[offset + 1] << 16 | (uint32) bytes[offset + 2] << 8
         | (uint32) bytes[offset + 3];
}

// Reads the same four bytes least significant first, as the processor's own block stores its
// numbers; for example, 08 00 00 00 gives 8.
uint32 littleEndianAt (const std::vector<uint8>& bytes, size_t offset)
{
    return (uint32) bytes[offset + 3] << 24 | (uint32) bytes[offset + 2] << 16 | (uint32) bytes[offset + 1] << 8
         | (uint32) bytes[offset];
}

// Copies everything written to the stream, whatever its current seek position.
std::vector<uint8> streamBytes (MemoryStream& stream)
{
    const auto* data = reinterpret_cast<const uint8*> (stream.getData());
    return std::vector<uint8> (data, data + stream.getSize());
}

// Checks the factory's own information, then uses IPluginFactory2 to check the two classes in a
// fixed order. Index 0 must be the audio effect and index 1 the controller, and both must share
// the name, vendor, version and sub-category.
void checkFactory (CheckList& checks, IPluginFactory& factory, const std::array<uint8, 16>& componentId,
                   const std::array<uint8, 16>& controllerId)
{
    PFactoryInfo info {};
    checks.expect (factory.getFactoryInfo (&info) == kResultOk, "factory information");
    checks.expect (std::string (info.vendor) == "Quorvik", "factory vendor \"" + std::string (info.vendor) + "\"");
    checks.expect (info.flags == PFactoryInfo::kUnicode, "factory flags " + std::to_string (info.flags));
    checks.note ("factory web site \"" + std::string (info.url) + "\", e-mail \"" + std::string (info.email) + "\"");
    checks.expect (factory.countClasses() == 2, "class count " + std::to_string (factory.countClasses()));

    // queryFrom added a reference, which is released at the end. Returning early here leaves
    // nothing to release.
    auto* factory2 = queryFrom<IPluginFactory2> (&factory);
    if (! checks.expect (factory2 != nullptr, "factory offers IPluginFactory2"))
        return;

    // The array holds references to the caller's ids, not copies, and lives only for this call.
    const struct
    {
        const std::array<uint8, 16>& id;
        const char* category;
    } expected[2] = { { componentId, kVstAudioEffectClass }, { controllerId, kVstComponentControllerClass } };

    // Bounded by both 2 and the factory's own count, so missing indices are never requested and
    // classes past the second are not examined.
    for (int32 i = 0; i < 2 && i < factory2->countClasses(); ++i)
    {
        PClassInfo2 info2 {};
        const std::string which = "class " + std::to_string (i);
        checks.expect (factory2->getClassInfo2 (i, &info2) == kResultOk, which + " information");
        const auto* id = reinterpret_cast<const uint8*> (info2.cid);
        checks.expect (std::memcmp (id, expected[i].id.data(), 16) == 0, which + " ID " + hexBytes (id, 16));
        checks.expect (std::string (info2.category) == expected[i].category,
                       which + " category \"" + info2.category + "\"");
        checks.expect (std::string (info2.name) == "9R-270", which + " name \"" + info2.name + "\"");
        checks.expect (std::string (info2.subCategories) == "Fx", which + " sub-categories \"" + info2.subCategories + "\"");
        checks.expect (std::string (info2.vendor) == "Quorvik", which + " vendor \"" + info2.vendor + "\"");
        checks.expect (std::string (info2.version) == "1.0.2", which + " version \"" + info2.version + "\"");
        checks.expect (info2.cardinality == PClassInfo::kManyInstances && info2.classFlags == 0,
                       which + " cardinality and class flags");
        checks.note (which + " SDK version \"" + std::string (info2.sdkVersion) + "\"");
    }
    factory2->release();
}

// Expects exactly one stereo audio bus in each direction and no event buses. The structs start
// zeroed, so a getBusInfo call that fills nothing leaves empty names and zero channels, and the
// last check fails.
void checkBuses (CheckList& checks, Vst::IComponent& component)
{
    checks.expect (component.getBusCount (Vst::kAudio, Vst::kInput) == 1
                       && component.getBusCount (Vst::kAudio, Vst::kOutput) == 1,
                   "one audio input and one audio output bus");
    checks.expect (component.getBusCount (Vst::kEvent, Vst::kInput) == 0
                       && component.getBusCount (Vst::kEvent, Vst::kOutput) == 0,
                   "no event buses");

    Vst::BusInfo input {}, output {};
    component.getBusInfo (Vst::kAudio, Vst::kInput, 0, input);
    component.getBusInfo (Vst::kAudio, Vst::kOutput, 0, output);
    checks.expect (narrow (input.name) == "Audio Input" && narrow (output.name) == "Audio Output"
                       && input.channelCount == 2 && output.channelCount == 2,
                   "buses \"" + narrow (input.name) + "\" and \"" + narrow (output.name) + "\", two channels each");
}

// Counts the parameters whose position, id and title all agree. Every listed parameter is noted,
// but only the first numParameters can match, so extra parameters show up only in the listed
// count.
void checkParameters (CheckList& checks, Vst::IEditController& controller)
{
    const int32 count = controller.getParameterCount();
    int matching = 0;

    for (int32 i = 0; i < count; ++i)
    {
        Vst::ParameterInfo info {};
        controller.getParameterInfo (i, info);
        const std::string title = narrow (info.title);
        checks.note ("parameter " + std::to_string (i) + ": id " + std::to_string (info.id) + " \"" + title + "\" flags "
                     + std::to_string (info.flags) + " default " + std::to_string (info.defaultNormalizedValue));
        // For example, the parameter at index 3 matches only with id 3 and the title "Hi boost";
        // the right name with a different id does not count.
        if (i < numParameters && info.id == (Vst::ParamID) i && title == parameterNames[i])
            ++matching;
    }
    checks.expect (matching == numParameters, "parameters 0 to 16 in index order with their display names ("
                                                  + std::to_string (matching) + " of 17, " + std::to_string (count)
                                                  + " listed)");
}

// Asks the factory for IComponent and initialises it with the host. A failed creation returns null
// as it is; a failed initialise releases the component and returns null. So a non-null result is
// always initialised and owned by the caller.
Vst::IComponent* createComponent (CheckList& checks, IPluginFactory& factory, Vst::IHostApplication& host,
                                  const std::array<uint8, 16>& id)
{
    void* object = nullptr;
    factory.createInstance (reinterpret_cast<const char*> (id.data()), Vst::IComponent::iid, &object);
    auto* component = static_cast<Vst::IComponent*> (object);
    if (checks.expect (component != nullptr, "component created")
        && ! checks.expect (component->initialize (&host) == kResultOk, "component initialised"))
    {
        component->release();
        return nullptr;
    }
    return component;
}

// Same steps as createComponent, but for the controller class through IEditController.
Vst::IEditController* createController (CheckList& checks, IPluginFactory& factory, Vst::IHostApplication& host,
                                        const std::array<uint8, 16>& id)
{
    void* object = nullptr;
    factory.createInstance (reinterpret_cast<const char*> (id.data()), Vst::IEditController::iid, &object);
    auto* controller = static_cast<Vst::IEditController*> (object);
    if (checks.expect (controller != nullptr, "controller created")
        && ! checks.expect (controller->initialize (&host) == kResultOk, "controller initialised"))
    {
        controller->release();
        return nullptr;
    }
    return controller;
}

// Runs the test signal through the processor in the order a host uses: bus arrangement, bus
// activation, setupProcessing, setActive, setProcessing, then the blocks, then the reverse.
// Returns the processed signal, or an empty one when the component is not an audio processor.
StereoSignal processTestSignal (CheckList& checks, Vst::IComponent& component)
{
    StereoSignal signal = makeTestSignal();
    auto* processor = queryFrom<Vst::IAudioProcessor> (&component);
    if (! checks.expect (processor != nullptr, "component is an audio processor"))
        return {};

    Vst::SpeakerArrangement stereo[1] = { Vst::SpeakerArr::kStereo };
    checks.expect (processor->setBusArrangements (stereo, 1, stereo, 1) == kResultOk, "stereo bus arrangement");
    checks.expect (component.activateBus (Vst::kAudio, Vst::kInput, 0, true) == kResultOk
                       && component.activateBus (Vst::kAudio, Vst::kOutput, 0, true) == kResultOk,
                   "main buses activated");
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
    checks.expect (processor->setupProcessing (setup) == kResultOk, "processing set up at 48 kHz");
    checks.expect (component.setActive (true) == kResultOk, "component activated");
    processor->setProcessing (true);

    bool processed = true;
    for (int block = 0; block < numBlocks; ++block)
    {
        // Makes a new changes object for each block. Only block 0 carries the test settings, each
        // as a single point at sample 0; later blocks carry an empty list.
        auto* changes = new ParameterChanges();
        if (block == 0)
            for (const auto& setting : testSettings)
                changes->add ((Vst::ParamID) setting.index, setting.hostValue);

        // In place, as many hosts do.
        float* channels[numChannels] = { channelBlock (signal, 0, block), channelBlock (signal, 1, block) };
        // Input and output share the same channel pointers, so the processor overwrites the test
        // signal, and the returned signal holds the output.
        Vst::AudioBusBuffers input {}, output {};
        input.numChannels = output.numChannels = numChannels;
        input.channelBuffers32 = output.channelBuffers32 = channels;

        Vst::ProcessData data {};
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = blockSize;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &input;
        data.outputs = &output;
        data.inputParameterChanges = changes;
        // processed stays false once any block fails, but every block is still run.
        processed = processor->process (data) == kResultOk && processed;
        // If the plug-in took no reference of its own, this release deletes the changes object and
        // its queues.
        changes->release();
    }
    checks.expect (processed, "two stereo blocks of 512 samples processed");

    // Teardown runs in the reverse order of setup, and the reference from queryFrom is released
    // last.
    processor->setProcessing (false);
    component.setActive (false);
    processor->release();
    return signal;
}

/** Checks the VST2 bank envelope around the processor's state and returns the state block. */
std::vector<uint8> checkSavedState (CheckList& checks, Vst::IComponent& component)
{
    MemoryStream stream;
    if (! checks.expect (component.getState (&stream) == kResultOk, "state saved"))
        return {};

    // Fixed layout checked below: 'VstW' header at 0, 'CcnK' at 16 with a byte size at 20, bank
    // 'FBCh' at 24, 'Zr4k' at 32, a program count at 40, 128 reserved bytes from 44 to 171, the
    // state size at 172, and the state itself from 176.
    const auto bytes = streamBytes (stream);
    // Requires at least 186 bytes before any offset up to 175 is read. That leaves room for the
    // 176-byte envelope and more than a minimal 9-byte processor block.
    if (! checks.expect (bytes.size() > 176 + 9, "state of " + std::to_string (bytes.size()) + " bytes"))
        return {};

    // Big-endian like every envelope field. bytes.size() must equal 176 plus this value.
    const uint32 stateSize = bigEndianAt (bytes, 172);
    bool reservedZero = true;
    for (size_t i = 44; i < 172; ++i)
        reservedZero = reservedZero && bytes[i] == 0;

    checks.expect (std::memcmp (bytes.data(), "VstW", 4) == 0 && bigEndianAt (bytes, 4) == 8 && bigEndianAt (bytes, 8) == 1
                       && bigEndianAt (bytes, 12) == 0,
                   "envelope header 'VstW', 8, 1, 0");
    // The size at offset 20 counts the bytes after that field: 176 - 24 = 152 envelope bytes plus
    // the state. For example, a 109-byte state gives 261.
    checks.expect (std::memcmp (bytes.data() + 16, "CcnK", 4) == 0 && bigEndianAt (bytes, 20) == stateSize + 152,
                   "'CcnK' with byte size = state size + 152");
    checks.expect (std::memcmp (bytes.data() + 24, "FBCh", 4) == 0 && bigEndianAt (bytes, 28) == 2
                       && std::memcmp (bytes.data() + 32, "Zr4k", 4) == 0 && bigEndianAt (bytes, 36) == 0x00010002
                       && bigEndianAt (bytes, 40) == 0 && reservedZero,
                   "bank 'FBCh' version 2, 'Zr4k', 0x00010002, no programs, 128 reserved zero bytes");
    // Stops when the size field disagrees, because the chunk below is taken as everything from
    // offset 176 onward.
    if (! checks.expect (bytes.size() == 176 + (size_t) stateSize, "state size field " + std::to_string (stateSize)
                                                                       + " matches the bytes that follow"))
        return {};

    // The processor's own block: 'VC2!', the text length n, the text, a zero byte.
    const std::vector<uint8> chunk (bytes.begin() + 176, bytes.end());
    // The block is tag (4) + length (4) + text (n) + zero byte (1). For example, n = 100 gives a
    // 109-byte block whose zero byte is at index 108. The size is 0 when even the length field is
    // missing.
    const size_t blockSize = chunk.size() >= 8 ? (size_t) littleEndianAt (chunk, 4) + 9 : 0;
    // The && checks run left to right, so blockSize is known to be at least 9 and within the chunk
    // before chunk[blockSize - 1] is read.
    if (! checks.expect (chunk.size() >= 9 && littleEndianAt (chunk, 0) == 0x21324356 && blockSize <= chunk.size()
                             && chunk[blockSize - 1] == 0,
                         "chunk starts with the processor's block: 'VC2!', length, text, zero byte"))
        return {};

    std::vector<uint8> block (chunk.begin(), chunk.begin() + (std::ptrdiff_t) blockSize);
    // The text is everything between the 8-byte header and the final zero byte.
    const std::string text (block.begin() + 8, block.end() - 1);
    // rfind from position 0 tests whether the text starts with the settings element. The text must
    // also be a single line.
    checks.expect (text.rfind ("<OSK9R270SETTINGS Version=\"1.0.2\" Gain=\"", 0) == 0 && text.find ('\n') == std::string::npos,
                   "state text: " + text);
    // Bytes after the block fail this check, but the block alone is still returned and written.
    checks.expect (chunk.size() == blockSize, "the chunk is exactly the processor's block ("
                                                  + std::to_string (chunk.size() - blockSize) + " bytes follow it)");
    return block;
}
} // namespace

// Returns exit code 2 on a usage error; every other result comes from checks.finish().
int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: %s <module binary> <output folder> [<reference folder>]\n", argv[0]);
        return 2;
    }
    const std::string outputFolder = argv[2];
    const std::string referenceFolder = argc > 3 ? argv[3] : "";
    CheckList checks ("vst3");

    // Both class ids are built from their digit strings with isWindowsBuild passed along. On
    // Windows the component id must also equal the documented byte array.
    const auto componentId = classIdBytes (componentClassDigits, isWindowsBuild);
    const auto controllerId = classIdBytes (controllerClassDigits, isWindowsBuild);
    if (isWindowsBuild)
        checks.expect (componentId == componentClassIdWindows, "component ID digits give the documented bytes");

    {
        // The module lives in this inner scope, so it goes out of scope only after every object
        // made from it is released and ExitDll has run.
        ModuleLibrary module (argv[1]);
        if (! checks.expect (module.isLoaded(), std::string ("module loaded: ") + argv[1]))
            return checks.finish();

       #ifdef _WIN32
        using ModuleFunction = bool (*)();
        // InitDll is called before the factory is fetched, and ExitDll is called after every
        // plug-in object is released.
        auto initDll = module.find<ModuleFunction> ("InitDll");
        auto exitDll = module.find<ModuleFunction> ("ExitDll");
        checks.expect (initDll != nullptr && exitDll != nullptr && initDll(), "InitDll exported and returns true");
       #endif

        auto getFactory = module.find<IPluginFactory* (PLUGIN_API*)()> ("GetPluginFactory");
        auto* factory = getFactory != nullptr ? getFactory() : nullptr;
        if (! checks.expect (factory != nullptr, "GetPluginFactory returns a factory"))
            return checks.finish();

        checkFactory (checks, *factory, componentId, controllerId);

        // Created with one reference, which is given back after the component and controller are
        // gone.
        auto* host = new HostApplication();
        if (auto* component = createComponent (checks, *factory, *host, componentId))
        {
            TUID controllerClass {};
            // The component must name the same controller class that createController is given
            // below.
            component->getControllerClassId (controllerClass);
            checks.expect (std::memcmp (controllerClass, controllerId.data(), 16) == 0,
                           "component names the controller class");
            checkBuses (checks, *component);

            if (auto* controller = createController (checks, *factory, *host, controllerId))
            {
                // Each side is connected to the other's connection point, and both connects must
                // succeed. They are disconnected later only when both points exist.
                auto* componentPoint = queryFrom<Vst::IConnectionPoint> (component);
                auto* controllerPoint = queryFrom<Vst::IConnectionPoint> (controller);
                checks.expect (componentPoint != nullptr && controllerPoint != nullptr
                                   && componentPoint->connect (controllerPoint) == kResultOk
                                   && controllerPoint->connect (componentPoint) == kResultOk,
                               "component and controller connected");

                // The component's current state, rewound to its start, is passed to the controller
                // as a host does. The answer is only noted, not checked.
                MemoryStream initialState;
                component->getState (&initialState);
                initialState.seek (0, IBStream::kIBSeekSet, nullptr);
                // JUCE's controller reads nothing from it and answers "not implemented".
                checks.note ("controller's answer to the component's state: "
                             + std::to_string (controller->setComponentState (&initialState)));
                checkParameters (checks, *controller);

                const StereoSignal output = processTestSignal (checks, *component);
                // An empty output counts as not finite, so a failed processor run also fails this
                // check.
                bool finite = ! output.empty();
                for (float sample : output)
                    finite = finite && std::isfinite (sample);
                checks.expect (finite, "processed samples are finite");
                // The samples are written whatever the checks found.
                writeFile (outputFolder + "/vst3-output.f32", output.data(), output.size() * sizeof (float));

                // Runs after processing, so the state is taken after the test settings were sent
                // in block 0.
                const auto stateBlock = checkSavedState (checks, *component);
                writeFile (outputFolder + "/vst3-state.bin", stateBlock.data(), stateBlock.size());

                if (! referenceFolder.empty())
                {
                    // Compares with the reference build's files of the same names. The output may
                    // differ within float rounding, but the state block must match byte for byte.
                    const auto difference = compareWithReference (output, referenceFolder + "/vst3-output.f32");
                    char figures[96];
                    std::snprintf (figures, sizeof (figures), "largest difference %.3g at peak %.3g",
                                   difference.largest, difference.peak);
                    checks.expect (withinFloatRounding (difference),
                                   std::string ("output matches the reference build within float rounding (") + figures + ")");
                    checks.expect (readFile (referenceFolder + "/vst3-state.bin") == stateBlock,
                                   "state block identical to the reference build's");
                }

                // Teardown mirrors setup: disconnect in both directions, release the points, then
                // terminate and release the controller before the component.
                if (componentPoint != nullptr && controllerPoint != nullptr)
                {
                    componentPoint->disconnect (controllerPoint);
                    controllerPoint->disconnect (componentPoint);
                }
                if (componentPoint != nullptr)
                    componentPoint->release();
                if (controllerPoint != nullptr)
                    controllerPoint->release();
                controller->terminate();
                controller->release();
            }
            component->terminate();
            component->release();
        }
        // The host and factory references are released last, after both plug-in objects.
        host->release();
        factory->release();

       #ifdef _WIN32
        // Called only after every plug-in object has been released.
        checks.expect (exitDll != nullptr && exitDll(), "ExitDll returns true");
       #endif
    }
    return checks.finish();
}
