/*
 * Renders the whole front panel at artwork scale onto a brushed-metal ground, then cuts it into
 * left and right halves. Drawing both halves into one image before splitting keeps the grain and
 * the printing continuous across the centre seam.
 */
#include "PanelArtwork.h"

#include "PanelHalves.h"
#include "PanelElements.h"
#include "PanelLayout.h"

namespace Quorvik9R::Artwork
{

juce::Image drawFrontPanel (const ArtworkFonts& fonts)
{
    const auto scale = PanelLayout::artworkScale;
    // The image is not cleared (last argument false) because fillBrushedMetal writes every pixel
    // before anything is drawn over it.
    juce::Image panel (juce::Image::ARGB, (int) (PanelLayout::width * scale), (int) (PanelLayout::height * scale), false);
    PanelElements::fillBrushedMetal (panel);

    juce::Graphics g (panel);
    g.addTransform (juce::AffineTransform::scale (scale));
    drawInputAndBoostHalf (g, fonts);
    drawFilterHalf (g, fonts);
    return panel;
}

juce::Image panelHalf (const juce::Image& frontPanel, bool rightHalf)
{
    const int halfWidth = frontPanel.getWidth() / 2;
    return frontPanel.getClippedImage ({ rightHalf ? halfWidth : 0, 0, halfWidth, frontPanel.getHeight() })
        .convertedToFormat (juce::Image::RGB);
}

} // namespace Quorvik9R::Artwork
