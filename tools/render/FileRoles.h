#pragma once

#include "RenderOptions.h"

namespace Quorvik9R::render
{

/** True when both names lead to the same file: the same path after resolving "..", symbolic
    links and the current folder, or the same inode (hard links). */
bool isSameFile (const juce::File& a, const juce::File& b);

/** Refuses an output that would overwrite one of the inputs (audio or state) or another output
    of the same command. Nothing is touched. */
juce::Result checkFileRoles (const RenderOptions& options);

} // namespace Quorvik9R::render
