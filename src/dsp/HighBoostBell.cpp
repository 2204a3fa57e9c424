#include "dsp/HighBoostBell.h"

#include "dsp/FastTanh.h"

namespace Quorvik9R
{

float HighBoostBell::saturate (float boost) noexcept
{
    return (fastTanh (boost + 0.01f) - 0.01f) * 0.1f + boost * 0.9f;
}

void HighBoostBell::processWithSaturatedBoost (float* samples, int numSamples) noexcept
{
    const juce::SpinLock::ScopedLockType lock (processLock);

    if (! active)
    {
        // An inactive bell passes its copy unchanged: the boost component is in - in.
        for (int i = 0; i < numSamples; ++i)
            samples[i] += saturate (samples[i] - samples[i]);

        return;
    }

    // The same recurrence, in the same float operations, as IIRFilter::processSamples.
    const float c0 = coefficients.coefficients[0];
    const float c1 = coefficients.coefficients[1];
    const float c2 = coefficients.coefficients[2];
    const float c3 = coefficients.coefficients[3];
    const float c4 = coefficients.coefficients[4];
    float lv1 = v1, lv2 = v2;

    for (int i = 0; i < numSamples; ++i)
    {
        const float in = samples[i];
        const float out = c0 * in + lv1;

        lv1 = c1 * in - c3 * out + lv2;
        lv2 = c2 * in - c4 * out;

        samples[i] = in + saturate (out - in);
    }

    JUCE_SNAP_TO_ZERO (lv1);
    v1 = lv1;
    JUCE_SNAP_TO_ZERO (lv2);
    v2 = lv2;
}

} // namespace Quorvik9R
