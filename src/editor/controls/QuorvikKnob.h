#pragma once

#include "editor/controls/EmbeddedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quorvik9R
{

/** A rotary knob drawn from three bitmap layers stretched over its bounds: the skirt (face), the
    scalloped body with its pointer, rotated with the value, and the unrotated cap on top. Value,
    mouse and listener handling are the Slider's own. */
class QuorvikKnob : public juce::Slider
{
public:
    /** The images of the three layers. */
    struct Layers
    {
        EmbeddedImage face, pointer, cap;
    };

    QuorvikKnob();
    ~QuorvikKnob() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The pointer's angle in radians, clockwise from straight up, for a value at the given
        proportion of the range: a 297-degree sweep from -148.5 degrees (0) to +148.5 (1). */
    static float pointerAngle (double proportionOfRange);

protected:
    /** Builds a knob from other image bytes (tests give it bytes that do not decode). */
    explicit QuorvikKnob (const Layers&);

private:
    juce::Image faceImage, pointerImage, capImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvikKnob)
};

} // namespace Quorvik9R
