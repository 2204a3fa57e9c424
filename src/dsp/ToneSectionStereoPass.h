#pragma once

#include "dsp/FilterChannelState.h"

namespace Quorvik9R
{

/** What the tone section runs for a block, read once from its flags and settings. */
struct ToneSectionSettings
{
    bool eqOn = false, analog = true, lpOn = false, hpOn = false;
    int lpOrder = 1;
    float lowBoostGain = 0.0f;
};

/** The tone section for a left and a right channel at once: every section that is on runs inside
    one loop over the block with the two channels in SIMD lanes, so the feedback paths of all
    filters of both channels overlap instead of running one after the other. Each channel's samples
    are bit-identical to FilterChannelState's section-by-section processing (audio thread). */
void processToneSectionStereo (FilterChannelState& left, FilterChannelState& right,
                               float* leftSamples, float* rightSamples, int numSamples,
                               const ToneSectionSettings& settings) noexcept;

} // namespace Quorvik9R
