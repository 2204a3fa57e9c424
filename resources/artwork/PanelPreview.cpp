/*
 * Composes a preview of the whole panel from a named set of rendered images. The two background
 * halves go side by side, then sample label text, knobs at fixed values, buttons, switches and lit
 * lamps, each at the PanelLayout bounds the real panel uses. Everything is drawn in window pixels
 * under one scale transform, so the layout holds at any output size. Images are looked up by name
 * through findImage.
 */
#include "ArtworkSet.h"
#include "PanelLayout.h"

namespace Quorvik9R::Artwork
{

namespace
{
    namespace L = PanelLayout;

    /** Draws the whole of an image into a box, stretched (knob and switch layers, backgrounds). */
    void stretch (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> box)
    {
        // stretchToFit fills the box exactly, ignoring the image's own aspect ratio.
        g.drawImage (image, box, juce::RectanglePlacement::stretchToFit);
    }

    void drawKnob (juce::Graphics& g, const std::vector<NamedImage>& set, juce::Rectangle<int> bounds, double value)
    {
        const auto box = bounds.toFloat();
        stretch (g, findImage (set, "knobFaceImage"), box);
        // Only the pointer turns, about the box centre, on the same 297-degree sweep as the
        // printed scales. Saving and restoring the state keeps the rotation off the cap drawn
        // next. For example, value 0.75 turns the pointer 74.25 degrees clockwise.
        g.saveState();
        g.addTransform (juce::AffineTransform::rotation ((float) ((value - 0.5) * 297.0 * juce::MathConstants<double>::pi / 180.0),
                                                         box.getCentreX(), box.getCentreY()));
        stretch (g, findImage (set, "knobPointerImage"), box);
        g.restoreState();
        stretch (g, findImage (set, "knobCapImage"), box);
    }

    void drawSwitch (juce::Graphics& g, const std::vector<NamedImage>& set, juce::Rectangle<int> bounds, const char* lever)
    {
        stretch (g, findImage (set, "switchBaseImage"), bounds.toFloat());
        // The lever image is drawn over the base image in the same box.
        stretch (g, findImage (set, lever), bounds.toFloat());
    }

    void drawCentred (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> bounds)
    {
        // The image is fitted into the box keeping its aspect ratio and centred, unlike stretch.
        g.drawImage (image, bounds.toFloat(), juce::RectanglePlacement::centred);
    }

    void drawWhiteText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> bounds, float height,
                        juce::Justification justification)
    {
        // As the panel's labels draw: the default sans serif in white, inset by the label's border.
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (height));
        g.drawText (text, bounds.reduced (5, 1), justification, false);
    }
} // namespace

juce::Image drawPanelPreview (const std::vector<NamedImage>& set, float scale)
{
    // The size is rounded so that a fractional scale still gives whole pixels.
    juce::Image preview (juce::Image::RGB, juce::roundToInt (L::width * scale), juce::roundToInt (L::height * scale), true);
    juce::Graphics g (preview);
    g.addTransform (juce::AffineTransform::scale (scale));
    // White shows wherever the background images leave anything uncovered.
    g.fillAll (juce::Colours::white);
    // Each background half fills 150 x 525 window pixels, half the panel's width.
    stretch (g, findImage (set, "leftBackgroundImage"), { 0.0f, 0.0f, 150.0f, 525.0f });
    stretch (g, findImage (set, "rightBackgroundImage"), { 150.0f, 0.0f, 150.0f, 525.0f });

    drawWhiteText (g, "20 Hz", L::highPassFreqLabel, 9.5f, juce::Justification::centredRight);
    drawWhiteText (g, "20.0 kHz", L::lowPassFreqLabel, 9.5f, juce::Justification::centredRight);
    drawWhiteText (g, "1.0.2", L::versionLabel, 11.2f, juce::Justification::centred);

    drawKnob (g, set, L::inputKnob, 0.5);
    drawKnob (g, set, L::outputKnob, 0.75);
    drawKnob (g, set, L::hiBoostKnob, 0.0);
    drawKnob (g, set, L::lowBoostKnob, 1.0);
    drawKnob (g, set, L::lowPassKnob, 1.0);
    drawKnob (g, set, L::highPassKnob, 0.3);

    drawCentred (g, findImage (set, "greenButtonOnImage"), L::eqButton);
    drawCentred (g, findImage (set, "yellowButtonOffImage"), L::polarityButton);
    drawCentred (g, findImage (set, "redButtonOnImage"), L::analogButton);

    drawSwitch (g, set, L::hiFreqSwitch, "switchUpImage");
    drawSwitch (g, set, L::lowFreqSwitch, "switchCentreImage");

    drawCentred (g, findImage (set, "yellowButtonOnImage"), L::lowPassOnButton);
    drawCentred (g, findImage (set, "yellowButtonOffImage"), L::highPassOnButton);
    drawCentred (g, findImage (set, "greenButtonOffImage"), L::lowPassSlopeButton);
    drawCentred (g, findImage (set, "greenButtonOnImage"), L::highPassSlopeButton);

    // Lamps: pilot on, meter showing three steps, one slope lamp per row.
    drawCentred (g, findImage (set, "greenLedImage"), L::pilotLed);
    const char* meterLamps[] = { "greenLedImage", "greenLedImage", "yellowLedImage", "yellowLedImage", "redLedImage" };

    // Only the first three meter steps are lit (green, green, yellow); the array names all five in
    // the bottom-to-top order of meterLeds.
    for (size_t i = 0; i < 3; ++i)
        drawCentred (g, findImage (set, meterLamps[i]), L::meterLeds[i]);

    // Indices pick the second lamp on the low-pass row and the fifth on the high-pass row from
    // slopeLedX.
    drawCentred (g, findImage (set, "greenLedImage"), L::slopeLed (1, L::lowPassSlopeLedY));
    drawCentred (g, findImage (set, "greenLedImage"), L::slopeLed (4, L::highPassSlopeLedY));

    drawCentred (g, findImage (set, "linkOnImage"), L::linkButton);
    return preview;
}

} // namespace Quorvik9R::Artwork
