#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdint>

namespace Quorvik9R::Artwork
{

/** A small deterministic generator, so the same program always draws the same grain. */
class Grain
{
public:
    explicit Grain (std::uint32_t seed) : state (seed != 0 ? seed : 0x9e3779b9u) {}

    /** Uniform in [0, 1). */
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float> (state >> 8) * (1.0f / 16777216.0f);
    }

private:
    std::uint32_t state;
};

/** Anti-aliased coverage of a pixel whose centre lies at distance r from the centre of a disc. */
inline float discCoverage (float r, float radius)
{
    return juce::jlimit (0.0f, 1.0f, radius - r + 0.5f);
}

inline float smoothStep (float edge0, float edge1, float x)
{
    const float t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

/** Blends a colour computed for each pixel centre (x + 0.5, y + 0.5) over an ARGB image. */
template <typename Shader>
void shadePixels (juce::Image& image, Shader&& shader)
{
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        for (int x = 0; x < pixels.width; ++x)
        {
            const juce::Colour colour = shader (static_cast<float> (x) + 0.5f, static_cast<float> (y) + 0.5f);

            if (colour.getAlpha() != 0)
                reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y))->blend (colour.getPixelARGB());
        }
    }
}

/** Grey level (0..1) with a little colour temperature, as an opaque colour. */
inline juce::Colour steel (float level, float alpha = 1.0f)
{
    const float v = juce::jlimit (0.0f, 1.0f, level);
    return juce::Colour::fromFloatRGBA (v * 0.985f, v * 0.99f, juce::jmin (1.0f, v * 1.02f), alpha);
}

/** Where a pixel centre lies relative to the centre of a round part. */
struct Around
{
    float dx, dy, r;

    /** How squarely a surface whose outward normal points this way faces the light from the
        upper left: +1 facing it, -1 turned away. */
    float facingLight() const { return r > 0.0f ? (-dx - dy) / (r * 1.41421356f) : 0.0f; }
};

/** Blends a colour computed from each pixel's place relative to a centre. */
template <typename Shader>
void shadeAround (juce::Image& image, juce::Point<float> centre, Shader&& shader)
{
    shadePixels (image, [&] (float x, float y)
    {
        const float dx = x - centre.x, dy = y - centre.y;
        return shader (Around { dx, dy, std::sqrt (dx * dx + dy * dy) });
    });
}

/** Shades a disc in grey levels (see steel), with an anti-aliased edge. */
template <typename Level>
void shadeDisc (juce::Image& image, juce::Point<float> centre, float radius, Level&& level)
{
    shadeAround (image, centre, [&] (const Around& p)
    {
        const float coverage = discCoverage (p.r, radius);
        return coverage > 0.0f ? steel (level (p), coverage) : juce::Colour();
    });
}

} // namespace Quorvik9R::Artwork
