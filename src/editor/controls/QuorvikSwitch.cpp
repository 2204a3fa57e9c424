/*
 * Builds the three-position switch from four embedded pictures, maps its value to a lever position
 * and paints the mounting, then the lever, over the same bounds.
 */
#include "editor/controls/QuorvikSwitch.h"

#include "editor/controls/StretchedImage.h"

#include <Q9RImages.h>

namespace Quorvik9R
{

// The tables are built here, not at namespace scope, so that nothing depends on the order in
// which the embedded data's pointers are initialised.
QuorvikSwitch::QuorvikSwitch()
    : QuorvikSwitch (Layers {
              { Q9RImages::switchBaseImage_png, Q9RImages::switchBaseImage_pngSize },
              { Q9RImages::switchDownImage_png, Q9RImages::switchDownImage_pngSize },
              { Q9RImages::switchUpImage_png, Q9RImages::switchUpImage_pngSize },
              { Q9RImages::switchCentreImage_png, Q9RImages::switchCentreImage_pngSize }
          })
{
}

QuorvikSwitch::QuorvikSwitch (const Layers& layers)
    : juce::Slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox)
{
    baseImage = layers.base.load();
    downImage = layers.down.load();
    upImage = layers.up.load();
    centreImage = layers.centre.load();

    // The 0.5 interval snaps values to 0, 0.5 and 1, one for each lever position.
    setRange (0.0, 1.0, 0.5);
    setSize (200, 200);
}

QuorvikSwitch::~QuorvikSwitch() = default;

QuorvikSwitch::Lever QuorvikSwitch::leverFor (double value)
{
    // Example: 0 gives down, 0.5 centre and 1 up; a value of exactly 1/3 is not below it and shows
    // centre.
    if (value < 1.0 / 3.0)
        return Lever::down;

    if (value > 2.0 / 3.0)
        return Lever::up;

    return Lever::centre;
}

const juce::Image& QuorvikSwitch::leverImage (Lever lever) const
{
    switch (lever)
    {
        case Lever::down: return downImage;
        case Lever::up: return upImage;
        // Centre falls through to the return below, so every path returns an image.
        case Lever::centre: break;
    }

    return centreImage;
}

void QuorvikSwitch::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff000000));
    drawStretched (g, baseImage, getWidth(), getHeight());
    // The base is drawn first so the lever lies on top; an undecodable picture just leaves its
    // layer out.
    drawStretched (g, leverImage (leverFor (getValue())), getWidth(), getHeight());
}

void QuorvikSwitch::resized()
{
    juce::Slider::resized();
}

} // namespace Quorvik9R
