/*
 * Prints the input-and-boost half of the panel: the nameplate, four 0-to-10 knob scales, the
 * legends of two three-position frequency switches, the meter lamp column, the pilot lamp, the
 * link window and a framed row of three push buttons. It ends with the screws and the two marks
 * drawn in Logos. Control positions come from PanelLayout, while the nameplate, the button frame
 * and the legend columns use fixed coordinates set beside them.
 */
#include "PanelHalves.h"

#include "PanelArtwork.h"
#include "PanelElements.h"
#include "PanelLayout.h"

namespace Quorvik9R::Artwork
{

namespace
{
    namespace E = PanelElements;
    namespace L = PanelLayout;

    juce::Point<float> centreOf (juce::Rectangle<int> bounds) { return bounds.toFloat().getCentre(); }

    /** A 0-to-10 scale: a dot per step, bigger dots and numbers at 0, 5 and 10, and the knob's
        name printed in the gap at the bottom of the sweep. */
    void drawZeroToTenKnob (juce::Graphics& g, const ArtworkFonts& fonts, juce::Rectangle<int> knob, const juce::String& name)
    {
        const auto c = centreOf (knob);
        std::vector<double> steps;

        // This gives eleven positions, 0, 0.1, … 1.0, one dot per step; only 0, 0.5 and 1 get
        // numbers.
        for (int i = 0; i <= 10; ++i)
            steps.push_back (i / 10.0);

        E::drawKnobWell (g, c);
        E::drawDottedScale (g, fonts, c, steps, { { 0.0, "0" }, { 0.5, "5" }, { 1.0, "10" } });
        // Condensed a little more than the other legends: HIGH BOOST has to fit between 0 and 10.
        E::printCentred (g, name, c.translated (0.0f, 46.0f), fonts.legend (E::legendHeight).withHorizontalScale (0.84f));
    }

    void drawNamePlate (juce::Graphics& g, const ArtworkFonts& fonts)
    {
        // Every coordinate below is fixed to lie inside this plate, which spans x 30 to 146 and y
        // 12 to 50.
        const juce::Rectangle<float> plate (30.0f, 12.0f, 116.0f, 38.0f);
        E::drawDarkWindow (g, plate, 3.0f);
        const juce::Colour cream (0xffeae6da), brass (0xffd9a441);

        E::printLeft (g, "Quorvik", { 36.0f, 25.5f }, fonts.nameplate (17.0f), cream);
        g.setFont (fonts.legend (11.0f));
        g.setColour (brass);
        // Right-aligned in a box that ends at x 141, so the model text stops 5 px inside the
        // plate.
        g.drawText ("9R-270", juce::Rectangle<float> (90.0f, 20.0f, 51.0f, 12.0f), juce::Justification::centredRight, false);

        g.setColour (brass.withAlpha (0.8f));
        // A 0.6 px rule from x 36 to 140 separates the name from the line of small print beneath
        // it.
        g.fillRect (36.0f, 36.5f, 104.0f, 0.6f);
        // fromUTF8 makes the escaped bytes read as UTF-8 text.
        E::printCentred (g, juce::String::fromUTF8 ("OSK SERIES  \xc2\xb7  CHANNEL STRIP"), { 88.0f, 43.0f }, fonts.legend (5.6f), cream);
    }

    void drawMeterColumn (juce::Graphics& g, const ArtworkFonts& fonts)
    {
        // Top to bottom: L, O, U, D, SIG beside the five meter lamps (step 5 at the top).
        const char* legends[] = { "SIG", "D", "U", "O", "L" };

        // legends has five entries, so this loop relies on meterLeds holding no more than five
        // lamps; each legend prints in a fixed column at x 140.5, level with its lamp.
        for (size_t i = 0; i < L::meterLeds.size(); ++i)
        {
            const auto c = centreOf (L::meterLeds[i]);
            E::drawLampSocket (g, c);
            E::printCentred (g, legends[i], { 140.5f, c.y }, fonts.legend (E::legendHeight));
        }
    }

