#pragma once

namespace Quorvik9R
{

/** Indices of the seventeen parameters. Hosts, the editor, the factory programs and the saved
    state address parameters by these numbers, so they never change. */
enum Parameters
{
    gainParam = 0,
    outputParam,
    linkParam,
    hiBoostParam,
    hiFreqParam,
    lowBoostParam,
    lowFreqParam,
    eqParam,
    polParam,
    analogParam,
    lpParam,
    lpSlopeParam,
    lpOnParam,
    hpParam,
    hpSlopeParam,
    hpOnParam,
    bypassParam,
    totalNumParams
};

static_assert (bypassParam == 16 && totalNumParams == 17);

} // namespace Quorvik9R
