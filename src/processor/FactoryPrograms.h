#pragma once

#include "processor/ParameterSet.h"

#include <array>

namespace Quorvik9R
{

/** One fixed factory program: its name as hosts list it and its values. */
struct FactoryProgram
{
    const char* name;
    ParameterSet values;
};

inline constexpr int numFactoryPrograms = 11;

/** The eleven factory programs, in the order hosts list them. Program 0 holds exactly the
    processor's initial values. */
const std::array<FactoryProgram, numFactoryPrograms>& factoryPrograms() noexcept;

} // namespace Quorvik9R
