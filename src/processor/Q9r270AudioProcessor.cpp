#include "processor/Q9r270AudioProcessor.h"
#include "editor/_9r270AudioProcessorEditor.h"

namespace Quorvik9R
{

Q9r270AudioProcessor::Q9r270AudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

juce::AudioProcessorEditor* Q9r270AudioProcessor::createEditor()
{
    return new _9r270AudioProcessorEditor (this);
}

} // namespace Quorvik9R

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Quorvik9R::Q9r270AudioProcessor();
}
