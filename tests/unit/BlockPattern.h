#pragma once

#include <algorithm>
#include <vector>

namespace Quorvik9R::test
{

/** Calls process (start, length) for consecutive blocks covering 0 .. total - 1, their lengths
    cycling through 'pattern' (the last block is cut to fit). */
template <typename Process>
void forEachBlock (int total, const std::vector<int>& pattern, Process&& process)
{
    for (int start = 0, k = 0; start < total; ++k)
    {
        const int length = std::min (pattern[(size_t) k % pattern.size()], total - start);
        process (start, length);
        start += length;
    }
}

/** Ragged block lengths: 1, 2, ... 20. */
inline std::vector<int> lengthsOneToTwenty()
{
    std::vector<int> lengths;
    for (int n = 1; n <= 20; ++n)
        lengths.push_back (n);
    return lengths;
}

} // namespace Quorvik9R::test
