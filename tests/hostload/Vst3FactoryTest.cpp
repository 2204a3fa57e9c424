/*
 * Opens the built VST 3 module directly and checks what its plug-in factory reports. The module
 * wrapper follows the Linux entry sequence: ModuleEntry with the library handle, then
 * GetPluginFactory. Teardown runs in reverse: factory release, ModuleExit and dlclose. The test
 * reads the factory info and both class records through the second factory interface.
 */
#include "BuiltPluginPaths.h"
#include "ProductExpectations.h"

#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

using namespace HostLoad;

namespace
{
/** The built VST 3 module opened the way the SDK's Linux hosting code opens it. */
class Vst3Module
{
public:
    Vst3Module()
    {
        // The binary sits in the bundle's architecture folder under a fixed file name.
        const auto binary = juce::File (builtVst3Bundle).getChildFile ("Contents/x86_64-linux").getChildFile ("9R-270.so");
        library = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
            return;

        auto moduleEntry = reinterpret_cast<bool (*) (void*)> (dlsym (library, "ModuleEntry"));
        auto getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*) ()> (dlsym (library, "GetPluginFactory"));
        // The factory is requested only after ModuleEntry succeeds.
        entered = moduleEntry != nullptr && moduleEntry (library);

        if (entered && getFactory != nullptr)
            factory = getFactory();
    }

    ~Vst3Module()
    {
        if (factory != nullptr)
            factory->release();

        // ModuleExit is called only when ModuleEntry returned true, so entry and exit stay paired.
        if (entered)
            if (auto moduleExit = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")))
                moduleExit();

        if (library != nullptr)
            dlclose (library);
    }

    void* library = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* factory = nullptr;
};

bool sameId (const Steinberg::TUID cid, const std::array<std::uint8_t, 16>& expected)
{
    return std::memcmp (cid, expected.data(), 16) == 0;
}
} // namespace

TEST (Vst3Factory, TellsTheMakerAndRegistersComponentThenController)
{
    Vst3Module module;
    ASSERT_NE (module.factory, nullptr) << builtVst3Bundle;

    Steinberg::PFactoryInfo factoryInfo;
    ASSERT_EQ (module.factory->getFactoryInfo (&factoryInfo), Steinberg::kResultOk);
    EXPECT_STREQ (factoryInfo.vendor, manufacturerName);
    EXPECT_STREQ (factoryInfo.url, "https://www.quorvik.com");
    EXPECT_STREQ (factoryInfo.email, "support@quorvik.com");
    EXPECT_EQ (factoryInfo.flags, 16); // Unicode

    // Exactly two classes are expected: the processing component first, then the controller.
    ASSERT_EQ (module.factory->countClasses(), 2);

    const struct
    {
        const char* category;
        const std::array<std::uint8_t, 16>& cid;
    } classes[] { { "Audio Module Class", componentClassId }, { "Component Controller Class", controllerClassId } };

    Steinberg::IPluginFactory2* factory2 = nullptr;
    // The second factory interface gives the extended class info. queryInterface adds a reference,
    // which is released at the end.
    ASSERT_EQ (module.factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2), Steinberg::kResultOk);

    for (int i = 0; i < 2; ++i)
    {
        Steinberg::PClassInfo2 info;
        ASSERT_EQ (factory2->getClassInfo2 (i, &info), Steinberg::kResultOk);
        EXPECT_TRUE (sameId (info.cid, classes[i].cid)) << "class " << i;
        EXPECT_STREQ (info.category, classes[i].category);
        EXPECT_STREQ (info.name, productName);
        // 0x7FFFFFFF is the cardinality that allows any number of instances.
        EXPECT_EQ (info.cardinality, 0x7FFFFFFF);
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_STREQ (info.subCategories, "Fx");
        EXPECT_STREQ (info.vendor, manufacturerName);
        EXPECT_STREQ (info.version, versionString);
        // The SDK that JUCE 7 carries names itself; the major version is what hosts check.
        EXPECT_EQ (std::strncmp (info.sdkVersion, "VST 3.", 6), 0) << info.sdkVersion;
    }

    factory2->release();
}
