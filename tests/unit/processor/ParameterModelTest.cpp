/*
 * Checks how host values become the processor's live parameter record and how they are read back.
 * A table of single parameter writes is checked against a fresh processor's snapshot and
 * getParameter. Further tests pin the slope-to-order and position-to-cutoff conversions, the
 * names, keys, defaults and initial values, the hosted parameter wrappers and the LV2 bypass
 * variant. The remaining tests cover ignored writes, the immediate reach of switches into
 * getFilters() and host notification. Every case builds its own processor, so no state carries
 * over between rows.
 */
#include "processor/ParameterConversions.h"
#include "processor/Q9r270AudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace Quorvik9R;

namespace
{
    struct ConversionCase
    {
        const char* what;
        int index;
        // Switches turn on from 0.5 upward, except bypass, which is on for any nonzero value,
        // including negative ones.
        float hostValue;
        // Picks one decoded value out of a snapshot, widened to double so that gains, switches,
        // choices and positions compare the same way.
        std::function<double (const ParameterSet&)> field;
        // Gains follow 48 dB per unit around 0.5. For example 0.75 gives +12 dB, 3.98, and -2.0
        // gives -120 dB, which is below the -100 dB floor and so exactly 0.
        double expectedField;
        // Readback comes from the decoded value, not from the host value. The silence case reads
        // back as the position of -100 dB, 0.5 - 100/48 = -76/48. Frequency choices read back as
        // choice/2 and slope choices as choice/4.
        float expectedReadBack;
    };

    // Expected gains are the decibel values converted independently: 10^(dB / 20) as a float.
    const ConversionCase conversionCases[] = {
        { "0 dB is exactly unity",           gainParam,     0.5f,   [] (auto& s) { return s.inputGain; },  1.0,                   0.5f },
        { "+24 dB",                          gainParam,     1.0f,   [] (auto& s) { return s.inputGain; },  (double) 15.848933f,   1.0f },
        { "-24 dB",                          outputParam,   0.0f,   [] (auto& s) { return s.outputGain; }, (double) 0.0630957344f, 0.0f },
        { "+12 dB",                          outputParam,   0.75f,  [] (auto& s) { return s.outputGain; }, (double) 3.98107171f,  0.75f },
        { "below -100 dB is silence",        gainParam,     -2.0f,  [] (auto& s) { return s.inputGain; },  0.0,                   (float) (-76.0 / 48.0) },
        { "switch on at 0.5",                linkParam,     0.5f,   [] (auto& s) { return s.link; },       1.0,                   1.0f },
        { "switch off just below 0.5",       polParam,      0.49f,  [] (auto& s) { return s.polarity; },   0.0,                   0.0f },
        { "EQ off at 0.1",                   eqParam,       0.1f,   [] (auto& s) { return s.eqOn; },       0.0,                   0.0f },
        { "bypass on at 0.1",                bypassParam,   0.1f,   [] (auto& s) { return s.bypass; },     1.0,                   1.0f },
        { "bypass on below zero",            bypassParam,   -0.1f,  [] (auto& s) { return s.bypass; },     1.0,                   1.0f },
        { "bypass off only at zero",         bypassParam,   0.0f,   [] (auto& s) { return s.bypass; },     0.0,                   0.0f },
        { "amount stored as given",          hiBoostParam,  0.3f,   [] (auto& s) { return s.hiBoost; },    (double) 0.3f,         0.3f },
        { "position not clamped",            lpParam,       1.7f,   [] (auto& s) { return s.lpFreq; },     (double) 1.7f,         1.7f },
        { "frequency 0.74 rounds down",      hiFreqParam,   0.74f,  [] (auto& s) { return s.hiFreq; },     1.0,                   0.5f },
        { "frequency 0.75 rounds up",        hiFreqParam,   0.75f,  [] (auto& s) { return s.hiFreq; },     2.0,                   1.0f },
        { "frequency tie 0.25 goes up",      lowFreqParam,  0.25f,  [] (auto& s) { return s.lowFreq; },    1.0,                   0.5f },
        { "frequency 0.24",                  lowFreqParam,  0.24f,  [] (auto& s) { return s.lowFreq; },    0.0,                   0.0f },
        { "frequency above range",           lowFreqParam,  1.3f,   [] (auto& s) { return s.lowFreq; },    3.0,                   1.5f },
        { "frequency truncates toward zero", hiFreqParam,   -0.3f,  [] (auto& s) { return s.hiFreq; },     0.0,                   0.0f },
        { "frequency below range",           hiFreqParam,   -0.8f,  [] (auto& s) { return s.hiFreq; },     -1.0,                  -0.5f },
        { "slope 0.875 is choice 4",         lpSlopeParam,  0.875f, [] (auto& s) { return s.lpSlope; },    4.0,                   1.0f },
        { "slope 0.87 is choice 3",          lpSlopeParam,  0.87f,  [] (auto& s) { return s.lpSlope; },    3.0,                   0.75f },
        { "slope tie 0.125 goes up",         hpSlopeParam,  0.125f, [] (auto& s) { return s.hpSlope; },    1.0,                   0.25f },
        { "slope above range",               hpSlopeParam,  1.5f,   [] (auto& s) { return s.hpSlope; },    6.0,                   1.5f },
    };
} // namespace

