#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quorvik9R::Artwork
{

// Every control picture is drawn at twice the size at which the window shows it (the link glyph
// at more than six times), lit from the top left like the panel. Layered pictures share one
// centre so that they line up when stretched over the same bounds.

/** 166 x 166: the black skirt with a conical sheen (bottom knob layer). */
juce::Image drawKnobFace();
/** 166 x 166: the scalloped body with a white pointer pointing straight up (rotated layer). */
juce::Image drawKnobPointer();
/** 166 x 166: the spun-metal cap with a bright rim and a soft shadow (top layer). */
juce::Image drawKnobCap();

/** 80 x 94: hexagon nut and threaded bushing. */
juce::Image drawSwitchBase();

enum class LeverPosition
{
    down,
    centre,
    up
};

/** 80 x 94: the chrome lever alone, in one of its three positions. */
juce::Image drawSwitchLever (LeverPosition);

/** The lens colours of one push-button family. */
struct LensColours
{
    juce::Colour unlit, lit, litCore;
};

/** 120 x 120: black bezel with a dull (unlit) or glowing (lit) lens, within 92 px. */
juce::Image drawPushButton (const LensColours&, bool lit);

/** 34 x 34: a soft round glow of the lamp's colour, within 30 px. */
juce::Image drawLamp (juce::Colour);

/** 100 x 100: a white chain-link glyph laid diagonally; translucent when off. */
juce::Image drawLinkGlyph (bool on);

} // namespace Quorvik9R::Artwork
