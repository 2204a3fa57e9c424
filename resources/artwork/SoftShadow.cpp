/*
 * Renders a path's shadow at device resolution into a small offscreen image and blurs it with a
 * Gaussian kernel. It then draws the result back through the caller's context, undoing that
 * context's scale so the blurred pixels land one-to-one on device pixels.
 */
#include "SoftShadow.h"

namespace Quorvik9R::Artwork
{

void drawSoftShadow (juce::Graphics& g, const juce::Path& path, float userToDeviceScale,
                     juce::Point<float> offset, int blurRadius, juce::Colour colour)
{
    const auto toDevice = juce::AffineTransform::scale (userToDeviceScale);
    const auto deviceBounds = path.getBoundsTransformed (toDevice)
                                  .translated (offset.x, offset.y)
                                  .expanded ((float) (2 * blurRadius + 2))
                                  .getSmallestIntegerContainer();

    juce::Image mask (juce::Image::ARGB, deviceBounds.getWidth(), deviceBounds.getHeight(), true);
    {
        juce::Graphics m (mask);
        m.setColour (colour);
        m.fillPath (path, toDevice.translated (offset.x - (float) deviceBounds.getX(),
                                               offset.y - (float) deviceBounds.getY()));
    }

    juce::Image blurred (juce::Image::ARGB, mask.getWidth(), mask.getHeight(), true);
    juce::ImageConvolutionKernel kernel (2 * blurRadius + 1);
    kernel.createGaussianBlur ((float) blurRadius);
    // The blur reads from mask and writes into a separate cleared image.
    kernel.applyToImage (blurred, mask, mask.getBounds());

    // Translating back to the box origin and then scaling by 1/userToDeviceScale cancels the
    // context's scale, so mask pixels map onto device pixels.
    g.drawImageTransformed (blurred, juce::AffineTransform::translation ((float) deviceBounds.getX(),
                                                                        (float) deviceBounds.getY())
                                         .scaled (1.0f / userToDeviceScale));
}

} // namespace Quorvik9R::Artwork
