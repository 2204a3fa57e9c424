/*
 * Decodes both pictures once at construction and paints the one matching the toggle state,
 * ignoring the hover and pressed flags.
 */
#include "editor/controls/QuorvikImageButton.h"

namespace Quorvik9R
{

QuorvikImageButton::QuorvikImageButton (const Faces& faces) : juce::Button ({})
{
    offImage = faces.off.load();
    onImage = faces.on.load();
    setSize (600, 400);
}

QuorvikImageButton::~QuorvikImageButton() = default;

void QuorvikImageButton::resized()
{
}

void QuorvikImageButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto& image = getToggleState() ? onImage : offImage;

    g.setColour (juce::Colour (0xff000000));

    // A picture that failed to decode paints nothing, leaving the button blank but still working.
    if (image.isValid())
        g.drawImageWithin (image, 0, 0, getWidth(), getHeight(), juce::RectanglePlacement::centred);
}

} // namespace Quorvik9R
