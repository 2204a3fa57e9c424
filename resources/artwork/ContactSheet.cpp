/*
 * Lays every picture out on one sheet, each in a cell with a caption, a half-size copy and a
 * full-size copy over a checkerboard so that transparency shows. A first pass flows the cells left
 * to right into rows no wider than sheetWidth and stores their positions. A second pass draws into
 * those positions, so the sheet height is known before the image is made.
 */
#include "ArtworkSet.h"

namespace Quorvik9R::Artwork
{

namespace
{
    constexpr int margin = 16;
    constexpr int minimumCellWidth = 230; // room for the caption
    constexpr int captionHeight = 18;
    constexpr int sheetWidth = 1500;

    juce::Rectangle<int> cellSize (const juce::Image& image)
    {
        // The width is half the image, plus the full image, plus three margins: left, between and
        // right. A 120 px button gives 60 + 120 + 48 = 228, raised to 230; a 166 px knob gives 83
        // + 166 + 48 = 297 by 166 + 18 + 32 = 216.
        return { 0, 0, juce::jmax (minimumCellWidth, image.getWidth() / 2 + image.getWidth() + 3 * margin),
                 image.getHeight() + captionHeight + 2 * margin };
    }

    void fillCheckerboard (juce::Graphics& g, juce::Rectangle<int> area)
    {
        g.saveState();
        // The clip trims the last row and column of 8 px tiles to the area when its size is not a
        // multiple of 8.
        g.reduceClipRegion (area);

        for (int y = area.getY(); y < area.getBottom(); y += 8)
            for (int x = area.getX(); x < area.getRight(); x += 8)
            {
                // The parity is counted from the area's own origin, so every checkerboard starts
                // with the lighter tile at its top left, wherever the area lies.
                g.setColour (((x - area.getX()) / 8 + (y - area.getY()) / 8) % 2 == 0 ? juce::Colour (0xff8a8a8a)
                                                                                    : juce::Colour (0xff6e6e6e));
                g.fillRect (x, y, 8, 8);
            }

        g.restoreState();
    }
} // namespace

juce::Image drawContactSheet (const std::vector<NamedImage>& set, const juce::Font& captionFont)
{
    // Flow the cells into rows, then draw them.
    std::vector<juce::Rectangle<int>> cells;
    int x = 0, y = 0, rowHeight = 0;

    for (const auto& entry : set)
    {
        auto cell = cellSize (entry.image);

        // The x > 0 test gives a cell wider than the sheet a row of its own and never leaves an
        // empty row before it.
        if (x + cell.getWidth() > sheetWidth && x > 0)
        {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }

        cells.push_back (cell.withPosition (x, y));
        x += cell.getWidth();
        rowHeight = juce::jmax (rowHeight, cell.getHeight());
    }

    // The height is the top of the last row plus that row's tallest cell.
    juce::Image sheet (juce::Image::RGB, sheetWidth, y + rowHeight, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff3a3a3a));
    g.setFont (captionFont);

    for (size_t i = 0; i < set.size(); ++i)
    {
        const auto& image = set[i].image;
        // The cell is inset by half a margin here, and the copies by another half below, so the
        // pictures sit a full margin in from the cell edge.
        const auto cell = cells[i].reduced (margin / 2);
        g.setColour (juce::Colours::white);
        g.drawSingleLineText (set[i].name + "  " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight()),
                              cell.getX(), cell.getY() + captionHeight - 5);

        const juce::Rectangle<int> small (cell.getX() + margin / 2, cell.getY() + captionHeight + margin / 2,
                                          image.getWidth() / 2, image.getHeight() / 2);
        const juce::Rectangle<int> full (small.getRight() + margin, small.getY(), image.getWidth(), image.getHeight());
        fillCheckerboard (g, small);
        fillCheckerboard (g, full);
        // drawImage scales the picture into the half-size rectangle, while drawImageAt draws it
        // pixel for pixel.
        g.drawImage (image, small.toFloat());
        g.drawImageAt (image, full.getX(), full.getY());
    }

    return sheet;
}

} // namespace Quorvik9R::Artwork