TEST (ParameterModel, HostValuesDecodeAndReadBackAsDocumented)
{
    for (const auto& c : conversionCases)
    {
        SCOPED_TRACE (c.what);
        Q9r270AudioProcessor processor;
        processor.setParameter (c.index, c.hostValue);

        // The table's choices follow 2 × value + 0.5 for frequency and 4 × value + 0.5 for slope,
        // truncated toward zero. For example -0.3 gives -0.1 and so 0, -0.8 gives -1.1 and so -1,
        // and 0.87 gives 3.98 and so 3.
        EXPECT_FLOAT_EQ ((float) c.field (processor.params.snapshot()), (float) c.expectedField);
        // The readback tolerance absorbs the float rounding of values such as -76/48.
        EXPECT_NEAR (processor.getParameter (c.index), c.expectedReadBack, 1.0e-6f);
    }
}

TEST (ParameterModel, UnityGainIsExactBothWays)
{
    Q9r270AudioProcessor processor;
    processor.setParameter (gainParam, 0.5f);
    // Exact equality, not a tolerance, so a 0 dB setting multiplies by exactly one and reads back
    // as exactly 0.5.
    EXPECT_EQ (processor.params.inputGain.load(), 1.0);
    EXPECT_EQ (processor.getParameter (gainParam), 0.5f);
}

TEST (ParameterModel, SlopeChoicesGiveTheDocumentedOrders)
{
    // Choices -1 and 5 lie outside the range and fall back to order 2. Choice 0 gives order 1 and
    // choice 4 gives order 6.
    const int expectedOrders[] = { 2, 1, 2, 3, 4, 6, 2 }; // choices -1 .. 5

    for (int choice = -1; choice <= 5; ++choice)
        EXPECT_EQ (conversions::orderFromSlope (choice), expectedOrders[choice + 1]) << "choice " << choice;
}

TEST (ParameterModel, CutoffPositionsSpanTwentyHertzToTwentyKilohertz)
{
    // These figures fit 20 Hz × 1000^position. For example 0.5 gives 20 × 31.62 = 632.46 and 0.25
    // gives 20 × 5.623 = 112.47.
    const std::pair<double, double> positions[] = { { 0.0, 20.0 }, { 0.25, 112.47 }, { 0.5, 632.46 }, { 0.75, 3556.56 }, { 1.0, 20000.0 } };

    for (auto [position, hertz] : positions)
        EXPECT_NEAR (conversions::cutoffFromPosition (position), hertz, 0.01) << "position " << position;
}

TEST (ParameterModel, NamesKeysDefaultsAndInitialValues)
{
    const char* names[] = { "Input gain", "Output level", "Link", "Hi boost", "Hi frequency", "Low boost", "Low frequency", "EQ on", "Polarity",
                            "Analog", "Lowpass frequency", "Lowpass slope", "Low filter on", "Highpass frequency", "Highpass slope", "High filter on", "Bypass" };
    const char* keys[] = { "Gain", "Output", "Link", "HiBoost", "HiFreq", "LowBoost", "LowFreq", "Eq", "Pol",
                           "Analog", "LP", "LPSlope", "LPOn", "HP", "HPSlope", "HPOn", "Bypass" };
    const float defaults[] = { 0.5f, 0.5f, 1, 0, 0.5f, 0, 0.5f, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0 };
    // This differs from the defaults only for the two slopes: they default to 0 but start at 0.25,
    // which is choice 1.
    const float initial[] = { 0.5f, 0.5f, 1, 0, 0.5f, 0, 0.5f, 1, 0, 1, 1, 0.25f, 0, 0, 0.25f, 0, 0 };

    Q9r270AudioProcessor processor;
    ASSERT_EQ (processor.getNumParameters(), 17);
    ASSERT_EQ (processor.getParameters().size(), 17);

    for (int i = 0; i < totalNumParams; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (processor.getParameterName (i), names[i]);
        EXPECT_EQ (processor.getParameterKey (i), keys[i]);
        EXPECT_EQ (processor.getParameterDefaultValue (i), defaults[i]);
        EXPECT_EQ (processor.getParameter (i), initial[i]);
        // No parameter supplies display text of its own.
        EXPECT_EQ (processor.getParameterText (i), "");

        // What hosts see: the same parameter under its key, delegating to the processor.
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (processor.getParameters()[i]);
        // The assertion ends this iteration's checks when a parameter is not a hosted parameter.
        ASSERT_NE (hosted, nullptr);
        EXPECT_EQ (hosted->getParameterID(), keys[i]);
        EXPECT_EQ (hosted->getName (100), names[i]);
        EXPECT_EQ (hosted->getDefaultValue(), defaults[i]);
        EXPECT_EQ (hosted->getValue(), initial[i]);
    }

    // Outside LV2, the host's bypass parameter is the ordinary parameter at bypassParam.
    EXPECT_EQ (processor.getBypassParameter(), processor.getParameters()[bypassParam]);
    EXPECT_EQ (processor.params.driveScale.load(), 7.65);
}

