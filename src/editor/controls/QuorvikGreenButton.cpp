/*
 * Builds the green push button by handing its embedded off and on pictures to QuorvikImageButton,
 * which does the rest.
 */
#include "editor/controls/QuorvikGreenButton.h"

#include <Q9RImages.h>

namespace Quorvik9R
{

QuorvikGreenButton::QuorvikGreenButton()
    : QuorvikImageButton ({ { Q9RImages::greenButtonOffImage_png, Q9RImages::greenButtonOffImage_pngSize },
                            { Q9RImages::greenButtonOnImage_png, Q9RImages::greenButtonOnImage_pngSize } })
{
}

QuorvikGreenButton::~QuorvikGreenButton() = default;

} // namespace Quorvik9R
