// The few host-side objects a VST3 plug-in talks to: the host application (which also makes the
// messages that connect the component to its controller) and the parameter changes of one block.
#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace Quorvik9R::WindowsChecks
{
using namespace Steinberg;

/** Reference counting and interface lookup for a host object implementing one interface. */
template <typename Interface>
class HostObject : public Interface
{
public:
    // Virtual so that delete this in release destroys the most derived class, which runs, for
    // example, the HostMessage destructor that releases its attribute list.
    virtual ~HostObject() = default;

    // Answers only FUnknown and the one Interface. A successful answer adds a reference the caller
    // must release, and a failed one sets the out pointer to null.
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, Interface::iid))
        {
            this->addRef();
            *object = static_cast<Interface*> (this);
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return ++references; }

    uint32 PLUGIN_API release() override
    {
        const auto remaining = --references;
        if (remaining == 0)
            delete this;
        return remaining;
    }

private:
    // Atomic so that addRef and release calls from different threads each change the count once.
    std::atomic<uint32> references { 1 };
};

// Keeps one map per value type, so the same id can hold an integer and a float at once. Setting an
// id again replaces only that type's value.
class HostAttributeList final : public HostObject<Vst::IAttributeList>
{
public:
    tresult PLUGIN_API setInt (AttrID id, int64 value) override { integers[id] = value; return kResultOk; }
    tresult PLUGIN_API getInt (AttrID id, int64& value) override { return find (integers, id, value); }
    tresult PLUGIN_API setFloat (AttrID id, double value) override { floats[id] = value; return kResultOk; }
    tresult PLUGIN_API getFloat (AttrID id, double& value) override { return find (floats, id, value); }

    // Copies the zero-terminated text without its terminator. A repeated id overwrites the earlier
    // text and does not append to it.
    tresult PLUGIN_API setString (AttrID id, const Vst::TChar* text) override
    {
        std::u16string& stored = strings[id];
        stored.clear();
        for (; *text != 0; ++text)
            stored.push_back ((char16_t) *text);
        return kResultOk;
    }

    tresult PLUGIN_API getString (AttrID id, Vst::TChar* text, uint32 sizeInBytes) override
    {
        const auto found = strings.find (id);
        if (found == strings.end() || sizeInBytes < sizeof (Vst::TChar))
            return kResultFalse;
        // Room in characters minus one for the terminator. For example, 10 bytes with a two-byte
        // TChar give 5 units, so at most 4 characters are copied and longer text is cut short.
        const size_t capacity = sizeInBytes / sizeof (Vst::TChar) - 1;
        size_t i = 0;
        for (; i < found->second.size() && i < capacity; ++i)
            text[i] = (Vst::TChar) found->second[i];
        // i is the number of characters copied, so the terminator always lands inside the caller's
        // buffer.
        text[i] = 0;
        return kResultOk;
    }

    tresult PLUGIN_API setBinary (AttrID id, const void* data, uint32 size) override
    {
        const auto* bytes = static_cast<const uint8*> (data);
        binaries[id].assign (bytes, bytes + size);
        return kResultOk;
    }

    // Hands out a pointer into the stored vector, not a copy. It stays valid only until the same
    // id is set again or the list is deleted.
    tresult PLUGIN_API getBinary (AttrID id, const void*& data, uint32& size) override
    {
        const auto found = binaries.find (id);
        if (found == binaries.end())
            return kResultFalse;
        data = found->second.data();
        size = (uint32) found->second.size();
        return kResultOk;
    }

private:
    // Shared lookup for getInt and getFloat. The output is written only when the id exists;
    // otherwise it is left untouched and kResultFalse is returned.
    template <typename Map, typename Value>
    static tresult find (const Map& map, AttrID id, Value& value)
    {
        const auto found = map.find (id);
        if (found == map.end())
            return kResultFalse;
        value = found->second;
        return kResultOk;
    }

    // Keys are copies of the AttrID text, so the caller's id string does not need to outlive the
    // call.
    std::map<std::string, int64> integers;
    std::map<std::string, double> floats;
    std::map<std::string, std::u16string> strings;
    std::map<std::string, std::vector<uint8>> binaries;
};

