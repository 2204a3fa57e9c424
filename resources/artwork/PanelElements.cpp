/*
 * Draws the panel's brushed-metal ground and the small machined and printed parts that the panel
 * halves put together: screws, knob wells, dotted scales, lamp sockets, engraved outlines, dark
 * windows and text. Apart from the ground, which writes device pixels straight into the image,
 * every function draws through a Graphics context in window pixels and relies on that context's
 * scale transform. Raised and engraved parts are built from a light copy offset down and right,
 * drawn first, with a dark copy drawn on top, so the light edge shows on the lower right.
 */
#include "PanelElements.h"

#include "PanelLayout.h"
#include "PixelShading.h"
#include "SoftShadow.h"

namespace Quorvik9R::Artwork::PanelElements
{

namespace
{
    // This is passed to drawSoftShadow as the user-to-device scale, so it must match the transform
    // of the panel's context; drawFrontPanel scales by the same constant.
    constexpr float scale = PanelLayout::artworkScale;

    juce::Path circle (juce::Point<float> c, float radius)
    {
        juce::Path p;
        p.addEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius);
        return p;
    }

    /** Same sweep as the knob's pointer: 297 degrees, clockwise from -148.5 at 0. */
    juce::Point<float> onSweep (juce::Point<float> centre, double position, float radius)
    {
        // Maps position 0..1 to -148.5..+148.5 degrees, with 0 at the top. Using sin for x and
        // minus cos for y makes the angle run clockwise in y-down coordinates. For example,
        // position 0.5 gives angle 0 and the point straight above the centre, while position 1
        // gives 148.5 degrees, below and to the right.
        const float angle = static_cast<float> ((position - 0.5) * 297.0 * juce::MathConstants<double>::pi / 180.0);
        return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
    }

    /** One row of streaks: noise smeared along x with a long running average. */
    std::vector<float> streakRow (Grain& grain, int width, int reach)
    {
        // The noise is padded by reach on each side so that every output pixel, edges included,
        // averages a full window of 2*reach+1 samples.
        std::vector<float> noise ((size_t) (width + 2 * reach));

        for (auto& n : noise)
            n = grain.next() - 0.5f;

        std::vector<float> row ((size_t) width);
        float sum = 0.0f;

        // Primes the sum with the first 2*reach samples. Each step below then adds one new sample
        // and drops the oldest, so the window always holds 2*reach+1 samples.
        for (int i = 0; i < 2 * reach; ++i)
            sum += noise[(size_t) i];

        for (int x = 0; x < width; ++x)
        {
            sum += noise[(size_t) (x + 2 * reach)];
            // Dividing by the square root of the window length keeps the spread of a sum of
            // independent noise samples close to that of a single sample, whatever reach is. With
            // reach 60 the window is 121 samples and the divisor is 11.
            row[(size_t) x] = sum / std::sqrt ((float) (2 * reach + 1));
            sum -= noise[(size_t) x];
        }

        return row;
    }
} // namespace

void fillBrushedMetal (juce::Image& panel)
{
    // With a fixed seed the grain, and so the whole artwork, comes out identical on every run.
    Grain grain (0x9270u);
    const int w = panel.getWidth();
    const int h = panel.getHeight();
    // Every pixel is set below, so writeOnly access needs nothing read back.
    juce::Image::BitmapData pixels (panel, juce::Image::BitmapData::writeOnly);
    float previousRow = 0.0f;

    for (int y = 0; y < h; ++y)
    {
        // Neighbouring rows are related, as a brush leaves bands rather than single lines.
        const float rowShade = 0.6f * previousRow + 0.4f * (grain.next() - 0.5f);
        previousRow = rowShade;
        const auto longStreaks = streakRow (grain, w, 60);
        const auto shortStreaks = streakRow (grain, w, 9);

        for (int x = 0; x < w; ++x)
        {
            // Brighter towards the upper left, where the light comes from.
            const float light = 0.035f * (1.0f - (float) x / (float) w) + 0.05f * (1.0f - (float) y / (float) h);
            // The level is a base grey of 0.70 plus up to 0.085 of lighting (0.035 from x and 0.05
            // from y) plus small noise terms. At the upper-left corner the lighting adds 0.085,
            // and at the lower right it adds nearly 0. steel clamps the sum to 0..1.
            const float level = 0.70f + light + 0.035f * rowShade + 0.018f * longStreaks[(size_t) x]
                              + 0.022f * shortStreaks[(size_t) x] + 0.012f * (grain.next() - 0.5f);
            pixels.setPixelColour (x, y, steel (level));
        }
    }
}

