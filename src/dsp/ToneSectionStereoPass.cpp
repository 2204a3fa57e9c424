#include "dsp/ToneSectionStereoPass.h"

#include "dsp/FastTanhLanes.h"
#include "dsp/BiquadPipeline.h"
#include "dsp/StereoBiquadPass.h"
#include "dsp/StereoOnePolePass.h"

#include <algorithm>
#include <optional>

namespace Quorvik9R
{

namespace
{
    constexpr int butterworthSixthOrder = 6;

    /** HighBoostBell::saturate in float lanes. */
    __m128 saturateLanes (__m128 boost) noexcept
    {
        const __m128 offset = _mm_set1_ps (0.01f);
        const __m128 bent = _mm_mul_ps (_mm_sub_ps (fastTanhLanes (_mm_add_ps (boost, offset)), offset), _mm_set1_ps (0.1f));
        return _mm_add_ps (bent, _mm_mul_ps (boost, _mm_set1_ps (0.9f)));
    }

    /** How many stages from the first on must run, the rest being neutral: all of them if a
        neutral one sits between others, as a setter racing the audio thread can leave them. */
    template <size_t N>
    int leadingNonNeutral (const std::array<std::optional<StereoOnePolePass>, N>& stages) noexcept
    {
        size_t leading = 0;
        while (leading < N && ! stages[leading]->isLowPassNeutral())
            ++leading;

        for (size_t i = leading; i < N; ++i)
            if (! stages[i]->isLowPassNeutral())
                return (int) N;

        return (int) leading;
    }

    /** Runs a per-sample stage over the block in lanes. A first-order section that is neutral
        hands every sample on untouched and its memory depends only on the block's last sample,
        so a caller may let it run there alone: lastSampleOnly tells the stage which call that is. */
    template <typename Stage>
    void forEachSample (float* leftSamples, float* rightSamples, int numSamples, Stage&& stage) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            stereoLanes::store (leftSamples, rightSamples, i,
                                stage (stereoLanes::load (leftSamples, rightSamples, i), i == numSamples - 1));
    }

    /** The low-pass biquads (sixth order) and the high-pass biquads, in one pipelined chain; a
        filter that is off on both channels would hand its input on and keep its memories, so it
        is left out. */
    void processBiquads (FilterChannelState& left, FilterChannelState& right, float* leftSamples, float* rightSamples,
                         int numSamples, bool lowpassOn, bool highpassOn) noexcept
    {
        using Pipeline = BiquadPipeline<2>;
        InlineIIRFilter* leftChain[Pipeline::maximumFilters];
        InlineIIRFilter* rightChain[Pipeline::maximumFilters];
        int numFilters = 0;

        const auto add = [&] (auto& leftFilters, auto& rightFilters)
        {
            for (size_t i = 0; i < leftFilters.size(); ++i)
            {
                leftChain[numFilters] = &leftFilters[i];
                rightChain[numFilters] = &rightFilters[i];
                ++numFilters;
            }
        };

        if (lowpassOn)
            add (left.lowpassBiquads, right.lowpassBiquads);

        if (highpassOn)
            add (left.highpassBiquads, right.highpassBiquads);

        if (numFilters == 0)
            return;

        int next = 0;
        Pipeline ({ leftChain, rightChain }, numFilters).process (
            numSamples,
            [&] { return stereoLanes::load (leftSamples, rightSamples, next++); },
            [&] (int i, __m128 out) { stereoLanes::store (leftSamples, rightSamples, i, out); });
    }
}

void processToneSectionStereo (FilterChannelState& left, FilterChannelState& right,
                               float* leftSamples, float* rightSamples, int numSamples,
                               const ToneSectionSettings& settings) noexcept
{
    const bool lowpassBiquads = settings.lpOn && settings.lpOrder == butterworthSixthOrder;
    const bool lowpassStages = settings.lpOn && ! lowpassBiquads;

    // The high boost, the low boost and the first-order low-pass stages, in one pass.
    if (settings.eqOn || lowpassStages)
    {
        // Only the sections that are on take their filters' locks and touch their memories.
        std::optional<StereoBiquadPass> bell;
        std::optional<StereoOnePolePass> lowBoost;
        std::array<std::optional<StereoOnePolePass>, 4> lowpassFirstOrder;

        if (settings.eqOn)
        {
            bell.emplace (left.highBoostBell, right.highBoostBell);
            lowBoost.emplace (left.lowBoostLowpass, right.lowBoostLowpass);
        }

        if (lowpassStages)
            for (size_t i = 0; i < lowpassFirstOrder.size(); ++i)
                lowpassFirstOrder[i].emplace (left.lowpassStages[i], right.lowpassStages[i]);

        const int lowpassStagesToRun = lowpassStages ? leadingNonNeutral (lowpassFirstOrder) : 0;
        const __m128 lowBoostGain = _mm_set1_ps (settings.lowBoostGain);

        forEachSample (leftSamples, rightSamples, numSamples, [&] (__m128 x, bool lastSample)
        {
            if (settings.eqOn)
            {
                const __m128 belled = bell->process (x);
                x = settings.analog ? _mm_add_ps (x, saturateLanes (_mm_sub_ps (belled, x))) : belled;
                x = lowBoost->lowPassAdded (x, lowBoostGain);
            }

            if (lowpassStages)
            {
                const int stagesRunning = lastSample ? (int) lowpassFirstOrder.size() : lowpassStagesToRun;
                for (int k = 0; k < stagesRunning; ++k)
                    x = lowpassFirstOrder[(size_t) k]->lowPass (x);
            }

            return x;
        });
    }

    processBiquads (left, right, leftSamples, rightSamples, numSamples, lowpassBiquads, settings.hpOn);

    if (settings.hpOn)
    {
        StereoOnePolePass highpassFirstOrder (left.highpassStage, right.highpassStage);
        const bool neutral = highpassFirstOrder.isSubtractingNeutral();


        // A neutral section runs on the last sample only.
        const int first = neutral ? std::max (0, numSamples - 1) : 0;
        forEachSample (leftSamples + first, rightSamples + first, numSamples - first,
                       [&] (__m128 x, bool) { return highpassFirstOrder.subtracting (x); });
    }
}

} // namespace Quorvik9R
