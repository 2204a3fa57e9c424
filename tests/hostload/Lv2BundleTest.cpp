/*
 * Reads the built LV2 bundle's manifest.ttl and dsp.ttl as plain text, without loading any plug-in
 * code. Substring matches check that the files declare the plug-in URI, name, description,
 * manufacturer and version, and that they do not mark it as an instrument.
 */
#include "BuiltPluginPaths.h"
#include "ProductExpectations.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

using namespace HostLoad;

// What LV2 hosts read from the bundle before they load any code.
TEST (Lv2Bundle, DescribesTheProductAndItsVersion)
{
    const auto bundle = juce::File (builtLv2Folder).getChildFile ("9R-270.lv2");
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    const auto description = bundle.getChildFile ("dsp.ttl").loadFileAsString();

    EXPECT_TRUE (manifest.contains (juce::String ("<") + lv2Uri + ">")) << manifest;
    EXPECT_TRUE (description.contains ("doap:name \"9R-270\""));
    EXPECT_TRUE (description.contains ("doap:description \"Quorvik 9R-270\""));
    EXPECT_TRUE (description.contains ("foaf:name \"Quorvik\""));
    EXPECT_TRUE (description.contains ("doap:revision \"1.0.2\""));
    // The trailing " ;" pins the exact number, so a microVersion such as 20 would not match 2.
    EXPECT_TRUE (description.contains ("lv2:minorVersion 0 ;"));
    EXPECT_TRUE (description.contains ("lv2:microVersion 2 ;"));
    EXPECT_FALSE (description.contains ("lv2:InstrumentPlugin"));
}