void drawScrew (juce::Graphics& g, juce::Point<float> c, float slotAngle)
{
    constexpr float headRadius = 5.0f;
    drawSoftShadow (g, circle (c, headRadius), scale, { 1.0f, 1.6f }, 2, juce::Colours::black.withAlpha (0.55f));

    // Countersink: the panel's edge round the head, dark on the upper left.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff55575c), c.x - 5.5f, c.y - 5.5f,
                                             juce::Colour (0xffe8eaee), c.x + 5.5f, c.y + 5.5f, false));
    // Drawn 0.7 px larger than the head so that a thin ring of this gradient shows around it.
    g.fillPath (circle (c, headRadius + 0.7f));

    juce::ColourGradient head (juce::Colour (0xfff4f5f7), c.x - 2.0f, c.y - 2.5f,
                               juce::Colour (0xff6c6f76), c.x + 4.0f, c.y + 5.0f, true);
    head.addColour (0.5, juce::Colour (0xffb8bbc1));
    g.setGradientFill (head);
    g.fillPath (circle (c, headRadius));

    // Cross recess: shadowed on its upper-left walls, lit on the lower right.
    juce::Path cross;
    cross.addRoundedRectangle (-3.3f, -0.65f, 6.6f, 1.3f, 0.4f);
    cross.addRoundedRectangle (-0.65f, -3.3f, 1.3f, 6.6f, 0.4f);
    // The cross is built around the origin, so it is rotated by slotAngle before it is moved to
    // the screw's centre.
    const auto place = juce::AffineTransform::rotation (slotAngle).translated (c.x, c.y);
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    // The lit copy is drawn first, nudged 0.3 px down and right, then the dark cross goes over it,
    // so only a sliver of light shows along the lower-right walls.
    g.fillPath (cross, place.translated (0.3f, 0.3f));
    g.setColour (juce::Colour (0xff2a2b2f));
    g.fillPath (cross, place);

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.strokePath (circle (c, headRadius), juce::PathStrokeType (0.4f));
}

void drawKnobWell (juce::Graphics& g, juce::Point<float> c)
{
    constexpr float wellRadius = 42.0f;
    // The well's wall: in shadow at the upper left, lit at the lower right (it is a recess).
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3c3e43), c.x - wellRadius, c.y - wellRadius,
                                             juce::Colour (0xfff2f3f5), c.x + wellRadius * 0.7f, c.y + wellRadius * 0.7f, false));
    // The outer disc reaches one pixel past the well radius and carries the lit wall. The
    // near-black disc inside it leaves a ring about 1.4 px wide.
    g.fillPath (circle (c, wellRadius + 1.0f));
    g.setColour (juce::Colour (0xff1b1c1f));
    g.fillPath (circle (c, wellRadius - 0.4f));
}

void drawDottedScale (juce::Graphics& g, const ArtworkFonts& fonts, juce::Point<float> c,
                      const std::vector<double>& dots, const std::vector<ScaleMark>& marks)
{
    constexpr float dotRadius = 45.5f;
    constexpr float legendGap = 2.6f; // between a mark's dot and the nearest edge of its legend
    const juce::Colour ink (0xff1c1d20);
    const auto font = fonts.legend (legendHeight);

    g.setColour (ink);

    for (const auto position : dots)
    {
        const auto p = onSweep (c, position, dotRadius);
        // Plain dots are 2 px across; the marks below get 3 px dots.
        g.fillEllipse (p.x - 1.0f, p.y - 1.0f, 2.0f, 2.0f);
    }

    for (const auto& mark : marks)
    {
        const auto p = onSweep (c, mark.position, dotRadius);
        // The colour is reset on each pass because printCentred sets its own ink.
        g.setColour (ink);
        g.fillEllipse (p.x - 1.5f, p.y - 1.5f, 3.0f, 3.0f);

        if (mark.legend.isEmpty())
            continue;

        // Out along the radius far enough that the legend's box clears the dot whatever its width.
        const auto outward = (onSweep (c, mark.position, 1.0f) - c);
        const float halfWidth = 0.5f * font.getStringWidthFloat (mark.legend);
        const float halfHeight = 0.36f * font.getHeight();
        // The distance from the dot to the legend's centre is the gap, plus the dot radius of 1.5,
        // plus the half-extent of the legend box projected onto the radius. For a mark straight up
        // (outward 0,-1) only the half-height counts; for a mark to the side (outward ±1,0) only
        // the half-width counts.
        const float reach = legendGap + 1.5f + halfWidth * std::abs (outward.x) + halfHeight * std::abs (outward.y);
        printCentred (g, mark.legend, p + outward * reach, font);
    }
}