    void drawFrequencySwitch (juce::Graphics& g, const ArtworkFonts& fonts, juce::Rectangle<int> box, float legendX,
                              const juce::StringArray& downCentreUp, const juce::String& unit)
    {
        // Legends level with the lever's ball in each position, the unit below the switch.
        const auto c = centreOf (box);
        // Index 0 (down) lands 16 px below the centre, 1 level with it, and 2 (up) 16 px above, so
        // the array must be ordered down, centre, up.
        const float reach = 16.0f;

        for (int i = 0; i < 3; ++i)
            E::printCentred (g, downCentreUp[i], { legendX, c.y + reach * (float) (1 - i) }, fonts.legend (E::legendHeight));

        // The unit prints 30 px below the switch centre, beneath the lowest legend.
        E::printCentred (g, unit, { c.x, c.y + 30.0f }, fonts.legend (E::legendHeight));
    }

    void drawPushButtonRow (juce::Graphics& g, const ArtworkFonts& fonts)
    {
        const juce::Rectangle<int> buttons[] = { L::eqButton, L::polarityButton, L::analogButton };
        const char* legends[] = { "EQ", "POL.", "ANALOG" };

        // The frame spans x 3.5 to 149.5, and the engraved lines at x 53 and 101 split it into one
        // cell per button.
        E::engraveRoundedRectangle (g, { 3.5f, 440.5f, 146.0f, 65.0f }, 3.0f);
        E::engraveLine (g, { 53.0f, 440.5f, 53.0f, 505.5f });
        E::engraveLine (g, { 101.0f, 440.5f, 101.0f, 505.5f });

        for (int i = 0; i < 3; ++i)
        {
            const auto c = centreOf (buttons[i]);
            E::drawButtonOutline (g, c, 23.6f);
            // The legends share one baseline near the bottom of the frame, whatever each button's
            // own y is.
            E::printCentred (g, legends[i], { c.x, 498.0f }, fonts.legend (E::legendHeight));
        }
    }
} // namespace

void drawInputAndBoostHalf (juce::Graphics& g, const ArtworkFonts& fonts)
{
    drawNamePlate (g, fonts);

    drawZeroToTenKnob (g, fonts, L::inputKnob, "GAIN");
    drawZeroToTenKnob (g, fonts, L::outputKnob, "OUTPUT");
    drawZeroToTenKnob (g, fonts, L::hiBoostKnob, "HIGH BOOST");
    drawZeroToTenKnob (g, fonts, L::lowBoostKnob, "LOW BOOST");

    // The high switch's legends sit in a column at x 138 and the low switch's at x 8.5, on
    // opposite sides.
    drawFrequencySwitch (g, fonts, L::hiFreqSwitch, 138.0f, { "6", "10", "16" }, "kHz");
    drawFrequencySwitch (g, fonts, L::lowFreqSwitch, 8.5f, { "30", "60", "100" }, "Hz");

    drawMeterColumn (g, fonts);

    const auto pilot = centreOf (L::pilotLed);
    E::drawLampSocket (g, pilot);
    // Left-aligned from 10 px right of the lamp centre, so the legend clears the socket.
    E::printLeft (g, "PWR", { pilot.x + 10.0f, pilot.y }, fonts.legend (E::legendHeight));

    // The window is 1.5 px larger than the link button on every side, so the button's picture sits
    // within it.
    E::drawDarkWindow (g, L::linkButton.toFloat().expanded (1.5f), 3.0f);
    E::printCentred (g, "LINK", { centreOf (L::linkButton).x, 207.0f }, fonts.legend (5.6f));

    drawPushButtonRow (g, fonts);

    E::drawScrew (g, { 16.0f, 11.0f }, 0.3f);
    E::drawScrew (g, { 16.0f, 514.0f }, 1.1f);
    // The 12 px roundel and the 21 x 11 badge sit side by side along the bottom edge, between the
    // lower screw and the button frame.
    drawMakerRoundel (g, fonts, { 29.0f, 508.0f, 12.0f, 12.0f });
    drawSeriesBadge (g, fonts, { 46.0f, 508.5f, 21.0f, 11.0f });
}

} // namespace Quorvik9R::Artwork
