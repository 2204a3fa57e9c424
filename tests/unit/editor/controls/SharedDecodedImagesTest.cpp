// Every control shares the one decoded picture the image cache holds: building more controls adds
// references to it, never another decoded copy, and each class holds exactly its own pictures.

#include "editor/controls/LinkButton.h"
#include "editor/controls/QuorvikGreenButton.h"
#include "editor/controls/QuorvikKnob.h"
#include "editor/controls/QuorvikRedButton.h"
#include "editor/controls/QuorvikSwitch.h"
#include "editor/controls/QuorvikYellowButton.h"

#include <Q9RImages.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Quorvik9R;

namespace
{

// Pairs one embedded picture with the control class that should hold it. The name only labels the
// trace, data and size go to the image cache, and create builds a fresh control.
struct Holder
{
    const char* picture;
    const char* data;
    int size;
    std::function<std::unique_ptr<juce::Component>()> create;
};

// Returns each control class as a plain Component, so that different classes fit the single
// std::function type in Holder.
template <typename Control>
std::unique_ptr<juce::Component> make()
{
    return std::make_unique<Control>();
}

// Stringises the picture name for the trace and pastes the suffixes to reach its embedded data, so
// knobFaceImage gives Q9RImages::knobFaceImage_png and Q9RImages::knobFaceImage_pngSize.
#define Q9R_HOLDER(name, Control) Holder { #name, Q9RImages::name##_png, Q9RImages::name##_pngSize, make<Control> }

// Fifteen pairs: three pictures for the knob, four for the switch and two for each of the four
// buttons.
std::vector<Holder> allHolders()
{
    return {
        Q9R_HOLDER (knobFaceImage, QuorvikKnob),           Q9R_HOLDER (knobPointerImage, QuorvikKnob),
        Q9R_HOLDER (knobCapImage, QuorvikKnob),            Q9R_HOLDER (switchBaseImage, QuorvikSwitch),
        Q9R_HOLDER (switchDownImage, QuorvikSwitch),       Q9R_HOLDER (switchCentreImage, QuorvikSwitch),
        Q9R_HOLDER (switchUpImage, QuorvikSwitch),         Q9R_HOLDER (yellowButtonOffImage, QuorvikYellowButton),
        Q9R_HOLDER (yellowButtonOnImage, QuorvikYellowButton), Q9R_HOLDER (redButtonOffImage, QuorvikRedButton),
        Q9R_HOLDER (redButtonOnImage, QuorvikRedButton),   Q9R_HOLDER (greenButtonOffImage, QuorvikGreenButton),
        Q9R_HOLDER (greenButtonOnImage, QuorvikGreenButton), Q9R_HOLDER (linkOffImage, LinkButton),
        Q9R_HOLDER (linkOnImage, LinkButton),
    };
}

#undef Q9R_HOLDER

} // namespace

TEST (SharedDecodedImages, everyInstanceHoldsTheCachedPictureAndReleasesItWhenDeleted)
{
    for (const auto& holder : allHolders())
    {
        SCOPED_TRACE (holder.picture);
        // Holding the cached image here keeps it alive for the whole check. before counts the
        // references already held elsewhere.
        const auto cached = juce::ImageCache::getFromMemory (holder.data, holder.size);
        ASSERT_TRUE (cached.isValid());
        const int before = cached.getReferenceCount();

        {
            auto first = holder.create();
            auto second = holder.create();
            // Each new control must add exactly one reference. A second lookup must return the
            // same shared image, not a fresh decode.
            EXPECT_EQ (before + 2, cached.getReferenceCount());
            EXPECT_EQ (cached, juce::ImageCache::getFromMemory (holder.data, holder.size));
        }

        // Destroying both controls at the end of the inner scope must give their references back.
        EXPECT_EQ (before, cached.getReferenceCount());
    }
}
