#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Quorvik9R
{

/** A framework biquad that can run one block in several pieces with exactly the result of a
    single processSamples() call over the whole block.

    processSamples() clears memories of magnitude 1e-8 or less at the end of every call; doing that
    after each piece would make the output depend on where a block is cut. Here the pieces leave
    the memories as they are and finishBlock() applies the clearing once, at the end of the block.
*/
class SplitBlockIIRFilter : public juce::IIRFilter
{
public:
    /** Filters one piece of the current block in place, as processSamples() does (audio thread). */
    void processPiece (float* samples, int numSamples) noexcept;

    /** Ends the block: clears tiny memories as processSamples() does at its end (audio thread). */
    void finishBlock() noexcept;
};

} // namespace Quorvik9R