void drawLampSocket (juce::Graphics& g, juce::Point<float> c)
{
    constexpr float rimRadius = 6.6f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff6f7f9), c.x - rimRadius, c.y - rimRadius,
                                             juce::Colour (0xff4c4e54), c.x + rimRadius, c.y + rimRadius, false));
    // The rim is lit on the upper left. The seat filled next is 1.4 px smaller and runs from black
    // to dark grey in the same direction, leaving a bright turned ring.
    g.fillPath (circle (c, rimRadius));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff050505), c.x - 3.0f, c.y - 3.0f,
                                             juce::Colour (0xff303236), c.x + 4.5f, c.y + 4.5f, false));
    g.fillPath (circle (c, rimRadius - 1.4f));
}

void drawButtonOutline (juce::Graphics& g, juce::Point<float> c, float radius)
{
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    // A white stroke offset half a pixel down and right, under the dark stroke, gives the printed
    // line a lit lower edge. The engrave functions below use the same pattern.
    g.strokePath (circle (c.translated (0.5f, 0.5f), radius), juce::PathStrokeType (0.8f));
    g.setColour (juce::Colour (0xff2a2b2f));
    g.strokePath (circle (c, radius), juce::PathStrokeType (0.8f));
}

void engraveRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.drawRoundedRectangle (area.translated (0.5f, 0.5f), corner, 0.8f);
    g.setColour (juce::Colour (0xff3a3b40).withAlpha (0.85f));
    g.drawRoundedRectangle (area, corner, 0.8f);
}

void engraveLine (juce::Graphics& g, juce::Line<float> line)
{
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.drawLine (line.getStartX() + 0.5f, line.getStartY() + 0.5f, line.getEndX() + 0.5f, line.getEndY() + 0.5f, 0.8f);
    g.setColour (juce::Colour (0xff3a3b40).withAlpha (0.85f));
    g.drawLine (line, 0.8f);
}

void drawDarkWindow (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    // A white copy offset half a pixel down and right shows as a lit lip along the lower-right
    // edge of the window.
    g.fillRoundedRectangle (area.translated (0.5f, 0.5f), corner);
    g.setColour (juce::Colour (0xff0c0d0f));
    g.fillRoundedRectangle (area, corner);
    // A gradient from 80% black at the top edge to clear 3 px down, laid over the flat black,
    // gives the inner shadow under the top edge.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.8f), area.getX(), area.getY(),
                                             juce::Colours::transparentBlack, area.getX(), area.getY() + 3.0f, false));
    g.fillRoundedRectangle (area, corner);
}

void printCentred (juce::Graphics& g, const juce::String& text, juce::Point<float> c, const juce::Font& font, juce::Colour ink)
{
    g.setFont (font);
    g.setColour (ink);
    // A fixed box, 200 px wide and one font height tall, is centred on c, so any legend that fits
    // is centred both ways whatever its width.
    g.drawText (text, juce::Rectangle<float> (200.0f, font.getHeight()).withCentre (c), juce::Justification::centred, false);
}

void printLeft (juce::Graphics& g, const juce::String& text, juce::Point<float> leftCentre, const juce::Font& font, juce::Colour ink)
{
    g.setFont (font);
    g.setColour (ink);
    // The box starts at leftCentre.x and is centred vertically on leftCentre.y, one font height
    // tall and 200 px wide.
    g.drawText (text, juce::Rectangle<float> (leftCentre.x, leftCentre.y - 0.5f * font.getHeight(), 200.0f, font.getHeight()),
                juce::Justification::centredLeft, false);
}

} // namespace Quorvik9R::Artwork::PanelElements