// The message holds the single reference its attribute list was created with and gives it back in
// the destructor. getAttributes hands out the list without adding a reference.
class HostMessage final : public HostObject<Vst::IMessage>
{
public:
    ~HostMessage() override { attributes->release(); }

    FIDString PLUGIN_API getMessageID() override { return messageId.c_str(); }
    // A null id is stored as an empty string, so getMessageID then returns "" rather than null.
    void PLUGIN_API setMessageID (FIDString id) override { messageId = id != nullptr ? id : ""; }
    Vst::IAttributeList* PLUGIN_API getAttributes() override { return attributes; }

private:
    std::string messageId;
    HostAttributeList* attributes = new HostAttributeList();
};

class HostApplication final : public HostObject<Vst::IHostApplication>
{
public:
    // Copies the ASCII name one character at a time into the caller's String128 and terminates it.
    // The name is far shorter than 128 units.
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char* ours = "Quorvik check host";
        size_t i = 0;
        for (; ours[i] != 0; ++i)
            name[i] = (Vst::TChar) ours[i];
        name[i] = 0;
        return kResultOk;
    }

    // Makes only messages and attribute lists, and only when the class id and the interface id are
    // both that interface's id. The new object's initial reference passes to the caller, who must
    // release it. Any other request gets a null object and kResultFalse.
    tresult PLUGIN_API createInstance (TUID classId, TUID interfaceId, void** object) override
    {
        const FUID requestedClass = FUID::fromTUID (classId), requestedInterface = FUID::fromTUID (interfaceId);
        if (requestedClass == Vst::IMessage::iid && requestedInterface == Vst::IMessage::iid)
        {
            *object = static_cast<Vst::IMessage*> (new HostMessage());
            return kResultOk;
        }
        if (requestedClass == Vst::IAttributeList::iid && requestedInterface == Vst::IAttributeList::iid)
        {
            *object = static_cast<Vst::IAttributeList*> (new HostAttributeList());
            return kResultOk;
        }
        *object = nullptr;
        return kResultFalse;
    }
};

/** One value per parameter at the start of the block. */
class ParameterValueQueue final : public HostObject<Vst::IParamValueQueue>
{
public:
    ParameterValueQueue (Vst::ParamID idToUse, Vst::ParamValue valueToUse) : id (idToUse), value (valueToUse) {}

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    // Always one point, at sample offset 0, so the value applies from the start of the block.
    int32 PLUGIN_API getPointCount() override { return 1; }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue) override
    {
        // Index 0 is the only valid point. Any other index, including a negative one, fails and
        // leaves the outputs unchanged.
        if (index != 0)
            return kResultFalse;
        sampleOffset = 0;
        pointValue = value;
        return kResultOk;
    }

    // The queue is read-only, so points cannot be added to it.
    tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kResultFalse; }

private:
    Vst::ParamID id;
    Vst::ParamValue value;
};

// Holds one queue per add call, in call order. Each queue's initial reference belongs to this
// object and is released in the destructor, so queues handed out by getParameterData end with this
// object's last release.
class ParameterChanges final : public HostObject<Vst::IParameterChanges>
{
public:
    ~ParameterChanges() override
    {
        for (auto* queue : queues)
            queue->release();
    }

    // Adding the same id twice makes two queues, and both are reported.
    void add (Vst::ParamID id, Vst::ParamValue value) { queues.push_back (new ParameterValueQueue (id, value)); }

    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        // Returns the queue without adding a reference. Out-of-range indices, including negative
        // ones, give null.
        return index >= 0 && index < (int32) queues.size() ? queues[(size_t) index] : nullptr;
    }

    // The plug-in cannot add queues here; index -1 and a null result tell it that no queue was
    // made.
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32& index) override
    {
        index = -1;
        return nullptr;
    }

private:
    std::vector<ParameterValueQueue*> queues;
};
} // namespace Quorvik9R::WindowsChecks
