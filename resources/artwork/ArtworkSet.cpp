/*
 * Builds the editor's twenty named pictures and looks them up by name. The front panel is rendered
 * once and cut into its left and right backgrounds, each lamp is drawn from one colour, and each
 * push-button family gets an off and a lit picture from its lens colours. The vector keeps the
 * order the header gives for the product's image table, and the contact sheet and previews walk it
 * in that order.
 */
#include "ArtworkSet.h"

#include "ControlImages.h"
#include "PanelArtwork.h"

namespace Quorvik9R::Artwork
{

std::vector<NamedImage> drawArtworkSet (const ArtworkFonts& fonts)
{
    // Rendered only once, so both background halves are cut from the same image and meet without a
    // seam.
    const auto panel = drawFrontPanel (fonts);

    // Each brace fills LensColours in declaration order: unlit, lit, then litCore, which the lit
    // lens uses as the colour at the centre of its glow.
    const LensColours yellow { juce::Colour (0xff6e6128), juce::Colour (0xffffd21f), juce::Colour (0xfffffbe0) };
    const LensColours red { juce::Colour (0xff4a1410), juce::Colour (0xffff4a16), juce::Colour (0xffffd2b0) };
    const LensColours green { juce::Colour (0xff1d4a44), juce::Colour (0xff3cf25a), juce::Colour (0xffe4ffe6) };

    return {
        { "leftBackgroundImage", panelHalf (panel, false) },
        { "rightBackgroundImage", panelHalf (panel, true) },
        { "greenLedImage", drawLamp (juce::Colour (0xff3cff5a)) },
        { "yellowLedImage", drawLamp (juce::Colour (0xffffd02a)) },
        { "redLedImage", drawLamp (juce::Colour (0xffff2a1a)) },
        { "yellowButtonOffImage", drawPushButton (yellow, false) },
        { "yellowButtonOnImage", drawPushButton (yellow, true) },
        { "redButtonOffImage", drawPushButton (red, false) },
        { "redButtonOnImage", drawPushButton (red, true) },
        { "greenButtonOffImage", drawPushButton (green, false) },
        { "greenButtonOnImage", drawPushButton (green, true) },
        { "linkOffImage", drawLinkGlyph (false) },
        { "linkOnImage", drawLinkGlyph (true) },
        { "switchBaseImage", drawSwitchBase() },
        { "switchDownImage", drawSwitchLever (LeverPosition::down) },
        { "switchCentreImage", drawSwitchLever (LeverPosition::centre) },
        { "switchUpImage", drawSwitchLever (LeverPosition::up) },
        { "knobFaceImage", drawKnobFace() },
        { "knobPointerImage", drawKnobPointer() },
        { "knobCapImage", drawKnobCap() },
    };
}

// A linear search in set order: if two entries shared a name, the first one would win.
juce::Image findImage (const std::vector<NamedImage>& set, const juce::String& name)
{
    for (const auto& entry : set)
        if (entry.name == name)
            return entry.image;

    // A default juce::Image is invalid, so callers can test isValid() when a name is missing.
    return {};
}

} // namespace Quorvik9R::Artwork
