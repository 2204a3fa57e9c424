#pragma once

#include "processor/ParameterSet.h"

#include <atomic>
#include <cstdint>

namespace Quorvik9R
{

/** The processor's live parameter values: the fields of ParameterSet, each one atomic.

    Hosts automate from their own threads, the editor and program changes write from the message
    thread, and the audio thread reads; every field is therefore published whole without a lock.
    The audio thread works from one snapshot() per block, so a block never mixes two settings of
    the same field. Any thread may call any member.
*/
class LiveParameters
{
public:
    LiveParameters() noexcept                    { assign (ParameterSet {}); }
    explicit LiveParameters (const ParameterSet& values) noexcept { assign (values); }

    /** A copy of every field, each read atomically. */
    ParameterSet snapshot() const noexcept;

    /** Overwrites every field, driveScale included (loading a program). */
    void assign (const ParameterSet& values) noexcept;

    /** The host value (0 .. 1) of the field behind a parameter index; 0 for unknown indices. */
    float getHostValue (int parameterIndex) const noexcept;

    /** Decodes a host value into the field behind a parameter index. Returns false, changing
        nothing, for an unknown index or a value that is not a finite number. */
    bool setHostValue (int parameterIndex, float hostValue) noexcept;

    /** For a gain parameter whose host value does not read back as hostValue, stores the gain
        that does, when there is one; other parameters are left alone. Restoring saved state uses
        it after setting the value the ordinary way: the difference is below one float step of the
        gain, but the saved text then comes back identical. */
    void matchGainToHostValue (int parameterIndex, float hostValue) noexcept;

    std::atomic<double> inputGain, outputGain;
    std::atomic<bool> link;
    std::atomic<double> hiBoost;
    std::atomic<std::int32_t> hiFreq;
    std::atomic<double> lowBoost;
    std::atomic<std::int32_t> lowFreq;
    std::atomic<bool> eqOn, polarity, analog;
    std::atomic<double> lpFreq;
    std::atomic<std::int32_t> lpSlope;
    std::atomic<bool> lpOn;
    std::atomic<double> hpFreq;
    std::atomic<std::int32_t> hpSlope;
    std::atomic<bool> hpOn, bypass;
    std::atomic<double> driveScale;

    static_assert (std::atomic<double>::is_always_lock_free && std::atomic<std::int32_t>::is_always_lock_free,
                   "the audio thread must never wait for a parameter");
};

} // namespace Quorvik9R
