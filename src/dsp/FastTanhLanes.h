#pragma once

#include <emmintrin.h>

namespace Quorvik9R
{

/** fastTanh on SIMD lanes of float (__m128) or double (__m128d), lane by lane exactly the scalar
    fastTanh: x (x^2 + 27) / (9 x^2 + 27), held at -1 and +1 beyond |x| = 3. */
template <typename Lanes>
Lanes fastTanhLanes (Lanes x) noexcept
{
    using Element = decltype (x[0] + 0);
    const Element three = 3, nine = 9, twentySeven = 27, one = 1;

    const Lanes x2 = x * x;
    const Lanes curve = x * (x2 + twentySeven) / (nine * x2 + twentySeven);
    const Lanes held = x > three ? one : (x < -three ? -one : curve);
    return held;
}

} // namespace Quorvik9R
