#include "editor/controls/QuorvikKnob.h"

#include "editor/controls/StretchedImage.h"

#include <Q9RImages.h>

namespace Quorvik9R
{

// The tables are built here, not at namespace scope, so that nothing depends on the order in
// which the embedded data's pointers are initialised.
QuorvikKnob::QuorvikKnob()
    : QuorvikKnob (Layers {
              { Q9RImages::knobFaceImage_png, Q9RImages::knobFaceImage_pngSize },
              { Q9RImages::knobPointerImage_png, Q9RImages::knobPointerImage_pngSize },
              { Q9RImages::knobCapImage_png, Q9RImages::knobCapImage_pngSize }
          })
{
}

QuorvikKnob::QuorvikKnob (const Layers& layers)
    : juce::Slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox)
{
    capImage = layers.cap.load();
    faceImage = layers.face.load();
    pointerImage = layers.pointer.load();

    setRange (0.0, 1.0, 0.0);
    setSize (600, 400);
}

QuorvikKnob::~QuorvikKnob() = default;

float QuorvikKnob::pointerAngle (double proportionOfRange)
{
    // 6.6 is a single-precision constant widened to double, as the sweep has always been computed.
    constexpr double sweepFactor = static_cast<double> (6.6f);
    constexpr double pi = 3.141592653589793;
    return static_cast<float> ((proportionOfRange - 0.5) * sweepFactor * pi * 0.25);
}

void QuorvikKnob::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    g.setColour (juce::Colour (0xff000000));
    drawStretched (g, faceImage, w, h);

    const double proportion = (getValue() - getMinimum()) / (getMaximum() - getMinimum());
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (pointerAngle (proportion),
                                                         0.5f * static_cast<float> (w),
                                                         0.5f * static_cast<float> (h)));
        drawStretched (g, pointerImage, w, h);
    }

    g.setColour (juce::Colour (0xff000000));
    drawStretched (g, capImage, w, h);
}

void QuorvikKnob::resized()
{
    juce::Slider::resized();
}

} // namespace Quorvik9R
