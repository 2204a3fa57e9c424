#pragma once

#include <cstdint>

namespace Quorvik9R
{

/** The Analog noise floor's random numbers: the classic C library generator with RAND_MAX 32767
    (multiplier 214013, increment 2531011, the top 15 bits of the state), starting from seed 1 as
    an unseeded rand() does. One per processor and only touched by its audio thread, so unlike the
    C library's locked global rand() it never waits and instances do not disturb each other.
    Every instance starts from the same seed, which keeps offline renders reproducible. */
class NoiseSource
{
public:
    /** Uniform in 0 .. 32767. */
    int nextInt() noexcept
    {
        state = state * 214013u + 2531011u;
        return (int) ((state >> 16) & 0x7fffu);
    }

    /** One noise sample in single precision: (r / 32767 * 2 - 1) * 3.5e-5. */
    float nextSample() noexcept
    {
        return ((float) nextInt() / 32767.0f * 2.0f - 1.0f) * 3.5e-05f;
    }

private:
    std::uint32_t state = 1;
};

} // namespace Quorvik9R
