#pragma once

namespace Quorvik9R
{

/** True where the soft clipper can take eight samples at a time: the processor has AVX2 and FMA
    and the C library's tanhf and powf give, for a set of probe values covering every branch they
    take, the same bits as their eight-lane copies. Checked once. */
bool softClipperHasEightLanes() noexcept;

/** Soft-clips the block in place eight samples at a time and returns how many samples it took
    (a multiple of eight); the caller takes the rest. A group with a NaN goes through the library
    sample by sample. Only call where softClipperHasEightLanes() is true. */
int softClipEightAtATime (float* samples, int numSamples) noexcept;

} // namespace Quorvik9R
