#pragma once

namespace Quorvik9R
{

/** Rational saturation curve: x (x^2 + 27) / (9 x^2 + 27), held at -1 and +1 beyond |x| = 3, where
    it meets them continuously. The tone section evaluates it in float, the transformer in double. */
template <typename T>
constexpr T fastTanh (T x) noexcept
{
    if (x < T (-3))
        return T (-1);

    if (x > T (3))
        return T (1);

    const T x2 = x * x;
    return x * (x2 + T (27)) / (T (9) * x2 + T (27));
}

} // namespace Quorvik9R
