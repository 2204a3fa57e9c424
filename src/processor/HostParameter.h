#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Quorvik9R
{

class Q9r270AudioProcessor;

/** What hosts see of one of the seventeen parameters. It holds no value of its own: every call
    goes to the processor's index-based functions, so hosts, the editor, programs and the saved
    state all read and write the same live record.

    The parameter ID is the state key ("Gain", "LP" ...), which gives LV2 valid, distinct symbols;
    VST3 uses the indices 0..16 as IDs (legacy IDs are forced for the whole product).
*/
class HostParameter : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (Q9r270AudioProcessor& owner, int indexInProcessor);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;

    /** The processor offers no value text, so hosts show none. */
    juce::String getText (float value, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    Q9r270AudioProcessor& processor;
    const int index;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostParameter)
};

} // namespace Quorvik9R