TEST (ParameterModel, Lv2KeepsBypassAsTheUsersOwnParameter)
{
    // The plug-in type is restored right after construction so that processors created later in
    // the test program are not built as LV2.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    Q9r270AudioProcessor lv2;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    // Under LV2 no host bypass is reported, yet the list keeps 17 parameters with Bypass at its
    // usual index.
    EXPECT_EQ (lv2.getBypassParameter(), nullptr);
    EXPECT_EQ (lv2.getParameters().size(), 17);
    EXPECT_EQ (lv2.getParameters()[bypassParam]->getName (100), "Bypass");
}

TEST (ParameterModel, UnknownIndicesAndNonNumbersChangeNothing)
{
    Q9r270AudioProcessor processor;
    const auto before = processor.params.snapshot();

    // 17 is one past the last index and -1 is one below the first.
    processor.setParameter (17, 1.0f);
    processor.setParameter (-1, 1.0f);
    processor.setParameter (hiBoostParam, std::numeric_limits<float>::quiet_NaN());
    processor.setParameter (lpParam, std::numeric_limits<float>::infinity());
    processor.setParameter (gainParam, 40.0f); // would overflow the gain to infinity
    processor.setParameterNotifyingHost (17, 1.0f);

    // The whole snapshot is compared, so any stray write would show. Getters for an unknown index
    // return 0 and empty strings.
    EXPECT_EQ (processor.params.snapshot(), before);
    EXPECT_EQ (processor.getParameter (17), 0.0f);
    EXPECT_EQ (processor.getParameterName (17), "");
    EXPECT_EQ (processor.getParameterKey (17), "");
    EXPECT_EQ (processor.getParameterDefaultValue (17), 0.0f);
}

TEST (ParameterModel, SwitchesReachTheToneSectionAtOnce)
{
    Q9r270AudioProcessor processor;
    // No prepareToPlay or processBlock runs, so these flags must be written by setParameter
    // itself.
    processor.setParameter (eqParam, 0.0f);
    processor.setParameter (analogParam, 0.0f);
    EXPECT_FALSE (processor.getFilters().analog.load());
    EXPECT_FALSE (processor.getFilters().eqOn.load());

    processor.setParameter (lpOnParam, 1.0f);
    // 0.6 is above the 0.5 switch threshold, and slope 1.0 is choice 4, which gives order 6.
    processor.setParameter (hpOnParam, 0.6f);
    processor.setParameter (lpSlopeParam, 1.0f);
    EXPECT_TRUE (processor.getFilters().lpOn.load());
    EXPECT_TRUE (processor.getFilters().hpOn.load());
    EXPECT_EQ (processor.getFilters().getLowpassOrder(), 6);
}

TEST (ParameterModel, NotifyingTheHostReportsTheValueInForceWithoutGestures)
{
    struct Recorder : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int index, float value) override { changes.push_back ({ index, value }); }
        void parameterGestureChanged (int, bool) override { ++gestures; }
        std::vector<std::pair<int, float>> changes;
        int gestures = 0;
    } recorder;

    Q9r270AudioProcessor processor;
    processor.getParameters()[hiFreqParam]->addListener (&recorder);
    // 0.74 decodes to frequency choice 1, so the listener must hear 0.5, the value in force, not
    // the 0.74 that was sent.
    processor.setParameterNotifyingHost (hiFreqParam, 0.74f);
    processor.getParameters()[hiFreqParam]->removeListener (&recorder);

    ASSERT_EQ (recorder.changes.size(), 1u);
    EXPECT_EQ (recorder.changes[0], std::make_pair ((int) hiFreqParam, 0.5f));
    // Exactly one change is reported and no gesture begin or end.
    EXPECT_EQ (recorder.gestures, 0);
}
