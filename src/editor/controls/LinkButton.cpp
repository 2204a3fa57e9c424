/*
 * Builds the link button from its embedded off and on pictures; drawing and behaviour come from
 * QuorvikImageButton.
 */
#include "editor/controls/LinkButton.h"

#include <Q9RImages.h>

namespace Quorvik9R
{

LinkButton::LinkButton()
    : QuorvikImageButton ({ { Q9RImages::linkOffImage_png, Q9RImages::linkOffImage_pngSize },
                            { Q9RImages::linkOnImage_png, Q9RImages::linkOnImage_pngSize } })
{
}

LinkButton::~LinkButton() = default;

} // namespace Quorvik9R
