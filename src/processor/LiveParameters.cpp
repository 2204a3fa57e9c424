/*
 * Implements the atomic parameter record. This covers conversion between host values (0 to 1) and
 * stored values per field, whole-record copies and writes, and a lock-free consistency check for
 * the audio thread. assign() wraps its writes in a ScopedBulkUpdate, whose constructor raises the
 * writer count and whose destructor raises the finished counter before lowering the writer count.
 * readConsistent() watches both counters around a snapshot(). Single-field writes through
 * setHostValue() are not marked as bulk updates, so a reader may see them at any moment.
 */
#include "processor/LiveParameters.h"
#include "processor/ParameterConversions.h"
#include "processor/Parameters.h"

#include <cmath>

namespace Quorvik9R
{

namespace
{
    /** Host values beyond about 16.6 overflow the gain to infinity, which would only ever turn the
        audio into NaN; such a value is ignored like any other non-number. */
    bool storeGain (std::atomic<double>& field, float hostValue) noexcept
    {
        // A non-finite gain leaves the field as it was and reports false, like a rejected host
        // value.
        const double gain = conversions::gainFromHostValue (hostValue);

        if (! std::isfinite (gain))
            return false;

        field = gain;
        return true;
    }
} // namespace

ParameterSet LiveParameters::snapshot() const noexcept
{
    ParameterSet s;
    s.inputGain = inputGain.load();
    s.outputGain = outputGain.load();
    s.link = link.load();
    s.hiBoost = hiBoost.load();
    s.hiFreq = hiFreq.load();
    s.lowBoost = lowBoost.load();
    s.lowFreq = lowFreq.load();
    s.eqOn = eqOn.load();
    s.polarity = polarity.load();
    s.analog = analog.load();
    s.lpFreq = lpFreq.load();
    s.lpSlope = lpSlope.load();
    s.lpOn = lpOn.load();
    s.hpFreq = hpFreq.load();
    s.hpSlope = hpSlope.load();
    s.hpOn = hpOn.load();
    s.bypass = bypass.load();
    s.driveScale = driveScale.load();
    return s;
}

LiveParameters::ScopedBulkUpdate::ScopedBulkUpdate (LiveParameters& owner) noexcept : parameters (owner)
{
    // Counts overlapping writers, so the count stays above zero until the last of several
    // concurrent updates ends.
    ++parameters.bulkWriters;
}

LiveParameters::ScopedBulkUpdate::~ScopedBulkUpdate() noexcept
{
    // The finished counter rises before the writer count falls. A reader that then sees zero
    // writers also sees the new count, and so rejects a copy taken during the update.
    ++parameters.bulkUpdatesDone;
    --parameters.bulkWriters;
}

bool LiveParameters::readConsistent (ParameterSet& destination) const noexcept
{
    // A sequence check with every access sequentially consistent: a copy is whole when no bulk
    // writer was active before or after it and none finished in between.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const bool quietBefore = bulkWriters.load() == 0;
        const auto doneBefore = bulkUpdatesDone.load();
        // If an assign() starts during this copy and ends before doneAfter is read, the counter
        // moves from n to n + 1 and the copy is retried. If it is still running at the end,
        // bulkWriters reads 1 and the copy is retried as well.
        destination = snapshot();
        const auto doneAfter = bulkUpdatesDone.load();

        if (quietBefore && doneBefore == doneAfter && bulkWriters.load() == 0)
            return true;
    }

    // After four rejected copies, destination holds the last one, which may be mixed.
    return false;
}

void LiveParameters::assign (const ParameterSet& s) noexcept
{
    // Lives until the function returns, so every field store comes before the destructor's counter
    // updates.
    const ScopedBulkUpdate bulkUpdate (*this);
    inputGain = s.inputGain;
    outputGain = s.outputGain;
    link = s.link;
    hiBoost = s.hiBoost;
    hiFreq = s.hiFreq;
    lowBoost = s.lowBoost;
    lowFreq = s.lowFreq;
    eqOn = s.eqOn;
    polarity = s.polarity;
    analog = s.analog;
    lpFreq = s.lpFreq;
    lpSlope = s.lpSlope;
    lpOn = s.lpOn;
    hpFreq = s.hpFreq;
    hpSlope = s.hpSlope;
    hpOn = s.hpOn;
    bypass = s.bypass;
    driveScale = s.driveScale;
}

