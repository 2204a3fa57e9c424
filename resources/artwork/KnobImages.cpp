#include "ControlImages.h"
#include "PixelShading.h"
#include "SoftShadow.h"

namespace Quorvik9R::Artwork
{

namespace
{
    constexpr int knobSize = 166;
    constexpr float centre = 83.0f;
    const juce::Point<float> middle { centre, centre };
    constexpr float faceRadius = 77.0f;
    constexpr float bodyRadius = 54.0f;
    constexpr float capRadius = 38.5f;
    constexpr float lightAngle = -0.7853982f; // top left, clockwise from straight up

    float angleFromUp (float dx, float dy) { return std::atan2 (dx, -dy); }

    /** Brightness of a conical (spun) surface: two bright wedges along the light's axis. */
    float conicalSheen (float angle, float sharpness)
    {
        return std::pow (0.5f + 0.5f * std::cos (2.0f * (angle - lightAngle)), sharpness);
    }

    /** Fine concentric grain of spun metal, one value per radius step. */
    std::vector<float> spunGrain (std::uint32_t seed)
    {
        Grain grain (seed);
        std::vector<float> rings (4 * knobSize);

        for (auto& ring : rings)
            ring = grain.next() - 0.5f;

        return rings;
    }
} // namespace

juce::Image drawKnobFace()
{
    juce::Image image (juce::Image::ARGB, knobSize, knobSize, true);
    const auto rings = spunGrain (0x51f3u);

    shadeDisc (image, middle, faceRadius, [&] (const Around& p)
    {
        const float outward = p.r / faceRadius;
        const float level = 0.06f + 0.20f * outward * conicalSheen (angleFromUp (p.dx, p.dy), 7.0f)
                          + 0.018f * rings[(size_t) (p.r * 4.0f)];

        // A narrow bevel at the edge catches the light on the upper left.
        return level + 0.16f * p.facingLight() * smoothStep (faceRadius - 3.5f, faceRadius - 1.5f, p.r);
    });

    return image;
}

juce::Image drawKnobPointer()
{
    juce::Image image (juce::Image::ARGB, knobSize, knobSize, true);

    // The body's shading is the same at every angle, because this layer turns with the value.
    shadeAround (image, middle, [] (const Around& p)
    {
        const float flute = std::sin (6.0f * angleFromUp (p.dx, p.dy));
        const float edge = bodyRadius - 4.5f * flute * flute;
        const float coverage = discCoverage (p.r, edge);

        if (coverage <= 0.0f)
            return juce::Colours::black.withAlpha (0.45f * (1.0f - smoothStep (edge, edge + 5.0f, p.r)));

        const float lip = smoothStep (edge - 3.0f, edge - 0.8f, p.r) * (1.0f - smoothStep (edge - 0.8f, edge + 0.5f, p.r));
        return steel (0.05f + 0.05f * (p.r / bodyRadius) + 0.22f * lip, coverage);
    });

    juce::Graphics g (image);
    const juce::Rectangle<float> bar (centre - 3.0f, centre - 75.0f, 6.0f, 47.0f);
    g.setColour (juce::Colour (0xff101010));
    g.fillRoundedRectangle (bar.expanded (1.0f), 3.5f);
    g.setColour (juce::Colour (0xfff6f4ee));
    g.fillRoundedRectangle (bar, 3.0f);
    return image;
}

juce::Image drawKnobCap()
{
    juce::Image image (juce::Image::ARGB, knobSize, knobSize, true);
    const auto rings = spunGrain (0xc0ffu);

    {
        juce::Graphics g (image);
        juce::Path disc;
        disc.addEllipse (centre - capRadius, centre - capRadius, 2.0f * capRadius, 2.0f * capRadius);
        drawSoftShadow (g, disc, 1.0f, { 3.0f, 4.5f }, 9, juce::Colours::black.withAlpha (0.55f));
    }

    // The shadow above reaches out to the image edge; nothing beyond it.
    shadeAround (image, middle, [] (const Around& p)
    {
        return juce::Colours::black.withAlpha (0.22f * (1.0f - smoothStep (capRadius, centre - 0.5f, p.r)));
    });

    shadeDisc (image, middle, capRadius, [&] (const Around& p)
    {
        const float level = 0.26f + 0.22f * conicalSheen (angleFromUp (p.dx, p.dy), 5.0f)
                          + 0.035f * rings[(size_t) (p.r * 4.0f)];

        // Bright turned rim, lit on the upper left.
        const float rim = smoothStep (capRadius - 4.0f, capRadius - 2.5f, p.r);
        return level * (1.0f - rim) + rim * (0.68f + 0.24f * p.facingLight());
    });

    return image;
}

} // namespace Quorvik9R::Artwork
