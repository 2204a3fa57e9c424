/*
 * Draws a frequency response as a PNG plot and writes it. Axes maps frequency logarithmically from
 * 20 Hz to 20 kHz across the plot area, and decibels linearly, bottom to top. The decibel range
 * comes from plotDecibelRange; the grid, the clipped curve, the frame and the labels are painted
 * in that order, and writePng encodes the image in memory before handing it to
 * PendingOutputFile::writeWhole.
 */
#include "ResponsePlot.h"
#include "PendingOutputFile.h"

#include <cmath>

namespace Quorvik9R::render
{

namespace
{
    constexpr int width = 900, height = 480;
    constexpr double lowestFrequency = 20.0, highestFrequency = 20000.0;
    constexpr double gridStepDecibels = 6.0;

    const juce::Colour background { 0xfff7f5f0 }, plotArea { 0xffffffff }, gridLine { 0xffdedad2 },
                       zeroLine { 0xff8c8577 }, curveColour { 0xffb2261b }, textColour { 0xff333333 };

    struct Axes
    {
        juce::Rectangle<float> area;
        juce::Range<double> decibels;

        // Position is log(f / 20) / log(1000): 20 Hz is the left edge, 20 kHz the right, and about
        // 632.5 Hz the middle.
        float x (double frequency) const
        {
            const auto position = std::log (frequency / lowestFrequency) / std::log (highestFrequency / lowestFrequency);
            return area.getX() + (float) position * area.getWidth();
        }

        float y (double db) const
        {
            // The bottom edge is the range start and the top is its end; decibels outside the
            // range land outside the area.
            const auto position = (db - decibels.getStart()) / decibels.getLength();
            return area.getBottom() - (float) position * area.getHeight();
        }
    };

    juce::String frequencyLabel (double frequency)
    {
        // Frequencies of 1 kHz and up are shown in thousands with a "k"; below that the fraction
        // is cut off.
        return frequency >= 1000.0 ? juce::String (frequency / 1000.0) + "k" : juce::String ((int) frequency);
    }

    void drawGrid (juce::Graphics& g, const Axes& axes)
    {
        g.setFont (juce::Font (13.0f));

        // The decades 10 to 10000 times 1 to 9 are filtered to 20 Hz to 20 kHz, so the first line
        // drawn is at 20 Hz. Multiples 1, 2 and 5 get a darker, labelled line: 20, 50, 100, 200,
        // 500, 1k, 2k, 5k, 10k and 20k.
        for (double decade = 10.0; decade <= 10000.0; decade *= 10.0)
        {
            for (int multiple = 1; multiple <= 9; ++multiple)
            {
                const auto f = decade * multiple;
                if (f < lowestFrequency || f > highestFrequency)
                    continue;

                const auto x = axes.x (f);
                const auto labelled = multiple == 1 || multiple == 2 || multiple == 5;
                g.setColour (labelled ? gridLine.darker (0.15f) : gridLine);
                g.drawVerticalLine (juce::roundToInt (x), axes.area.getY(), axes.area.getBottom());
                if (labelled)
                {
                    g.setColour (textColour);
                    g.drawText (frequencyLabel (f), juce::Rectangle<float> (x - 30.0f, axes.area.getBottom() + 4.0f, 60.0f, 16.0f),
                                juce::Justification::centredTop);
                }
            }
        }

        // Lines fall every 6 dB from the start; the 0.001 of slack keeps the top line from being
        // lost to rounding in the repeated additions.
        for (auto db = axes.decibels.getStart(); db <= axes.decibels.getEnd() + 0.001; db += gridStepDecibels)
        {
            const auto y = axes.y (db);
            g.setColour (db == 0.0 ? zeroLine : gridLine);
            g.drawHorizontalLine (juce::roundToInt (y), axes.area.getX(), axes.area.getRight());
            g.setColour (textColour);
            // "%+d" would print zero as "+0", and the replace turns it into "0".
            g.drawText (juce::String::formatted ("%+d", (int) db).replace ("+0", "0"),
                        juce::Rectangle<float> (axes.area.getX() - 50.0f, y - 8.0f, 44.0f, 16.0f),
                        juce::Justification::centredRight);
        }
    }

    void drawCurve (juce::Graphics& g, const Axes& axes, const std::vector<ResponsePoint>& points)
    {
        juce::Path curve;
        for (const auto& point : points)
        {
            // Far below the floor the exact depth does not matter; keep the path's numbers sane.
            const auto db = std::max (point.decibels, axes.decibels.getStart() - 100.0);
            const juce::Point<float> p (axes.x (point.frequency), axes.y (db));
            // The first point is found by address, and it starts the path. An empty list gives an
            // empty path, and nothing is stroked.
            if (&point == &points.front())
                curve.startNewSubPath (p);
            else
                curve.lineTo (p);
        }

        // The state saved here is restored when clip goes out of scope, so later text is not
        // clipped to the plot area.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (axes.area.toNearestInt());
        g.setColour (curveColour);
        g.strokePath (curve, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
} // namespace

// The floor is always -36 dB. The top starts at 24 and rises in 6 dB steps until each point is
// more than 1 dB below it: a 25 dB point pushes it to 30, because 25 > 23 but not > 29.
juce::Range<double> plotDecibelRange (const std::vector<ResponsePoint>& points)
{
    auto top = 24.0;
    for (const auto& point : points)
        while (point.decibels > top - 1.0)
            top += gridStepDecibels;
    return { -36.0, top };
}

juce::Image drawResponsePlot (const std::vector<ResponsePoint>& points, const juce::String& title, double sampleRate)
{
    // The image is cleared on creation and then filled with the background colour.
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);

    // The plot area is 812 by 384 pixels, starting at (64, 48). The margins hold the title, the
    // frequency labels and the decibel labels.
    const Axes axes { juce::Rectangle<float> (64.0f, 48.0f, (float) width - 88.0f, (float) height - 96.0f),
                      plotDecibelRange (points) };

    g.setColour (plotArea);
    g.fillRect (axes.area);
    drawGrid (g, axes);
    drawCurve (g, axes, points);
    g.setColour (zeroLine);
    g.drawRect (axes.area, 1.0f);

    g.setColour (textColour);
    g.setFont (juce::Font (17.0f, juce::Font::bold));
    g.drawText (title, juce::Rectangle<float> (axes.area.getX(), 12.0f, axes.area.getWidth(), 24.0f),
                juce::Justification::centredLeft);
    g.setFont (juce::Font (13.0f));
    g.drawText ("dB", juce::Rectangle<float> (8.0f, axes.area.getY() - 30.0f, 50.0f, 16.0f), juce::Justification::centredRight);
    g.drawText ("Hz  |  magnitude, Analog off, " + juce::String (sampleRate / 1000.0, 1) + " kHz",
                juce::Rectangle<float> (axes.area.getX(), (float) height - 26.0f, axes.area.getWidth(), 16.0f),
                juce::Justification::centredRight);
    return image;
}

juce::Result writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (image, png))
        return juce::Result::fail ("cannot encode the plot as PNG");
    // The PNG is built in memory first, so an encoding failure writes nothing at all.
    return PendingOutputFile::writeWhole (file, png.getData(), png.getDataSize());
}

} // namespace Quorvik9R::render
