#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Quorvik9R::Artwork
{

/** Where the main panel puts its children, in window pixels of the 300 x 525 panel. The printed
    artwork is laid out around these bounds, and the preview places the controls at them. */
namespace PanelLayout
{
    using R = juce::Rectangle<int>;

    constexpr int width = 300;
    constexpr int height = 525;
    constexpr int halfWidth = 150;

    /** The artwork is drawn at twice the size at which the window shows it. */
    constexpr float artworkScale = 2.0f;

    inline const R highPassFreqLabel { 165, 280, 128, 12 };
    inline const R lowPassFreqLabel { 165, 56, 128, 12 };
    inline const R versionLabel { 160, 32, 128, 12 };

    inline const R inputKnob { 8, 70, 84, 84 };
    inline const R outputKnob { 58, 161, 84, 84 };
    inline const R hiBoostKnob { 8, 251, 84, 84 };
    inline const R lowBoostKnob { 58, 349, 84, 84 };
    inline const R lowPassKnob { 183, 70, 84, 84 };
    inline const R highPassKnob { 184, 295, 84, 84 };

    inline const R eqButton { -1, 435, 60, 60 };
    inline const R polarityButton { 47, 435, 60, 60 };
    inline const R analogButton { 95, 435, 60, 60 };
    inline const R lowPassOnButton { 230, 201, 60, 60 };
    inline const R highPassOnButton { 230, 427, 60, 60 };
    inline const R lowPassSlopeButton { 167, 201, 60, 60 };
    inline const R highPassSlopeButton { 167, 427, 60, 60 };

    inline const R hiFreqSwitch { 92, 268, 40, 47 };
    inline const R lowFreqSwitch { 15, 366, 40, 47 };

    inline const R pilotLed { 22, 219, 17, 17 };

    /** Bottom (meter step 1) to top (step 5): green, green, yellow, yellow, red. */
    inline const std::array<R, 5> meterLeds { R { 112, 125, 17, 17 }, R { 112, 109, 17, 17 }, R { 112, 93, 17, 17 },
                                              R { 112, 78, 17, 17 }, R { 112, 62, 17, 17 } };

    constexpr std::array<int, 5> slopeLedX { 169, 193, 216, 240, 264 };
    constexpr int lowPassSlopeLedY = 178;
    constexpr int highPassSlopeLedY = 403;
    constexpr int ledSize = 17;

    inline R slopeLed (int index, int y) { return { slopeLedX[(size_t) index], y, ledSize, ledSize }; }

    inline const R linkButton { 20, 184, 15, 15 };
    inline const R updateNotice { 150, 504, 150, 21 };

    /** The visible part of a push button (bezel included) inside its 60 px box: neighbours stand
        48 px apart, so anything wider would overlap. */
    constexpr float buttonVisibleDiameter = 46.0f;

    /** A lamp's glow inside its 17 px box: meter lamps stand 15 to 16 px apart. */
    constexpr float lampGlowDiameter = 15.0f;
} // namespace PanelLayout

} // namespace Quorvik9R::Artwork
