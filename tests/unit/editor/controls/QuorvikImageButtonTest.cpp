/*
 * Checks the four image buttons, three coloured push buttons and the link button, through their
 * common base QuorvikImageButton. Each kind is listed with a factory, a way to click it, and its
 * embedded off and on pictures. Rendering tests compare each button's snapshot pixel by pixel with
 * the matching picture drawn square and centred. A click test checks that a click reaches onClick
 * without changing the toggle state or the picture.
 */
#include "editor/controls/LinkButton.h"
#include "editor/controls/QuorvikGreenButton.h"
#include "editor/controls/QuorvikRedButton.h"
#include "editor/controls/QuorvikYellowButton.h"
#include "unit/editor/controls/ControlRendering.h"

#include <Q9RImages.h>
#include <gtest/gtest.h>

#include <memory>

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

namespace
{

// One row per button kind. The off and on data, with their sizes, are the pictures the button must
// show for each toggle state.
struct ButtonKind
{
    const char* name;
    std::function<std::unique_ptr<QuorvikImageButton>()> create;
    std::function<void (QuorvikImageButton&)> click;
    const char* offData;
    int offSize;
    const char* onData;
    int onSize;
};

/** A product button that can be clicked the way a mouse release over it clicks it. */
template <typename ButtonClass>
struct Clickable : ButtonClass
{
    // Reaches juce::Button's click handling from inside a subclass, so a click happens without
    // synthesised mouse events.
    void clickAsByMouse() { this->internalClickCallback (juce::ModifierKeys()); }
};

template <typename ButtonClass>
std::unique_ptr<QuorvikImageButton> make()
{
    // click<ButtonClass> casts down to Clickable, so it may only be given a button made by
    // make<ButtonClass>.
    return std::make_unique<Clickable<ButtonClass>>();
}

template <typename ButtonClass>
void click (QuorvikImageButton& button)
{
    static_cast<Clickable<ButtonClass>&> (button).clickAsByMouse();
}

std::vector<ButtonKind> allButtonKinds()
{
    using namespace Q9RImages;
    return {
        { "yellow", make<QuorvikYellowButton>, click<QuorvikYellowButton>, yellowButtonOffImage_png, yellowButtonOffImage_pngSize, yellowButtonOnImage_png, yellowButtonOnImage_pngSize },
        { "red", make<QuorvikRedButton>, click<QuorvikRedButton>, redButtonOffImage_png, redButtonOffImage_pngSize, redButtonOnImage_png, redButtonOnImage_pngSize },
        { "green", make<QuorvikGreenButton>, click<QuorvikGreenButton>, greenButtonOffImage_png, greenButtonOffImage_pngSize, greenButtonOnImage_png, greenButtonOnImage_pngSize },
        { "link", make<LinkButton>, click<LinkButton>, linkOffImage_png, linkOffImage_pngSize, linkOnImage_png, linkOnImage_pngSize },
    };
}

/** The picture as a button must show it: a square at the size of the shorter side, centred. */
juce::Image expectedFace (const char* data, int size, int width, int height)
{
    const auto picture = juce::ImageCache::getFromMemory (data, size);
    const float side = (float) std::min (width, height);
    return renderExpected (width, height, [&] (juce::Graphics& g)
    {
        // For 60 × 40 the side is 40, so the picture is drawn at (10, 0) with a size of 40 × 40.
        g.drawImage (picture, { 0.5f * ((float) width - side), 0.5f * ((float) height - side), side, side });
    });
}

} // namespace

TEST (QuorvikImageButton, drawsExactlyItsToggleStateWhetherPressedHoveredOrNot)
{
    for (const auto& kind : allButtonKinds())
    {
        for (const bool toggled : { false, true })
        {
            for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
            {
                SCOPED_TRACE (testing::Message() << kind.name << (toggled ? " on" : " off") << ", state " << (int) state);
                auto button = kind.create();
                button->setBounds (0, 0, 60, 40); // not square: centred at 40 x 40
                button->setToggleState (toggled, juce::dontSendNotification);
                // setState forces the normal, hovered or pressed look without a mouse; the
                // expected picture depends only on the toggle state.
                button->setState (state);

                const auto expected = toggled ? expectedFace (kind.onData, kind.onSize, 60, 40)
                                              : expectedFace (kind.offData, kind.offSize, 60, 40);
                EXPECT_TRUE (samePixels (expected, renderControl (*button)));
            }
        }
    }
}

TEST (QuorvikImageButton, clickingLeavesTheToggleStateToTheOwner)
{
    for (const auto& kind : allButtonKinds())
    {
        SCOPED_TRACE (kind.name);
        auto button = kind.create();
        int clicks = 0;
        button->onClick = [&] { ++clicks; };

        button->setBounds (0, 0, 60, 60);
        // The snapshot taken before the click is compared with one taken after it, so a click that
        // changed the face would fail even if the toggle state held.
        const auto before = renderControl (*button);

        kind.click (*button);

        EXPECT_EQ (1, clicks);
        EXPECT_FALSE (button->getToggleState());
        EXPECT_TRUE (samePixels (before, renderControl (*button)));
    }
}
