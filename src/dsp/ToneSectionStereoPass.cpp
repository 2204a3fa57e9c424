#include "dsp/ToneSectionStereoPass.h"

#include "dsp/FastTanhLanes.h"
#include "dsp/StereoBiquadPass.h"
#include "dsp/StereoOnePolePass.h"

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

    /** How many passes from the first on must run, the rest doing nothing (skippable): all of
        them if a skippable one sits between others, as a setter racing the audio thread can
        leave them. */
    template <size_t N, typename Pass, typename Skippable>
    int leadingToRun (const std::array<std::optional<Pass>, N>& passes, Skippable&& skippable) noexcept
    {
        size_t leading = 0;
        while (leading < N && ! skippable (*passes[leading]))
            ++leading;

        for (size_t i = leading; i < N; ++i)
            if (! skippable (*passes[i]))
                return (int) N;

        return (int) leading;
    }

    template <size_t N, typename Pass, typename Section>
    void startPasses (std::array<std::optional<Pass>, N>& passes, std::array<Section, N>& left, std::array<Section, N>& right) noexcept
    {
        for (size_t i = 0; i < N; ++i)
            passes[i].emplace (left[i], right[i]);
    }
}

void processToneSectionStereo (FilterChannelState& left, FilterChannelState& right,
                               float* leftSamples, float* rightSamples, int numSamples,
                               const ToneSectionSettings& settings) noexcept
{
    const bool lowpassBiquads = settings.lpOn && settings.lpOrder == butterworthSixthOrder;
    const bool lowpassStages = settings.lpOn && ! lowpassBiquads;

    // Only the sections that are on take their filters' locks and touch their memories.
    std::optional<StereoBiquadPass> bell;
    std::optional<StereoOnePolePass> lowBoost;
    std::array<std::optional<StereoBiquadPass>, 3> lowpass, highpass;
    std::array<std::optional<StereoOnePolePass>, 4> lowpassFirstOrder;
    std::optional<StereoOnePolePass> highpassFirstOrder;

    if (settings.eqOn)
    {
        bell.emplace (left.highBoostBell, right.highBoostBell);
        lowBoost.emplace (left.lowBoostLowpass, right.lowBoostLowpass);
    }

    if (lowpassBiquads)
        startPasses (lowpass, left.lowpassBiquads, right.lowpassBiquads);

    if (lowpassStages)
        startPasses (lowpassFirstOrder, left.lowpassStages, right.lowpassStages);

    if (settings.hpOn)
    {
        startPasses (highpass, left.highpassBiquads, right.highpassBiquads);
        highpassFirstOrder.emplace (left.highpassStage, right.highpassStage);
    }

    // Sections that would hand their input on untouched are skipped. Inactive biquads keep their
    // memories either way. A neutral first-order section's memory only depends on the block's
    // last sample, so it runs there alone and ends exactly as if it had run throughout.
    const auto inactive = [] (const StereoBiquadPass& pass) { return ! pass.isActive(); };
    const auto neutral = [] (const StereoOnePolePass& pass) { return pass.isLowPassNeutral(); };
    const int lowpassBiquadsToRun = lowpassBiquads ? leadingToRun (lowpass, inactive) : 0;
    const int highpassBiquadsToRun = settings.hpOn ? leadingToRun (highpass, inactive) : 0;
    const int lowpassStagesToRun = lowpassStages ? leadingToRun (lowpassFirstOrder, neutral) : 0;

    const bool highpassFirstOrderRuns = settings.hpOn && ! highpassFirstOrder->isSubtractingNeutral();
    const __m128 lowBoostGain = _mm_set1_ps (settings.lowBoostGain);

    const auto processSample = [&] (int i, int lowpassStagesRunning, bool highpassFirstOrderRunning)
    {
        __m128 x = stereoLanes::load (leftSamples, rightSamples, i);

        if (settings.eqOn)
        {
            const __m128 belled = bell->process (x);
            x = settings.analog ? _mm_add_ps (x, saturateLanes (_mm_sub_ps (belled, x))) : belled;
            x = lowBoost->lowPassAdded (x, lowBoostGain);
        }

        for (int k = 0; k < lowpassBiquadsToRun; ++k)
            x = lowpass[(size_t) k]->process (x);

        if (lowpassStages)
            for (int k = 0; k < lowpassStagesRunning; ++k)
                x = lowpassFirstOrder[(size_t) k]->lowPass (x);

        for (int k = 0; k < highpassBiquadsToRun; ++k)
            x = highpass[(size_t) k]->process (x);

        if (highpassFirstOrderRunning)
            x = highpassFirstOrder->subtracting (x);

        stereoLanes::store (leftSamples, rightSamples, i, x);
    };

    for (int i = 0; i < numSamples - 1; ++i)
        processSample (i, lowpassStagesToRun, highpassFirstOrderRuns);

    if (numSamples > 0)
        processSample (numSamples - 1, (int) lowpassFirstOrder.size(), settings.hpOn);
}

} // namespace Quorvik9R
