#pragma once

#include "editor/controls/QuorvikImageButton.h"

namespace Quorvik9R
{

/** A push button with a green lens. Shows exactly its toggle state. */
class QuorvikGreenButton : public QuorvikImageButton
{
public:
    QuorvikGreenButton();
    ~QuorvikGreenButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvikGreenButton)
};

} // namespace Quorvik9R
