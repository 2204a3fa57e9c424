#include "processor/FactoryPrograms.h"

namespace Quorvik9R
{

namespace
{
    /** Settings that differ between programs. Every program has link, EQ and analog on, polarity
        and bypass off and the standard drive. Values are float literals on purpose: the programs
        were stored as single-precision numbers, and each field holds that number widened. */
    struct Tone
    {
        float inputGain, outputGain, hiBoost;
        int hiFreq;
        float lowBoost;
        int lowFreq;
        float lpFreq;
        int lpSlope;
        bool lpOn;
        float hpFreq;
        int hpSlope;
        bool hpOn;
    };

    FactoryProgram makeProgram (const char* name, const Tone& t) noexcept
    {
        ParameterSet s;
        s.inputGain = t.inputGain;
        s.outputGain = t.outputGain;
        s.link = true;
        s.hiBoost = t.hiBoost;
        s.hiFreq = t.hiFreq;
        s.lowBoost = t.lowBoost;
        s.lowFreq = t.lowFreq;
        s.eqOn = true;
        s.polarity = false;
        s.analog = true;
        s.lpFreq = t.lpFreq;
        s.lpSlope = t.lpSlope;
        s.lpOn = t.lpOn;
        s.hpFreq = t.hpFreq;
        s.hpSlope = t.hpSlope;
        s.hpOn = t.hpOn;
        s.bypass = false;
        s.driveScale = 7.65;
        return { name, s };
    }
} // namespace

const std::array<FactoryProgram, numFactoryPrograms>& factoryPrograms() noexcept
{
    //                                                   in gain      out gain     hi boost     hiF low boost    lowF lp freq      lpS lpOn   hp freq      hpS hpOn
    static const std::array<FactoryProgram, numFactoryPrograms> programs {{
        makeProgram ("Default",                        { 1.0f,        1.0f,        0.0f,        1, 0.0f,        1, 1.0f,        1, false, 0.0f,        1, false }),
        makeProgram ("BASS- Overdrive And Fat",        { 1.0452015f,  0.9567535f,  0.6515f,     0, 0.082f,      0, 0.832f,      0, true,  0.048f,      2, true }),
        makeProgram ("DRUMS- Beefy Drum Room",         { 3.1564584f,  0.31681082f, 0.074f,      1, 0.030000001f, 1, 1.0f,       1, false, 0.088f,      1, true }),
        makeProgram ("DRUMS- Snare Overdrive",         { 8.348337f,   0.11978433f, 0.24350001f, 1, 0.12645313f, 2, 1.0f,        1, false, 0.272f,      0, true }),
        makeProgram ("DRUMS- Use me on every channel", { 2.7039583f,  0.36982816f, 0.054515626f, 1, 0.018242192f, 1, 1.0f,      1, false, 0.10400001f, 1, true }),
        makeProgram ("FILTER-  Automated LPF and HPF", { 1.0f,        1.0f,        0.0f,        1, 0.0f,        1, 1.0f,        4, true,  0.0f,        4, true }),
        makeProgram ("GUITAR- Overdrive",              { 15.848933f,  0.06309571f, 1.0f,        0, 1.0f,        2, 0.852f,      0, true,  0.268f,      2, true }),
        makeProgram ("KEYS- Tb 303 Overdrive",         { 15.848933f,  0.06309571f, 0.5495f,     0, 0.091f,      1, 1.0f,        1, false, 0.06f,       1, true }),
        makeProgram ("MIX- Master Mix",                { 0.3951845f,  2.530464f,   0.04f,       0, 0.018f,      0, 1.0f,        1, false, 0.06f,       2, true }),
        makeProgram ("VOCALS- Overdriven Telephone",   { 15.848933f,  0.06309571f, 0.949f,      1, 1.0f,        1, 0.76399994f, 3, true,  0.48799998f, 3, true }),
        makeProgram ("VOCALS- Warm",                   { 3.0874505f,  0.32389182f, 0.15f,       1, 0.051f,      1, 0.988f,      0, true,  0.27199998f, 2, true }),
    }};
    return programs;
}

} // namespace Quorvik9R
