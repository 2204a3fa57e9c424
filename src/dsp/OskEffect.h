#pragma once

namespace Quorvik9R
{

/** A per-channel audio module: prepared with a sample rate and a channel count, then asked on the
    audio thread to process blocks of 32-bit float audio in place, channel by channel.

    Every derived module owns one state object per prepared channel, rebuilt whole by prepare().
    Module-wide settings survive prepare(); per-channel coefficients do not, so the owner re-applies
    its settings after each prepare().

    Threading: prepare(), releaseResources() and destruction must not overlap processing or the
    modules' setters; the host's sequencing provides this.
*/
class OskEffect
{
public:
    /** Largest block a module processes in one piece when its owner announces nothing larger.
        Longer blocks are processed in pieces of at most the prepared size, with the same result. */
    static constexpr int defaultMaximumBlockSize = 8192;

    virtual ~OskEffect() = default;

    /** Stores the rate and channel count; derived modules rebuild their channel states and size
        their scratch memory for blocks of up to maximumBlockSize samples (message thread). */
    virtual void prepare (double newSampleRate, int newNumChannels, int maximumBlockSize = defaultMaximumBlockSize);

    /** Frees what prepare() built, where the module chooses to (message thread). */
    virtual void releaseResources() {}

    /** Processes channels 0 .. numChannels - 1 of the array in order (audio thread). */
    virtual void processAll (float** channels, int numSamples);

    /** Processes one channel in place with that channel's state (audio thread). A channel that has
        no state is left untouched. */
    virtual void processChannel (float* samples, int numSamples, int channel) = 0;

    /** Clears the memories of one channel and keeps its designs, as after prepare() and the
        owner's settings (audio thread). For a channel whose memories went non-finite, so that the
        next block starts clean; modules whose state no input can reach keep the default, which
        does nothing. A channel without state is ignored. */
    virtual void resetChannel (int /*channel*/) noexcept {}

    double getSampleRate() const noexcept       { return sampleRate; }
    int getNumChannels() const noexcept         { return numChannels; }
    int getMaximumBlockSize() const noexcept    { return maximumBlockSize; }

protected:
    double sampleRate = 44100.0;
    int numChannels = 1;
    int maximumBlockSize = defaultMaximumBlockSize;
};

} // namespace Quorvik9R
