/*  The VST3 module's factory.

    Because the VST3 plug-in replaces the VST 2 one, JUCE 7's VST3 component reads any state that
    looks like a VST 2 bank by following the size and offset fields inside it, unchecked: a
    damaged project could make it read far outside the state and crash the host. The factory
    hands out JUCE's component behind a thin front that checks those fields first
    (vst2CompatibleStateIsInBounds) and refuses such a state, leaving the plug-in as it was.
    The front also saves exactly the processor's block inside the VST 2 bank, without the private
    data JUCE's wrapper appends (removeJuceTrailer). Everything else goes to JUCE's objects unchanged. JUCE's own factory function is compiled under
    another name (see plugin/CMakeLists.txt).
*/
#include "identity/Vst2CompatibleStateCheck.h"
#include "identity/Vst3StateTrailer.h"

// The renaming of JUCE's factory function applies to this whole target; this file defines the real one.
#undef GetPluginFactory

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include <atomic>
#include <vector>

extern "C" Steinberg::IPluginFactory* PLUGIN_API juceGetPluginFactory();

namespace
{
using namespace Steinberg;

/** Reference counting shared by the two fronts. */
template <typename Interface>
class CountedFront : public Interface
{
public:
    uint32 PLUGIN_API addRef() override { return ++refCount; }

    uint32 PLUGIN_API release() override
    {
        const auto remaining = --refCount;

        if (remaining == 0)
            delete this;

        return remaining;
    }

protected:
    virtual ~CountedFront() = default;

private:
    std::atomic<uint32> refCount { 1 };
};

std::vector<char> readWholeStream (IBStream& stream)
{
    std::vector<char> bytes;
    char buffer[4096];
    int32 bytesRead = 0;

    if (stream.seek (0, IBStream::kIBSeekSet, nullptr) != kResultTrue)
        return bytes;

    while (stream.read (buffer, (int32) sizeof (buffer), &bytesRead) == kResultOk && bytesRead > 0)
        bytes.insert (bytes.end(), buffer, buffer + bytesRead);

    return bytes;
}

/** JUCE's component with its state reading guarded and its saved state trimmed to the documented
    bank; every other call passes straight through. */
class GuardedComponent final : public CountedFront<Vst::IComponent>
{
public:
    explicit GuardedComponent (Vst::IComponent* juceComponentToUse) : juceComponent (juceComponentToUse) {}

    tresult PLUGIN_API queryInterface (const TUID interfaceId, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid) || FUnknownPrivate::iidEqual (interfaceId, IPluginBase::iid)
            || FUnknownPrivate::iidEqual (interfaceId, Vst::IComponent::iid))
        {
            addRef();
            *obj = static_cast<Vst::IComponent*> (this);
            return kResultOk;
        }

        return juceComponent->queryInterface (interfaceId, obj);
    }

    tresult PLUGIN_API setState (IBStream* state) override
    {
        if (state == nullptr)
            return kInvalidArgument;

        auto bytes = readWholeStream (*state);

        if (! Quorvik9R::vst2CompatibleStateIsInBounds (bytes.data(), bytes.size()))
            return kResultFalse;

        MemoryStream copy (bytes.data(), (TSize) bytes.size());
        return juceComponent->setState (&copy);
    }

    tresult PLUGIN_API initialize (FUnknown* context) override { return juceComponent->initialize (context); }
    tresult PLUGIN_API terminate() override { return juceComponent->terminate(); }
    tresult PLUGIN_API getControllerClassId (TUID classId) override { return juceComponent->getControllerClassId (classId); }
    tresult PLUGIN_API setIoMode (Vst::IoMode mode) override { return juceComponent->setIoMode (mode); }
    int32 PLUGIN_API getBusCount (Vst::MediaType type, Vst::BusDirection dir) override { return juceComponent->getBusCount (type, dir); }

    tresult PLUGIN_API getBusInfo (Vst::MediaType type, Vst::BusDirection dir, int32 index, Vst::BusInfo& bus) override
    {
        return juceComponent->getBusInfo (type, dir, index, bus);
    }

    tresult PLUGIN_API getRoutingInfo (Vst::RoutingInfo& inInfo, Vst::RoutingInfo& outInfo) override
    {
        return juceComponent->getRoutingInfo (inInfo, outInfo);
    }

    tresult PLUGIN_API activateBus (Vst::MediaType type, Vst::BusDirection dir, int32 index, TBool state) override
    {
        return juceComponent->activateBus (type, dir, index, state);
    }

    tresult PLUGIN_API setActive (TBool state) override { return juceComponent->setActive (state); }
    tresult PLUGIN_API getState (IBStream* state) override
    {
        if (state == nullptr)
            return kInvalidArgument;

        MemoryStream written;
        const auto result = juceComponent->getState (&written);

        if (result != kResultOk)
            return result;

        std::vector<char> bytes (written.getData(), written.getData() + written.getSize());
        Quorvik9R::removeJuceTrailer (bytes);

        int32 bytesWritten = 0;
        const auto status = state->write (bytes.data(), (int32) bytes.size(), &bytesWritten);
        return status == kResultOk && bytesWritten != (int32) bytes.size() ? kResultFalse : status;
    }

