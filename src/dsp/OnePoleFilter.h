#pragma once

namespace Quorvik9R
{

/** First-order section with double-precision state and float input and output.

    y = a x + b state; state = y. The low-pass run outputs y, the subtracting run outputs x - y
    (a first-order high-pass). Changing a and b never resets the state.
*/
struct OnePoleFilter
{
    double a = 0.1;     ///< weight of the input sample
    double b = 0.9;     ///< weight of the previous output
    double state = 0.0; ///< previous output

    /** Designs the section for a corner frequency in Hz at a sample rate in Hz. */
    void design (double frequency, double sampleRate) noexcept;

    /** Sets coefficients that make the low-pass run pass its input (a 1, b 0). */
    void makeLowPassNeutral() noexcept     { a = 1.0; b = 0.0; }

    /** Sets coefficients that make the subtracting run pass its input (a 0, b 0). */
    void makeSubtractingNeutral() noexcept { a = 0.0; b = 0.0; }

    void processLowPass (float* samples, int numSamples) noexcept;
    void processSubtracting (float* samples, int numSamples) noexcept;

    /** Adds the low-pass run, times gain, to the samples: x + float (y) * gain, in float. Gives
        the same samples as running a copy, scaling it and adding it back, without the copy. */
    void processLowPassAdded (float* samples, int numSamples, float gain) noexcept;
};

} // namespace Quorvik9R
