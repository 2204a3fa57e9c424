/*
 * Filters a block in pieces under the biquad's own lock and leaves the memories unsnapped until
 * finishBlock(). Pieces followed by one finishBlock() therefore equal a single processSamples()
 * over the whole block.
 */
#include "dsp/SplitBlockIIRFilter.h"

namespace Quorvik9R
{

void SplitBlockIIRFilter::processPiece (float* samples, int numSamples) noexcept
{
    const juce::SpinLock::ScopedLockType lock (processLock);

    // An inactive filter leaves the piece and its memories untouched, as processSamples() does.
    if (! active)
        return;

    // The inner loop of IIRFilter::processSamples, without its final snap of the memories.
    const auto c0 = coefficients.coefficients[0];
    const auto c1 = coefficients.coefficients[1];
    const auto c2 = coefficients.coefficients[2];
    const auto c3 = coefficients.coefficients[3];
    const auto c4 = coefficients.coefficients[4];
    auto lv1 = v1, lv2 = v2;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto in = samples[i];
        const auto out = c0 * in + lv1;
        samples[i] = out;

        lv1 = c1 * in - c3 * out + lv2;
        lv2 = c2 * in - c4 * out;
    }

    v1 = lv1;
    v2 = lv2;
}

void SplitBlockIIRFilter::finishBlock() noexcept
{
    // The lock is taken again because it was released after the last piece, so a setter may have
    // changed the filter since then.
    const juce::SpinLock::ScopedLockType lock (processLock);

    if (! active)
        return;

    JUCE_SNAP_TO_ZERO (v1);
    JUCE_SNAP_TO_ZERO (v2);
}

} // namespace Quorvik9R
