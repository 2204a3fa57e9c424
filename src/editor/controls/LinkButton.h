#pragma once

#include "editor/controls/QuorvikImageButton.h"

namespace Quorvik9R
{

/** The small chain-link button that couples input gain and output level. Shows exactly its toggle state. */
class LinkButton : public QuorvikImageButton
{
public:
    LinkButton();
    ~LinkButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LinkButton)
};

} // namespace Quorvik9R
