/*
 * Builds the yellow push button by handing its embedded off and on pictures to QuorvikImageButton,
 * which does the rest.
 */
#include "editor/controls/QuorvikYellowButton.h"

#include <Q9RImages.h>

namespace Quorvik9R
{

QuorvikYellowButton::QuorvikYellowButton()
    : QuorvikImageButton ({ { Q9RImages::yellowButtonOffImage_png, Q9RImages::yellowButtonOffImage_pngSize },
                            { Q9RImages::yellowButtonOnImage_png, Q9RImages::yellowButtonOnImage_pngSize } })
{
}

QuorvikYellowButton::~QuorvikYellowButton() = default;

} // namespace Quorvik9R
