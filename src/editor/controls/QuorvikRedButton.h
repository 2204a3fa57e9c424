#pragma once

#include "editor/controls/QuorvikImageButton.h"

namespace Quorvik9R
{

/** A push button with a red lens. Shows exactly its toggle state. */
class QuorvikRedButton : public QuorvikImageButton
{
public:
    QuorvikRedButton();
    ~QuorvikRedButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvikRedButton)
};

} // namespace Quorvik9R
