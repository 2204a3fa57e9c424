/*
 * Draws a text progress bar on standard error and wipes it away when the job ends. Whether it may
 * draw is fixed at construction; update() redraws only when the whole percentage changes, and
 * finish() (also called by the destructor) blanks the line only if something was drawn.
 */
#include "ProgressBar.h"

#include <cstdio>
#include <unistd.h>

namespace Quorvik9R::render
{

namespace
{
    constexpr juce::uint32 delayBeforeShowingMs = 500;
    constexpr int barWidth = 40;
} // namespace

// Both the terminal check and the start time are taken once, here.
ProgressBar::ProgressBar (bool enabled)
    : active (enabled && ::isatty (STDERR_FILENO) != 0),
      startTime (juce::Time::getMillisecondCounter())
{
}

ProgressBar::~ProgressBar()
{
    finish();
}

void ProgressBar::update (double fraction)
{
    // The subtraction is unsigned, so it stays right when the millisecond counter wraps around.
    if (! active || juce::Time::getMillisecondCounter() - startTime < delayBeforeShowingMs)
        return;

    // 0.537 gives 53, and values outside 0 to 1 are clamped.
    const auto percent = juce::jlimit (0, 100, (int) (fraction * 100.0));
    if (percent == shownPercent)
        return;
    shownPercent = percent;

    // At 53 %, 53 * 40 / 100 = 21 hashes and 19 dots.
    const auto filled = percent * barWidth / 100;
    std::fprintf (stderr, "\r[%s%s] %3d%%", juce::String::repeatedString ("#", filled).toRawUTF8(),
                  juce::String::repeatedString (".", barWidth - filled).toRawUTF8(), percent);
    std::fflush (stderr);
    drawn = true;
}

void ProgressBar::finish()
{
    if (! drawn)
        return;
    // 48 spaces cover the widest line: "[" + 40 + "]" + " 100%" is 47 characters.
    std::fprintf (stderr, "\r%*s\r", barWidth + 8, "");
    std::fflush (stderr);
    drawn = false;
}

} // namespace Quorvik9R::render
