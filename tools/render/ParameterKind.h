#pragma once

#include "processor/Parameters.h"

namespace Quorvik9R::render
{

/** How a parameter's host value reads to a person; decides which value syntaxes "--set" takes
    and how "--list-parameters" shows the value. */
enum class ParameterKind
{
    gain,           // host value 0..1 is -24..+24 dB
    onOff,          // switch
    amount,         // boost amount 0..1
    highFrequency,  // bell at 6, 10 or 16 kHz
    lowFrequency,   // low-boost corner capacitor
    cutoff,         // 20 Hz..20 kHz, logarithmic
    slope           // filter order 1, 2, 3, 4, 6
};

inline ParameterKind kindOf (int index)
{
    switch (index)
    {
        case gainParam:
        case outputParam:   return ParameterKind::gain;
        case hiBoostParam:
        case lowBoostParam: return ParameterKind::amount;
        case hiFreqParam:   return ParameterKind::highFrequency;
        case lowFreqParam:  return ParameterKind::lowFrequency;
        case lpParam:
        case hpParam:       return ParameterKind::cutoff;
        case lpSlopeParam:
        case hpSlopeParam:  return ParameterKind::slope;
        default:            return ParameterKind::onOff;
    }
}

} // namespace Quorvik9R::render
