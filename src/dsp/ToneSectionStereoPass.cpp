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

    const __m128 lowBoostGain = _mm_set1_ps (settings.lowBoostGain);

    for (int i = 0; i < numSamples; ++i)
    {
        __m128 x = stereoLanes::load (leftSamples, rightSamples, i);

        if (settings.eqOn)
        {
            const __m128 belled = bell->process (x);
            x = settings.analog ? _mm_add_ps (x, saturateLanes (_mm_sub_ps (belled, x))) : belled;
            x = lowBoost->lowPassAdded (x, lowBoostGain);
        }

        if (lowpassBiquads)
            for (auto& section : lowpass)
                x = section->process (x);

        if (lowpassStages)
            for (auto& section : lowpassFirstOrder)
                x = section->lowPass (x);

        if (settings.hpOn)
        {
            for (auto& section : highpass)
                x = section->process (x);

            x = highpassFirstOrder->subtracting (x);
        }

        stereoLanes::store (leftSamples, rightSamples, i, x);
    }
}

} // namespace Quorvik9R
