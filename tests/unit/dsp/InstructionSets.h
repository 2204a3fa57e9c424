#pragma once

#include "dsp/InstructionSet.h"

#include <vector>

namespace Quorvik9R::test
{

/** Every compiled form this build and this processor can run, so that tests cover each. */
inline std::vector<InstructionSet> availableInstructionSets()
{
    std::vector<InstructionSet> sets { InstructionSet::sse2 };
    if (fastestInstructionSet() == InstructionSet::avx2Fma)
        sets.push_back (InstructionSet::avx2Fma);
    return sets;
}

inline const char* nameOf (InstructionSet set)
{
    return set == InstructionSet::sse2 ? "SSE2" : "AVX2";
}

} // namespace Quorvik9R::test
