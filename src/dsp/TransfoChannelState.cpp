#include "dsp/TransfoChannelState.h"

#include "dsp/BiquadDesigns.h"
#include "dsp/DecibelGain.h"
#include "dsp/FastTanh.h"
#include "dsp/FluxCurve.h"
#include "dsp/NyquistLimit.h"

#include <algorithm>
#include <cmath>

namespace Quorvik9R
{

namespace
{
    /** Weight of the new value in a one-pole smoother with the given time constant in seconds. */
    double smootherWeight (double sampleRate, double timeConstantSeconds) noexcept
    {
        return 1.0 - std::exp ((1.0 / sampleRate) / -timeConstantSeconds);
    }

    /** The air bell sits at 15 kHz; at rates of about 30 kHz and below that is at or past half the
        rate, where the bell design turns unstable, so its centre is held just below Nyquist. */
    double airBellCentre (double sampleRate) noexcept
    {
        return heldBelowNyquist (15000.0, sampleRate);
    }

    /** The shelf grows with the sample rate on purpose: (fs / 42 kHz)^2 dB, e.g. 1.1025 dB at 44.1 kHz. */
    double shelfDecibels (double sampleRate) noexcept
    {
        const double ratio = sampleRate / 42000.0;
        return ratio * ratio;
    }
}

TransfoChannelState::TransfoChannelState (double sampleRate)
    : envelopeA (smootherWeight (sampleRate, 0.005)),
      envelopeB (1.0 - envelopeA),
      integratorLeak (smootherWeight (sampleRate, 0.0025)),
      differentiatorLeak (integratorLeak)
{
    highPass.setRange (makeHighPassQ (sampleRate, 1.0, 42.0),
                       makeHighPassQ (sampleRate, 0.7071, 18.0));

    highShelf.setCoefficients (juce::IIRCoefficients::makeHighShelf (sampleRate, 0.45 * sampleRate, 0.1,
                                                                     gainFactorFromDecibels (shelfDecibels (sampleRate))));
    peak15k.setCoefficients (juce::IIRCoefficients::makePeakFilter (sampleRate, airBellCentre (sampleRate), 0.5,
                                                                    gainFactorFromDecibels (1.0)));
    peak200.setCoefficients (juce::IIRCoefficients::makePeakFilter (sampleRate, 200.0, 0.5,
                                                                    gainFactorFromDecibels (1.5)));
}

void TransfoChannelState::reset() noexcept
{
    highPass.reset();
    envelope = 0.0;
    highShelf.reset();
    peak15k.reset();
    peak200.reset();
    fluxState = 0.0;
    outState = 0.0;
}

void TransfoChannelState::process (float* samples, int numSamples, double fluxScale, InstructionSet instructions) noexcept
{
    processHighPassAndBells (samples, numSamples);
    processFluxStage (samples, numSamples, fluxScale, instructions);
    highShelf.processSamples (samples, numSamples);
}

void TransfoChannelState::processHighPassAndBells (float* samples, int numSamples) noexcept
{
    // One pass for three filters lets their feedback paths overlap; the result is that of
    // running them one after the other.
    MorphingHighPass::BlockPass levelDependentHighPass (highPass);
    InlineIIRFilter::BlockPass bell15k (peak15k), bell200 (peak200);
    const double newWeight = envelopeA, oldWeight = envelopeB;
    double level = envelope;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = samples[i];
        level = std::abs ((double) x) * newWeight + oldWeight * level;

        // The level is never negative, so the position stays within 0..1 and is 1 above 0.6.
        const double position = fastTanh (5.0 * level);
        samples[i] = bell200.process (bell15k.process (levelDependentHighPass.process (x, position)));
    }

    envelope = level;
}

void TransfoChannelState::processFluxStage (float* samples, int numSamples, double fluxScale, InstructionSet instructions) noexcept
{
    // Only the integrator is a recursion. The curve and the differentiator depend on nothing but
    // the integrator's outputs, so they run over a whole stretch at once, several lanes at a time.
    const double k = fluxScale;
    const double integratorFeedback = 1.0 - integratorLeak;
    const double differentiatorFeedback = 1.0 - differentiatorLeak;
    double integrated = fluxState, shaped = outState;

    constexpr int stretch = 64;
    alignas (16) double curve[stretch];

    for (int start = 0; start < numSamples; start += stretch)
    {
        const int length = std::min (stretch, numSamples - start);
        float* const block = samples + start;

        for (int i = 0; i < length; ++i)
        {
            integrated = integratorFeedback * integrated + (double) block[i];
            curve[i] = integrated;
        }

        fluxCurve::apply (curve, length, k, instructions);

        for (int i = 0; i < length; ++i)
        {
            block[i] = (float) (curve[i] - differentiatorFeedback * shaped);
            shaped = curve[i];
        }
    }

    fluxState = integrated;
    outState = shaped;
}

} // namespace Quorvik9R
