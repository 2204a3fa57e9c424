#pragma once

#include "dsp/CpuFeatures.h"

// The AVX2 + FMA forms are compiled function by function. On 64-bit Windows GCC cannot keep 32-byte
// values it spills to the stack aligned, so there the SSE2 forms are the only ones.
#if defined(__x86_64__) && defined(__GNUC__) && ! defined(_WIN32)
 #define Q9R_AVX2_FMA_AVAILABLE 1
 #define Q9R_TARGET_AVX2_FMA __attribute__ ((target ("avx2,fma")))
#else
 #define Q9R_AVX2_FMA_AVAILABLE 0
 #define Q9R_TARGET_AVX2_FMA
#endif

namespace Quorvik9R
{

/** The compiled forms of a vectorised stage: plain x86-64 (SSE2), or AVX2 with fused multiply-add. */
enum class InstructionSet
{
    sse2,
    avx2Fma
};

/** The fastest form this build and this processor can run. */
inline InstructionSet fastestInstructionSet() noexcept
{
    return Q9R_AVX2_FMA_AVAILABLE && cpuFeatures::hasAvx2AndFma() ? InstructionSet::avx2Fma : InstructionSet::sse2;
}

} // namespace Quorvik9R
