#include "ControlImages.h"
#include "PixelShading.h"
#include "SoftShadow.h"

namespace Quorvik9R::Artwork
{

namespace
{
    constexpr int buttonSize = 120;
    constexpr float centre = 60.0f;
    constexpr float bezelRadius = 42.0f; // with its shadow the button stays within 46 px of 120
    constexpr float grooveRadius = 35.0f;
    constexpr float lensRadius = 31.5f;

    juce::Path disc (float radius)
    {
        juce::Path p;
        p.addEllipse (centre - radius, centre - radius, 2.0f * radius, 2.0f * radius);
        return p;
    }

    void drawBezel (juce::Image& image)
    {
        {
            juce::Graphics g (image);
            drawSoftShadow (g, disc (bezelRadius), 1.0f, { 0.8f, 1.2f }, 2, juce::Colours::black.withAlpha (0.7f));
        }

        // The lens covers the middle later on.
        shadeDisc (image, { centre, centre }, bezelRadius, [] (const Around& p)
        {
            const float light = p.facingLight();
            // A domed black ring: bright where its outer shoulder faces the light.
            const float shoulder = smoothStep (bezelRadius - 6.0f, bezelRadius - 1.5f, p.r);
            const float level = 0.07f + 0.05f * light + shoulder * 0.16f * juce::jmax (0.0f, light);

            // The groove round the lens: in shadow on the lit side, catching light opposite.
            const float groove = 1.0f - smoothStep (grooveRadius, grooveRadius + 2.5f, p.r);
            return level * (1.0f - groove) + groove * (0.02f + 0.12f * juce::jmax (0.0f, -light));
        });
    }

    void drawLens (juce::Image& image, const LensColours& colours, bool lit)
    {
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xff050505));
        g.fillPath (disc (grooveRadius - 0.5f));

        if (lit)
        {
            juce::ColourGradient glow (colours.litCore, centre - 4.0f, centre - 5.0f,
                                       colours.lit.darker (0.35f), centre + lensRadius, centre + lensRadius * 0.3f, true);
            glow.addColour (0.45, colours.lit);
            g.setGradientFill (glow);
        }
        else
        {
            juce::ColourGradient dull (colours.unlit.brighter (0.15f), centre - 6.0f, centre - 8.0f,
                                       colours.unlit.darker (0.7f), centre + lensRadius, centre + lensRadius * 0.4f, true);
            g.setGradientFill (dull);
        }

        g.fillPath (disc (lensRadius));

        if (lit)
        {
            // Light spilling from the lens onto the groove.
            juce::ColourGradient halo (colours.lit.withAlpha (0.6f), centre, centre,
                                       colours.lit.withAlpha (0.0f), centre, centre - grooveRadius - 2.0f, true);
            halo.addColour (lensRadius / (grooveRadius + 2.0f), colours.lit.withAlpha (0.6f));
            g.setGradientFill (halo);
            juce::Path ring = disc (grooveRadius + 2.0f);
            ring.addPath (disc (lensRadius));
            ring.setUsingNonZeroWinding (false);
            g.fillPath (ring);
        }

        // A frosted lens with a soft specular reflection of the light, upper left.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (lit ? 0.35f : 0.28f), centre - 10.0f, centre - 20.0f,
                                                 juce::Colours::white.withAlpha (0.0f), centre + 2.0f, centre + 2.0f, false));
        g.fillEllipse (centre - 24.0f, centre - 27.0f, 38.0f, 26.0f);

        // Edge of the lens, seated in the bezel.
        g.setColour (juce::Colours::black.withAlpha (lit ? 0.35f : 0.6f));
        g.strokePath (disc (lensRadius), juce::PathStrokeType (1.2f));
    }
} // namespace

juce::Image drawPushButton (const LensColours& colours, bool lit)
{
    juce::Image image (juce::Image::ARGB, buttonSize, buttonSize, true);
    drawBezel (image);
    drawLens (image, colours, lit);
    return image;
}

} // namespace Quorvik9R::Artwork
