#pragma once

namespace Quorvik9R::cpuFeatures
{

/** True where AVX2 and FMA can be used (the processor has them and the system saves their
    registers). Builds target plain x86-64, so the faster paths are compiled for these
    instructions function by function and chosen here at run time. Asked once. */
inline bool hasAvx2AndFma() noexcept
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool available = __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
    return available;
#else
    return false;
#endif
}

} // namespace Quorvik9R::cpuFeatures
