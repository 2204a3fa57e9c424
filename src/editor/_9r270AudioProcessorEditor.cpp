#include "editor/_9r270AudioProcessorEditor.h"
#include "editor/Q9RUI.h"
#include "processor/Q9r270AudioProcessor.h"

namespace Quorvik9R
{

_9r270AudioProcessorEditor::_9r270AudioProcessorEditor (Q9r270AudioProcessor* processor)
    : juce::AudioProcessorEditor (processor)
{
    setSize (300, 525);

    // The panel sizes itself to 300 x 525; becoming visible starts its refresh and meter.
    panel = std::make_unique<Q9RUI> (processor);
    addAndMakeVisible (*panel);
}

_9r270AudioProcessorEditor::~_9r270AudioProcessorEditor()
{
    panel.reset();
}

void _9r270AudioProcessorEditor::paint (juce::Graphics&)
{
}

} // namespace Quorvik9R