float LiveParameters::getHostValue (int parameterIndex) const noexcept
{
    using namespace conversions;

    switch (parameterIndex)
    {
        // Gains are stored as linear factors and converted back. The boost and filter-frequency
        // fields hold the host value itself, widened to double.
        case gainParam:     return hostValueFromGain (inputGain);
        case outputParam:   return hostValueFromGain (outputGain);
        case linkParam:     return hostValueFromSwitch (link);
        case hiBoostParam:  return (float) hiBoost;
        case hiFreqParam:   return hostValueFromChoice (hiFreq, frequencyChoiceSteps);
        case lowBoostParam: return (float) lowBoost;
        case lowFreqParam:  return hostValueFromChoice (lowFreq, frequencyChoiceSteps);
        case eqParam:       return hostValueFromSwitch (eqOn);
        case polParam:      return hostValueFromSwitch (polarity);
        case analogParam:   return hostValueFromSwitch (analog);
        case lpParam:       return (float) lpFreq;
        case lpSlopeParam:  return hostValueFromChoice (lpSlope, slopeChoiceSteps);
        case lpOnParam:     return hostValueFromSwitch (lpOn);
        case hpParam:       return (float) hpFreq;
        case hpSlopeParam:  return hostValueFromChoice (hpSlope, slopeChoiceSteps);
        case hpOnParam:     return hostValueFromSwitch (hpOn);
        case bypassParam:   return hostValueFromSwitch (bypass);
        // Unknown indices read as 0, and setHostValue refuses to store them.
        default:            return 0.0f;
    }
}

void LiveParameters::matchGainToHostValue (int parameterIndex, float hostValue) noexcept
{
    // Returns at once when the stored gain already reads back exactly, so an exact round trip is
    // never disturbed.
    if ((parameterIndex != gainParam && parameterIndex != outputParam) || getHostValue (parameterIndex) == hostValue)
        return;

    const double gain = conversions::exactGainForHostValue (hostValue);

    // The candidate is stored only if it is finite and converts back to exactly hostValue;
    // otherwise the gain set before stays.
    if (std::isfinite (gain) && conversions::hostValueFromGain (gain) == hostValue)
        (parameterIndex == gainParam ? inputGain : outputGain) = gain;
}

bool LiveParameters::setHostValue (int parameterIndex, float v) noexcept
{
    using namespace conversions;

    // A NaN or infinite host value would end up in filter designs and gains and from there as
    // NaN in the audio; no host means anything by it, so it is ignored.
    if (! std::isfinite (v))
        return false;

    switch (parameterIndex)
    {
        // Only the gains can refuse a finite value, through storeGain. Every other listed index
        // stores the decoded value and returns true.
        case gainParam:     return storeGain (inputGain, v);
        case outputParam:   return storeGain (outputGain, v);
        case linkParam:     link = switchFromHostValue (v); return true;
        case hiBoostParam:  hiBoost = (double) v; return true;
        // Choice fields hold an integer step, decoded with the step count of their kind: frequency
        // choices or slope choices.
        case hiFreqParam:   hiFreq = choiceFromHostValue (v, frequencyChoiceSteps); return true;
        case lowBoostParam: lowBoost = (double) v; return true;
        case lowFreqParam:  lowFreq = choiceFromHostValue (v, frequencyChoiceSteps); return true;
        case eqParam:       eqOn = switchFromHostValue (v); return true;
        case polParam:      polarity = switchFromHostValue (v); return true;
        case analogParam:   analog = switchFromHostValue (v); return true;
        case lpParam:       lpFreq = (double) v; return true;
        case lpSlopeParam:  lpSlope = choiceFromHostValue (v, slopeChoiceSteps); return true;
        case lpOnParam:     lpOn = switchFromHostValue (v); return true;
        case hpParam:       hpFreq = (double) v; return true;
        case hpSlopeParam:  hpSlope = choiceFromHostValue (v, slopeChoiceSteps); return true;
        case hpOnParam:     hpOn = switchFromHostValue (v); return true;
        // Bypass uses its own decoder, not the generic switch one.
        case bypassParam:   bypass = bypassFromHostValue (v); return true;
        // Any index not listed stores nothing and reports false.
        default:            return false;
    }
}

} // namespace Quorvik9R
