#include "editor/_9r270AudioProcessorEditor.h"
#include "processor/Q9r270AudioProcessor.h"

namespace Quorvik9R
{

_9r270AudioProcessorEditor::_9r270AudioProcessorEditor (Q9r270AudioProcessor* processor)
    : juce::AudioProcessorEditor (processor)
{
    setSize (300, 525);
}

} // namespace Quorvik9R
