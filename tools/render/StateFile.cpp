#include "StateFile.h"
#include "NumberText.h"
#include "PendingOutputFile.h"

namespace Quorvik9R::render
{

namespace
{
    // A state block is a few hundred bytes; anything this large is not one.
    constexpr juce::int64 maximumStateFileBytes = 1 << 20;
    const juce::String stateTag { "OSK9R270SETTINGS" };
} // namespace

juce::Result checkStateBlock (const juce::MemoryBlock& block, Q9r270AudioProcessor& processor)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    if (xml == nullptr)
        return juce::Result::fail ("not a 9R-270 state (no valid settings block)");
    if (! xml->hasTagName (stateTag))
        return juce::Result::fail ("not a 9R-270 state (settings element is <" + xml->getTagName() + ">)");

    for (int i = 0; i < processor.getNumParameters(); ++i)
    {
        const auto key = processor.getParameterKey (i);
        if (! xml->hasAttribute (key))
            continue;

        // The plug-in itself saves values a hair outside 0..1 (a -24 dB gain reads back as about
        // -7e-08), and the processor clamps on restore; only text that is no number is damage.
        const auto text = xml->getStringAttribute (key);
        if (! parseNumber (text).has_value())
            return juce::Result::fail ("setting " + key + "=\"" + text + "\" is not a number");
    }
    return juce::Result::ok();
}

juce::Result loadStateFile (const juce::File& file, Q9r270AudioProcessor& processor)
{
    const auto name = file.getFullPathName();
    if (! file.existsAsFile())
        return juce::Result::fail ("state file " + name + (file.isDirectory() ? " is a folder" : " not found"));
    if (file.getSize() > maximumStateFileBytes)
        return juce::Result::fail ("state file " + name + " is malformed: far too large for a settings block");

    juce::MemoryBlock block;
    if (! file.loadFileAsData (block))
        return juce::Result::fail ("cannot read state file " + name);

    if (auto checked = checkStateBlock (block, processor); checked.failed())
        return juce::Result::fail ("state file " + name + " is malformed: " + checked.getErrorMessage());

    processor.setStateInformation (block.getData(), (int) block.getSize());
    return juce::Result::ok();
}

juce::Result saveStateFile (const juce::File& file, Q9r270AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return PendingOutputFile::writeWhole (file, block.getData(), block.getSize());
}

} // namespace Quorvik9R::render
