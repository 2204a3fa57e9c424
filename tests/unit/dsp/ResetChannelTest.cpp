/*
 * Each module case is built four times as a prepared stereo module, and all four get the same loud
 * first block. The poisoned and leftPoisoned copies also get a NaN in their left channel. Only the
 * poisoned copy then has channel 0 reset. The next quiet block is then compared across the copies:
 * the reset left channel against a fresh module, the untouched right channel against the clean
 * module, and the un-reset copy against the fresh one, which shows that the NaN mattered.
 */
#include "ToneSectionFixture.h"
#include "dsp/Quorvik9RTransfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Quorvik9R;
using namespace Quorvik9R::test;

// resetChannel() is how the processor recovers a channel whose memories went non-finite: the
// channel must continue exactly as a freshly prepared and set-up module would, and no other
// channel may notice.

namespace
{
    constexpr double rate = 48000.0;
    // A single block per pass; the NaN is placed at its middle, index 150.
    constexpr int blockSize = 300;

    struct ModuleCase
    {
        const char* name;
        // Called once per module in each case, so all four modules start from identical state.
        std::function<std::unique_ptr<OskEffect>()> makePreparedStereo;
    };

    ToneSettings everySectionOn()
    {
        ToneSettings settings;
        settings.eq = settings.lpOn = settings.hpOn = settings.analog = true;
        settings.hiBoost = 0.8;
        settings.lowBoost = 0.7;
        settings.lpFreq = 9000.0;
        settings.lpOrder = 6;
        settings.hpFreq = 80.0;
        settings.hpOrder = 3;
        return settings;
    }

    const ModuleCase moduleCases[] {
        { "tone section", [] { return std::unique_ptr<OskEffect> (makeFilters (everySectionOn(), rate, 2)); } },
        { "tone section, first-order low-pass", []
          {
              auto settings = everySectionOn();
              // Only lpOrder differs from everySectionOn(), so the reset is also run on a second
              // low-pass layout.
              settings.lpOrder = 4;
              return std::unique_ptr<OskEffect> (makeFilters (settings, rate, 2));
          } },
        { "transformer", []
          {
              auto transfo = std::make_unique<Quorvik9RTransfo>();
              transfo->prepare (rate, 2);
              return std::unique_ptr<OskEffect> (std::move (transfo));
          } },
    };

    // Filters in place, left as channel 0 and right as channel 1, so a reset that leaked into
    // channel 1 would show up in the right-channel comparison.
    void processStereo (OskEffect& module, std::vector<float>& left, std::vector<float>& right)
    {
        module.processChannel (left.data(), (int) left.size(), 0);
        module.processChannel (right.data(), (int) right.size(), 1);
    }
} // namespace

TEST (ResetChannel, ContinuesLikeAFreshModuleAndLeavesOtherChannelsAlone)
{
    for (const auto& moduleCase : moduleCases)
    {
        SCOPED_TRACE (moduleCase.name);
        auto clean = moduleCase.makePreparedStereo();
        auto poisoned = moduleCase.makePreparedStereo();
        // Gets the same NaN but is never reset, to show that the NaN still changes the following
        // block.
        auto leftPoisoned = moduleCase.makePreparedStereo();
        auto fresh = moduleCase.makePreparedStereo();

        // A loud first block (the transformer's envelope moves its high-pass), with a NaN in the
        // middle of the poisoned modules' left channel.
        auto left = noise (blockSize, 8.0f, 1), right = noise (blockSize, 8.0f, 2);
        auto poisonedLeft = left, poisonedRight = right;
        poisonedLeft[blockSize / 2] = std::numeric_limits<float>::quiet_NaN();
        // Copies are taken first because processStereo overwrites its vectors in place.
        auto leftAsIs = poisonedLeft, rightAsIs = right;
        processStereo (*clean, left, right);
        processStereo (*poisoned, poisonedLeft, poisonedRight);
        processStereo (*leftPoisoned, leftAsIs, rightAsIs);

        poisoned->resetChannel (0);
        poisoned->resetChannel (5);   // a channel without state: ignored

        const auto next = noise (blockSize, 0.5f, 3);
        auto cleanLeft = next, cleanRight = next, afterLeft = next, afterRight = next;
        auto freshLeft = next, freshRight = next, notResetLeft = next, notResetRight = next;
        processStereo (*clean, cleanLeft, cleanRight);
        processStereo (*poisoned, afterLeft, afterRight);
        processStereo (*fresh, freshLeft, freshRight);
        processStereo (*leftPoisoned, notResetLeft, notResetRight);

        EXPECT_NE (notResetLeft, freshLeft) << "without the reset the NaN would still be heard";
        // The poisoned right input equalled the clean right input, so its right channel must
        // continue exactly like the clean module's.
        EXPECT_EQ (afterLeft, freshLeft);
        EXPECT_EQ (afterRight, cleanRight);
    }
}
