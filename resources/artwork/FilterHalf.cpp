/*
 * Prints the filter half of the front panel. There are two framed sections, lowpass and highpass,
 * each with a legend, a dark window behind its frequency read-out, a logarithmic scale round its
 * cutoff knob, five slope lamps with their values and two button outlines. Control positions come
 * from PanelLayout, so the printing lines up with the controls placed at those bounds. The frames,
 * the version window and the screws use fixed coordinates.
 */
#include "PanelHalves.h"

#include "PanelElements.h"
#include "PanelLayout.h"

#include <cmath>

namespace Quorvik9R::Artwork
{

namespace
{
    namespace E = PanelElements;
    namespace L = PanelLayout;

    // Centring in float puts odd-sized bounds on a half pixel rather than rounding them.
    juce::Point<float> centreOf (juce::Rectangle<int> bounds) { return bounds.toFloat().getCentre(); }

    /** Knob position of a cutoff: the filters sweep 20 Hz to 20 kHz as 10^(3 p + 1.30103). */
    double positionOf (double hz) { return (std::log10 (hz) - 1.3010299957) / 3.0; }

    // Gathers what differs between the two sections, so one drawSection prints both.
    struct FilterSection
    {
        juce::String legend;
        juce::Rectangle<float> frame;
        juce::Rectangle<int> readout, knob, slopeButton, onButton;
        // Top of the slope-lamp row; the lamp centres and the printing above and below them are
        // placed from it.
        int ledY;
    };

    void drawFrequencyScale (juce::Graphics& g, const ArtworkFonts& fonts, juce::Point<float> c)
    {
        std::vector<double> dots;

        // Dots go at 2, 5 and 10 times each decade up to 20 kHz, giving ten dots from 20 Hz to 20
        // kHz; 50 kHz and 100 kHz fall away. For example, positionOf (1000) = (3 − 1.30103) / 3 ≈
        // 0.566.
        for (const double decade : { 10.0, 100.0, 1000.0, 10000.0 })
            for (const double step : { 2.0, 5.0, 10.0 })
                if (decade * step <= 20000.0)
                    dots.push_back (positionOf (decade * step));

        // The well goes down first, so the dots and numbers are printed over it.
        E::drawKnobWell (g, c);
        E::drawDottedScale (g, fonts, c, dots,
                            { { 0.0, "20" }, { positionOf (100.0), "100" }, { positionOf (500.0), "500" },
                              { positionOf (2000.0), "2k" }, { positionOf (10000.0), "10k" }, { 1.0, "20k" } });
        E::printCentred (g, "Hz", c.translated (0.0f, 45.5f), fonts.legend (E::legendHeight));
    }

    void drawSection (juce::Graphics& g, const ArtworkFonts& fonts, const FilterSection& s)
    {
        E::engraveRoundedRectangle (g, s.frame, 4.0f);

        // The legend and the read-out share the row of the frequency label, whose white text is
        // right-aligned and needs the dark window behind it.
        const auto row = s.readout.toFloat();
        E::printLeft (g, s.legend, { s.frame.getX() + 5.0f, row.getCentreY() }, fonts.legend (7.2f));
        // The window is 47 px wide and ends 1 px inside the read-out's right edge, with 1 px spare
        // above and below so the right-aligned text sits inside it.
        E::drawDarkWindow (g, { row.getRight() - 48.0f, row.getY() - 1.0f, 47.0f, row.getHeight() + 2.0f }, 2.0f);

        drawFrequencyScale (g, fonts, centreOf (s.knob));

        // The slope values print 13.5 px above the lamp centres, and the unit 13 px below the
        // middle lamp.
        const float ledCentreY = (float) s.ledY + 0.5f * (float) L::ledSize;
        const char* slopes[] = { "6", "12", "18", "24", "36" };

        for (int i = 0; i < 5; ++i)
        {
            const auto c = centreOf (L::slopeLed (i, s.ledY));
            E::drawLampSocket (g, c);
            E::printCentred (g, slopes[i], { c.x, ledCentreY - 13.5f }, fonts.legend (E::legendHeight));
        }

        // Lamp 2 is the middle of five, so the unit is centred under the row.
        E::printCentred (g, "db/Oct", { centreOf (L::slopeLed (2, s.ledY)).x, ledCentreY + 13.0f }, fonts.legend (6.4f));

        const std::pair<juce::Rectangle<int>, const char*> buttons[] = { { s.slopeButton, "SLOPE" }, { s.onButton, "FILTER ON" } };

        for (const auto& [bounds, legend] : buttons)
        {
            const auto c = centreOf (bounds);
            E::drawButtonOutline (g, c, 24.5f);
            E::printCentred (g, legend, { c.x, c.y + 30.5f }, fonts.legend (E::legendHeight));
        }
    }
} // namespace

void drawFilterHalf (juce::Graphics& g, const ArtworkFonts& fonts)
{
    // The two frames share x and width and stack from y 50 to 267 and from 274 to 494, leaving a 7
    // px gap.
    drawSection (g, fonts, { "LOWPASS", { 155.5f, 50.0f, 141.0f, 217.0f }, L::lowPassFreqLabel, L::lowPassKnob,
                             L::lowPassSlopeButton, L::lowPassOnButton, L::lowPassSlopeLedY });
    drawSection (g, fonts, { "HIGHPASS", { 155.5f, 274.0f, 141.0f, 220.0f }, L::highPassFreqLabel, L::highPassKnob,
                             L::highPassSlopeButton, L::highPassOnButton, L::highPassSlopeLedY });

    // The version label's white text sits in a window of its own.
    E::drawDarkWindow (g, juce::Rectangle<float> (40.0f, 14.0f).withCentre (L::versionLabel.toFloat().getCentre()), 2.0f);

    E::drawScrew (g, { 284.0f, 11.0f }, 0.7f);
    E::drawScrew (g, { 284.0f, 514.0f }, 0.2f);
}

} // namespace Quorvik9R::Artwork
