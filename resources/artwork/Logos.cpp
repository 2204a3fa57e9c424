/*
 * Draws two small printed marks into a given box: a ring holding a Q with a tail stroke, and a
 * filled badge with "OSK" above one cycle of a sine wave. Both take their geometry from the box,
 * so each can be placed at any size.
 */
#include "PanelArtwork.h"
#include "PanelElements.h"

namespace Quorvik9R::Artwork
{

void drawMakerRoundel (juce::Graphics& g, const ArtworkFonts& fonts, juce::Rectangle<float> box)
{
    // A Q in a ring whose tail breaks out of it: the maker's mark.
    const auto c = box.getCentre();
    // Using the shorter side keeps the ring round, and the 0.6 px inset keeps the 1 px line inside
    // the box: a 12 px box gives a radius of 5.4.
    const float radius = 0.5f * juce::jmin (box.getWidth(), box.getHeight()) - 0.6f;
    const juce::Colour ink (0xff1c1d20);

    g.setColour (ink);
    g.drawEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius, 1.0f);
    PanelElements::printCentred (g, "Q", c.translated (0.0f, -0.3f), fonts.nameplate (radius * 1.7f), ink);

    juce::Path tail;
    // The tail starts inside the ring, lower right of the centre, and runs out to 1.15 radii
    // across and 1.1 down, past the ring.
    tail.startNewSubPath (c.x + 0.35f * radius, c.y + 0.45f * radius);
    tail.lineTo (c.x + 1.15f * radius, c.y + 1.1f * radius);
    g.strokePath (tail, juce::PathStrokeType (1.1f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawSeriesBadge (juce::Graphics& g, const ArtworkFonts& fonts, juce::Rectangle<float> box)
{
    // "OSK" on a black badge over one cycle of a sine: the mark of the product line.
    const juce::Colour ink (0xff1c1d20);
    g.setColour (ink);
    g.fillRoundedRectangle (box, 2.0f);

    // The text takes the top 62 % of the badge and the wave the rest. For an 11 px badge that is
    // 6.82 px of text, and a wave box 4.18 − 1.6 = 2.58 px high.
    const auto text = box.withTrimmedBottom (box.getHeight() * 0.38f);
    PanelElements::printCentred (g, "OSK", text.getCentre().translated (0.0f, 0.6f), fonts.legend (text.getHeight() * 1.05f),
                                 juce::Colour (0xffe9e6dc));

    juce::Path wave;
    const auto waveBox = box.withTrimmedTop (box.getHeight() * 0.62f).reduced (2.5f, 0.8f);

    // 25 points with t from 0 to 1 trace one full cycle; the minus sign makes the first half rise,
    // because screen y grows downward.
    for (int i = 0; i <= 24; ++i)
    {
        const float t = (float) i / 24.0f;
        const juce::Point<float> p { waveBox.getX() + t * waveBox.getWidth(),
                                     waveBox.getCentreY() - 0.5f * waveBox.getHeight() * std::sin (t * juce::MathConstants<float>::twoPi) };
        if (i == 0)
            wave.startNewSubPath (p);
        else
            wave.lineTo (p);
    }

    g.setColour (juce::Colour (0xffd9a441));
    g.strokePath (wave, juce::PathStrokeType (0.7f));
}

} // namespace Quorvik9R::Artwork
