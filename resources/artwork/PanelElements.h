#pragma once

#include "ArtworkFonts.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Quorvik9R::Artwork
{

/** The printed and machined elements of the front panel. Every function draws in window pixels
    into a context that maps them to the artwork's 2x device pixels; the light comes from the
    upper left everywhere. */
namespace PanelElements
{
    /** Height of the printed legends, in window pixels. */
    constexpr float legendHeight = 7.2f;

    /** Horizontally brushed aluminium filling an image (device pixels). */
    void fillBrushedMetal (juce::Image& panel);

    /** A cross-head fixing screw, countersunk into the panel. */
    void drawScrew (juce::Graphics&, juce::Point<float> centre, float slotAngle);

    /** The recessed ring a knob sits in, centred on the knob's box. */
    void drawKnobWell (juce::Graphics&, juce::Point<float> centre);

    /** A printed scale: one dot per position (value 0..1 on the knob's 297-degree sweep), the
        marks in a bigger dot with a legend outside. */
    struct ScaleMark
    {
        double position;
        juce::String legend; // empty: dot only
    };
    void drawDottedScale (juce::Graphics&, const ArtworkFonts&, juce::Point<float> centre,
                          const std::vector<double>& dots, const std::vector<ScaleMark>& marks);

    /** A lamp's socket: a dark lens seat with a bright turned rim. */
    void drawLampSocket (juce::Graphics&, juce::Point<float> centre);

    /** A printed circle outlining where a push button stands. */
    void drawButtonOutline (juce::Graphics&, juce::Point<float> centre, float radius);

    /** A line engraved into the panel (dark groove with a lit lower edge). */
    void engraveRoundedRectangle (juce::Graphics&, juce::Rectangle<float>, float corner);
    void engraveLine (juce::Graphics&, juce::Line<float>);

    /** A black window with a soft inner shadow, for white text or glyphs. */
    void drawDarkWindow (juce::Graphics&, juce::Rectangle<float>, float corner);

    /** Printed text centred on a point (ink colour of the legends unless given). */
    void printCentred (juce::Graphics&, const juce::String&, juce::Point<float> centre, const juce::Font&,
                       juce::Colour ink = juce::Colour (0xff1c1d20));
    void printLeft (juce::Graphics&, const juce::String&, juce::Point<float> leftCentre, const juce::Font&,
                    juce::Colour ink = juce::Colour (0xff1c1d20));
} // namespace PanelElements

} // namespace Quorvik9R::Artwork
