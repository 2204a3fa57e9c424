#pragma once

#include "dsp/InstructionSet.h"

namespace Quorvik9R::fluxCurve
{

/** The transformer's flux curve b = 1.5 a - 0.5 tanh (k a) / k in place over integrator outputs a
    (the array aligned to 16 bytes): transparent for small a, slope 1.5 for large. Either form
    stays within a few units in the last place of a double of the curve computed with the
    library's tanh (audio thread). */
void apply (double* values, int numValues, double k, InstructionSet instructions = fastestInstructionSet()) noexcept;

} // namespace Quorvik9R::fluxCurve
