#include "ControlImages.h"
#include "PixelShading.h"

namespace Quorvik9R::Artwork
{

juce::Image drawLamp (juce::Colour colour)
{
    constexpr int size = 34;
    constexpr float centre = 17.0f;
    constexpr float glowRadius = 15.0f; // 15 px in the window: neighbours stand 15 to 16 px apart

    juce::Image image (juce::Image::ARGB, size, size, true);
    const auto core = colour.interpolatedWith (juce::Colours::white, 0.75f);

    shadeAround (image, { centre, centre }, [&] (const Around& p)
    {
        const float r = p.r;
        const float fade = 1.0f - smoothStep (glowRadius - 5.0f, glowRadius, r);
        const float glow = std::exp (-(r * r) / 40.0f);
        const float hot = std::exp (-(r * r) / 6.0f);
        const float alpha = juce::jlimit (0.0f, 1.0f, (0.25f + 0.75f * glow) * fade + hot);
        return colour.interpolatedWith (core, hot).withAlpha (alpha);
    });

    return image;
}

namespace
{
    constexpr int linkSize = 100;
    const juce::PathStrokeType linkStroke (11.0f);

    /** One link's outline stroked in white, clipped to a region when the region is not empty. */
    juce::Image strokeLink (const juce::Path& link, const juce::PathStrokeType& stroke,
                            const juce::AffineTransform& placement, const juce::Path& clip = {})
    {
        juce::Image image (juce::Image::ARGB, linkSize, linkSize, true);
        juce::Graphics g (image);

        if (! clip.isEmpty())
            g.reduceClipRegion (clip, placement);

        g.setColour (juce::Colours::white);
        g.strokePath (link, stroke, placement);
        return image;
    }

    /** Cuts a gap into one link where the other passes over it. */
    void cutGap (juce::Image& link, const juce::Image& passingOver)
    {
        juce::Image::BitmapData target (link, juce::Image::BitmapData::readWrite);
        juce::Image::BitmapData mask (passingOver, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < linkSize; ++y)
            for (int x = 0; x < linkSize; ++x)
                reinterpret_cast<juce::PixelARGB*> (target.getPixelPointer (x, y))
                    ->multiplyAlpha (255 - mask.getPixelColour (x, y).getAlpha());
    }
} // namespace

juce::Image drawLinkGlyph (bool on)
{
    // Two interlocked links of a chain, along the diagonal from lower left to upper right.
    const auto placement = juce::AffineTransform::rotation (-juce::MathConstants<float>::pi / 4.0f).translated (50.0f, 50.0f);
    juce::Path first, second, upperCrossing, lowerCrossing;
    first.addRoundedRectangle (-44.0f, -14.0f, 56.0f, 28.0f, 14.0f);
    second.addRoundedRectangle (-12.0f, -14.0f, 56.0f, 28.0f, 14.0f);
    upperCrossing.addRectangle (-9.0f, -26.0f, 18.0f, 18.0f);
    lowerCrossing.addRectangle (-9.0f, 8.0f, 18.0f, 18.0f);

    const juce::PathStrokeType gapStroke (19.0f);
    auto firstImage = strokeLink (first, linkStroke, placement);
    auto secondImage = strokeLink (second, linkStroke, placement);
    cutGap (firstImage, strokeLink (second, gapStroke, placement, upperCrossing));
    cutGap (secondImage, strokeLink (first, gapStroke, placement, lowerCrossing));

    juce::Image image (juce::Image::ARGB, linkSize, linkSize, true);
    {
        juce::Graphics g (image);
        g.drawImageAt (firstImage, 0, 0);
        g.drawImageAt (secondImage, 0, 0);
    }

    // Off: the same glyph, half transparent (alpha at most 120 of 255).
    if (! on)
        image.multiplyAllAlphas (120.0f / 255.0f);

    return image;
}

} // namespace Quorvik9R::Artwork
