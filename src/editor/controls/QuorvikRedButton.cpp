/*
 * Builds the red push button by handing its embedded off and on pictures to QuorvikImageButton,
 * which does the rest.
 */
#include "editor/controls/QuorvikRedButton.h"

#include <Q9RImages.h>

namespace Quorvik9R
{

QuorvikRedButton::QuorvikRedButton()
    : QuorvikImageButton ({ { Q9RImages::redButtonOffImage_png, Q9RImages::redButtonOffImage_pngSize },
                            { Q9RImages::redButtonOnImage_png, Q9RImages::redButtonOnImage_pngSize } })
{
}

QuorvikRedButton::~QuorvikRedButton() = default;

} // namespace Quorvik9R
