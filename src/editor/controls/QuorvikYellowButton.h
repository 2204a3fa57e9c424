#pragma once

#include "editor/controls/QuorvikImageButton.h"

namespace Quorvik9R
{

/** A push button with a yellow lens. Shows exactly its toggle state. */
class QuorvikYellowButton : public QuorvikImageButton
{
public:
    QuorvikYellowButton();
    ~QuorvikYellowButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvikYellowButton)
};

} // namespace Quorvik9R
