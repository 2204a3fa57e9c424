#include "ControlImages.h"
#include "PixelShading.h"
#include "SoftShadow.h"

namespace Quorvik9R::Artwork
{

namespace
{
    constexpr int switchWidth = 80;
    constexpr int switchHeight = 94;
    const juce::Point<float> centre { 40.0f, 47.0f };
    constexpr float nutAcrossCorners = 29.0f; // radius to the corners
    constexpr float bushingRadius = 14.5f;
    constexpr float holeRadius = 6.5f;
    constexpr float ballRadius = 7.5f;
    constexpr float leverReach = 32.0f; // from the centre to the ball's centre

    juce::Path hexagon (juce::Point<float> c, float radius)
    {
        juce::Path p;

        for (int i = 0; i < 6; ++i)
        {
            const float a = juce::MathConstants<float>::pi / 3.0f * (float) i;
            const juce::Point<float> corner { c.x + radius * std::cos (a), c.y + radius * std::sin (a) };

            if (i == 0)
                p.startNewSubPath (corner);
            else
                p.lineTo (corner);
        }

        p.closeSubPath();
        return p;
    }

    juce::Path disc (juce::Point<float> c, float radius)
    {
        juce::Path p;
        p.addEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius);
        return p;
    }

    /** Chrome across a cylinder lying along the lever: dark edges, a highlight left of centre. */
    juce::ColourGradient chromeAcross (float left, float right, float y)
    {
        juce::ColourGradient gradient (juce::Colour (0xff3a3c40), left, y, juce::Colour (0xff2c2e32), right, y, false);
        gradient.addColour (0.22, juce::Colour (0xffc8ccd2));
        gradient.addColour (0.36, juce::Colour (0xfffbfbfb));
        gradient.addColour (0.55, juce::Colour (0xff9a9ea6));
        gradient.addColour (0.8, juce::Colour (0xff5a5e66));
        return gradient;
    }

    void drawBall (juce::Graphics& g, juce::Point<float> c, float radius)
    {
        juce::ColourGradient shine (juce::Colours::white, c.x - 0.35f * radius, c.y - 0.4f * radius,
                                    juce::Colour (0xff2a2c30), c.x + 0.2f * radius, c.y + 1.1f * radius, true);
        shine.addColour (0.25, juce::Colour (0xffd8dce2));
        shine.addColour (0.7, juce::Colour (0xff6e727a));
        g.setGradientFill (shine);
        g.fillPath (disc (c, radius));
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.strokePath (disc (c, radius - 0.3f), juce::PathStrokeType (0.6f));
    }
} // namespace

juce::Image drawSwitchBase()
{
    juce::Image image (juce::Image::ARGB, switchWidth, switchHeight, true);
    juce::Graphics g (image);

    const auto nut = hexagon (centre, nutAcrossCorners);
    drawSoftShadow (g, nut, 1.0f, { 2.0f, 3.0f }, 4, juce::Colours::black.withAlpha (0.6f));

    // Faces of the nut: brushed steel, lit from the upper left.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe4e6ea), centre.x - 20.0f, centre.y - 24.0f,
                                             juce::Colour (0xff55585e), centre.x + 20.0f, centre.y + 24.0f, false));
    g.fillPath (nut);
    g.setColour (juce::Colour (0xff303236));
    g.strokePath (nut, juce::PathStrokeType (1.0f));

    // The chamfer turned on the nut's face, a ring that catches light opposite to the faces.
    const float chamfer = nutAcrossCorners * 0.866f - 1.5f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff7a7e86), centre.x - chamfer, centre.y - chamfer,
                                             juce::Colour (0xffeef0f3), centre.x + chamfer, centre.y + chamfer, false));
    g.strokePath (disc (centre, chamfer), juce::PathStrokeType (1.6f));

    // Threaded bushing: concentric ridges.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff0f2f5), centre.x - bushingRadius, centre.y - bushingRadius,
                                             juce::Colour (0xff4a4d53), centre.x + bushingRadius, centre.y + bushingRadius, false));
    g.fillPath (disc (centre, bushingRadius));

    for (float r = holeRadius + 2.0f; r < bushingRadius; r += 2.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (0.28f));
        g.strokePath (disc (centre, r), juce::PathStrokeType (0.8f));
    }

    g.setColour (juce::Colour (0xff26282c));
    g.strokePath (disc (centre, bushingRadius), juce::PathStrokeType (0.8f));

    // The hole the lever comes out of.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff020202), centre.x - 2.0f, centre.y - 2.0f,
                                             juce::Colour (0xff3a3c40), centre.x + holeRadius, centre.y + holeRadius, false));
    g.fillPath (disc (centre, holeRadius));
    return image;
}

juce::Image drawSwitchLever (LeverPosition position)
{
    juce::Image image (juce::Image::ARGB, switchWidth, switchHeight, true);
    juce::Graphics g (image);

    if (position == LeverPosition::centre)
    {
        // Seen end on: only the ball, standing out of the bushing towards the viewer.
        const float radius = ballRadius + 1.5f;
        drawSoftShadow (g, disc (centre, radius), 1.0f, { 3.0f, 4.5f }, 4, juce::Colours::black.withAlpha (0.55f));
        drawBall (g, centre, radius);
        return image;
    }

    const float direction = position == LeverPosition::up ? -1.0f : 1.0f;
    const juce::Point<float> tip { centre.x, centre.y + direction * leverReach };

    // A bat that tapers from the bushing to the ball, with a rounded root. The outline runs the
    // same way round as the root's circle whichever way the lever is thrown: under the non-zero
    // rule an opposite winding would cut the root out of the thrown-down lever.
    const float side = position == LeverPosition::up ? 1.0f : -1.0f;
    juce::Path shaft;
    shaft.startNewSubPath (centre.x - 4.5f * side, centre.y);
    shaft.lineTo (tip.x - 3.0f * side, tip.y);
    shaft.lineTo (tip.x + 3.0f * side, tip.y);
    shaft.lineTo (centre.x + 4.5f * side, centre.y);
    shaft.closeSubPath();
    shaft.addPath (disc (centre, 4.5f));

    juce::Path silhouette (shaft);
    silhouette.addPath (disc (tip, ballRadius));
    drawSoftShadow (g, silhouette, 1.0f, { 3.0f, 4.5f }, 3, juce::Colours::black.withAlpha (0.5f));

    g.setGradientFill (chromeAcross (centre.x - 4.5f, centre.x + 4.5f, centre.y));
    g.fillPath (shaft);
    // Edge lines along the two long sides only, so no seam shows across the root.
    juce::Path sides;
    sides.startNewSubPath (centre.x - 4.5f, centre.y);
    sides.lineTo (tip.x - 3.0f, tip.y);
    sides.startNewSubPath (centre.x + 4.5f, centre.y);
    sides.lineTo (tip.x + 3.0f, tip.y);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.strokePath (sides, juce::PathStrokeType (0.6f));

    drawBall (g, tip, ballRadius);
    return image;
}

} // namespace Quorvik9R::Artwork
