#pragma once

#include "processor/ParameterSet.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

namespace Quorvik9R
{

/** The processor's live parameter values: the fields of ParameterSet, each one atomic.

    Hosts automate from their own threads, the editor and program changes write from the message
    thread, and the audio thread reads; every field is therefore published whole without a lock.
    Changes of many fields at once (a program, a restored project) are marked as bulk updates, and
    the audio thread takes its per-block copy through readConsistent(), so a block never runs with
    half of a program: a new input gain with the old output level could be 24 dB too loud.
    Any thread may call any member.
*/
class LiveParameters
{
public:
    LiveParameters() noexcept                    { assign (ParameterSet {}); }
    explicit LiveParameters (const ParameterSet& values) noexcept { assign (values); }

    /** A copy of every field, each read atomically (the editor's periodic view). */
    ParameterSet snapshot() const noexcept;

    /** Copies every field into destination and returns true when no bulk update overlapped the
        copy; otherwise returns false after a few attempts, and destination may be mixed. Never
        waits for a writer (audio thread). */
    bool readConsistent (ParameterSet& destination) const noexcept;

    /** Marks a change of several fields; readConsistent() does not accept a copy that overlaps
        one. Writers never wait either; any number may overlap. */
    class ScopedBulkUpdate
    {
    public:
        explicit ScopedBulkUpdate (LiveParameters& owner) noexcept;
        ~ScopedBulkUpdate() noexcept;

    private:
        LiveParameters& parameters;
        JUCE_DECLARE_NON_COPYABLE (ScopedBulkUpdate)
    };

    /** Overwrites every field as one bulk update, driveScale included (loading a program). */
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

private:
    std::atomic<int> bulkWriters { 0 };
    std::atomic<std::uint32_t> bulkUpdatesDone { 0 };

public:
    static_assert (std::atomic<double>::is_always_lock_free && std::atomic<std::int32_t>::is_always_lock_free,
                   "the audio thread must never wait for a parameter");
};

} // namespace Quorvik9R
