#pragma once

#include <juce_core/juce_core.h>

namespace Quorvik9R::render
{

/** A one-line progress bar on standard error. It only draws on a terminal, only when enabled,
    and only once the job has taken longer than half a second, so short renders and scripts
    that capture the output see nothing. */
class ProgressBar
{
public:
    explicit ProgressBar (bool enabled);
    ~ProgressBar();

    /** fraction from 0 to 1; redraws at most once per percent. */
    void update (double fraction);

    /** Clears the line so that later messages start at the left edge. */
    void finish();

private:
    const bool active;
    const juce::uint32 startTime;
    int shownPercent = -1;
    bool drawn = false;
};

} // namespace Quorvik9R::render
