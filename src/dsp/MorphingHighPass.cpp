#include "dsp/MorphingHighPass.h"

namespace Quorvik9R
{

void MorphingHighPass::setRange (const juce::IIRCoefficients& startCoefficients,
                                 const juce::IIRCoefficients& endCoefficients) noexcept
{
    for (int i = 0; i < 5; ++i)
    {
        start[i] = (double) startCoefficients.coefficients[i];
        // The difference is taken in float, like the coefficients themselves, and only then widened.
        delta[i] = (double) (endCoefficients.coefficients[i] - startCoefficients.coefficients[i]);
    }

    setCoefficients (startCoefficients);
    lastPosition = 0.0;
}

} // namespace Quorvik9R
