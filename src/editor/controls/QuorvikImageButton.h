#pragma once

#include "editor/controls/EmbeddedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quorvik9R
{

/** The one design behind the product's push buttons: a Button that shows its on or off picture,
    centred and scaled to fit with its aspect ratio kept. It shows exactly its toggle state, with
    no hover or pressed feedback, and clicking leaves the toggle state alone: the owner sets it
    from the processor. The coloured buttons and the link button differ only in their pictures. */
class QuorvikImageButton : public juce::Button
{
public:
    /** The pictures of the two states. */
    struct Faces
    {
        EmbeddedImage off, on;
    };

    explicit QuorvikImageButton (const Faces&);
    ~QuorvikImageButton() override;

    void resized() override;

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Image offImage, onImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvikImageButton)
};

} // namespace Quorvik9R