private:
    ~GuardedComponent() override { juceComponent->release(); }

    Vst::IComponent* const juceComponent;
};

/** JUCE's factory, handing out its component behind a GuardedComponent. */
class GuardedFactory final : public CountedFront<IPluginFactory3>
{
public:
    explicit GuardedFactory (IPluginFactory3* juceFactoryToUse) : juceFactory (juceFactoryToUse) {}

    tresult PLUGIN_API queryInterface (const TUID interfaceId, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid) || FUnknownPrivate::iidEqual (interfaceId, IPluginFactory::iid)
            || FUnknownPrivate::iidEqual (interfaceId, IPluginFactory2::iid) || FUnknownPrivate::iidEqual (interfaceId, IPluginFactory3::iid))
        {
            addRef();
            *obj = static_cast<IPluginFactory3*> (this);
            return kResultOk;
        }

        *obj = nullptr;
        return kNoInterface;
    }

    tresult PLUGIN_API createInstance (FIDString cid, FIDString interfaceId, void** obj) override
    {
        FUnknown* created = nullptr;
        const auto result = juceFactory->createInstance (cid, FUnknown::iid, (void**) &created);

        if (result != kResultOk || created == nullptr)
            return result;

        Vst::IComponent* component = nullptr;

        if (created->queryInterface (Vst::IComponent::iid, (void**) &component) != kResultOk || component == nullptr)
        {
            const auto answer = created->queryInterface (interfaceId, obj);
            created->release();
            return answer;
        }

        created->release();
        auto* guarded = new GuardedComponent (component);
        const auto answer = guarded->queryInterface (interfaceId, obj);
        guarded->release();
        return answer;
    }

    tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) override { return juceFactory->getFactoryInfo (info); }
    int32 PLUGIN_API countClasses() override { return juceFactory->countClasses(); }
    tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) override { return juceFactory->getClassInfo (index, info); }
    tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) override { return juceFactory->getClassInfo2 (index, info); }
    tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) override { return juceFactory->getClassInfoUnicode (index, info); }
    tresult PLUGIN_API setHostContext (FUnknown* context) override { return juceFactory->setHostContext (context); }

private:
    ~GuardedFactory() override { juceFactory->release(); }

    IPluginFactory3* const juceFactory;
};

IPluginFactory3* createGuardedFactory()
{
    auto* juceFactory = juceGetPluginFactory();
    IPluginFactory3* juceFactory3 = nullptr;

    if (juceFactory == nullptr)
        return nullptr;

    const auto found = juceFactory->queryInterface (IPluginFactory3::iid, (void**) &juceFactory3);
    juceFactory->release();
    return found == kResultOk ? new GuardedFactory (juceFactory3) : nullptr;
}
} // namespace

// One factory for the module's lifetime, created on the first call; each call adds a reference.
extern "C" SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    static auto* factory = createGuardedFactory();

    if (factory != nullptr)
        factory->addRef();

    return factory;
}
