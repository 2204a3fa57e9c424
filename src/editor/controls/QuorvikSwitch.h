#pragma once

#include "editor/controls/EmbeddedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quorvik9R
{

/** A three-position toggle switch (values 0, 0.5, 1) drawn as its mounting with one of three
    lever pictures stretched over it. Value, mouse and listener handling are the Slider's own; as
    a vertical slider, its top end (1) shows the lever thrown up. */
class QuorvikSwitch : public juce::Slider
{
public:
    /** The mounting and the three lever positions. */
    struct Layers
    {
        EmbeddedImage base, down, up, centre;
    };

    enum class Lever
    {
        down,
        centre,
        up
    };

    QuorvikSwitch();
    ~QuorvikSwitch() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The lever shown for a value: down below 1/3, up above 2/3, centre in between (1/3 and 2/3
        themselves included). */
    static Lever leverFor (double value);

protected:
    /** Builds a switch from other image bytes (tests give it bytes that do not decode). */
    explicit QuorvikSwitch (const Layers&);

private:
    const juce::Image& leverImage (Lever) const;

    juce::Image downImage, upImage, centreImage, baseImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvikSwitch)
};

} // namespace Quorvik9R
