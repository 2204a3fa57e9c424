#include "AllocationCounter.h"
#include "ProcessorTestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Quorvik9R;
using namespace Quorvik9R::testing;

TEST (RealtimeSafety, ProcessBlockAllocatesNothing)
{
    Q9r270AudioProcessor processor;
    makeEverythingOn (processor);
    processor.prepareToPlay (44100.0, 256);

    // Every path: the full chain, a block longer than prepared, an empty block, bypass.
    auto normal = makeSine (2, 256, 330.0, 44100.0);
    auto longer = makeSine (2, 3000, 330.0, 44100.0);
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;

    ScopedAllocationCounter counter;
    processor.processBlock (normal, midi);
    processor.processBlock (longer, midi);
    processor.processBlock (empty, midi);
    processor.setParameter (bypassParam, 1.0f);
    processor.processBlock (normal, midi);
    processor.setParameter (bypassParam, 0.0f);
    processor.setParameter (analogParam, 0.0f);
    processor.processBlock (normal, midi);
    EXPECT_EQ (counter.getCount(), 0);

    // The counter itself works (a volatile pointer keeps the compiler from dropping the pair).
    ScopedAllocationCounter sanity;
    static int* volatile probe = nullptr;
    probe = new int (1);
    delete probe;
    EXPECT_EQ (sanity.getCount(), 1);
}

// Hosts automate, switch programs, save and restore on their own threads while the audio thread
// runs. Built with ThreadSanitizer this must report nothing; in any build the audio must stay
// finite and the state readable.
TEST (RealtimeSafety, ConcurrentAutomationProgramsAndStateWhileProcessing)
{
    Q9r270AudioProcessor processor;
    makeEverythingOn (processor);
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> audioDone { false };
    std::atomic<bool> audioFinite { true };

    std::thread audio ([&]
    {
        juce::MidiBuffer midi;
        auto buffer = makeSine (2, 256, 440.0, 48000.0, 0.9f);

        for (int block = 0; block < 600; ++block)
        {
            processor.processBlock (buffer, midi);
            if (! allFinite (buffer))
                audioFinite = false;
            buffer = makeSine (2, 256, 440.0, 48000.0, 0.9f, block * 256);
        }

        audioDone = true;
    });

    std::thread automation ([&]
    {
        juce::Random random (1);
        while (! audioDone)
            processor.setParameter (random.nextInt (totalNumParams), random.nextFloat());
    });

    std::thread messageThread ([&]
    {
        juce::Random random (2);
        juce::MemoryBlock saved;

        while (! audioDone)
        {
            processor.setCurrentProgram (random.nextInt (11));
            processor.getStateInformation (saved);
            processor.setParameterNotifyingHost (random.nextInt (totalNumParams), random.nextFloat());
            processor.setStateInformation (saved.getData(), (int) saved.getSize());
            (void) processor.params.snapshot();
            (void) processor.meterLevel.load();
        }
    });

    audio.join();
    automation.join();
    messageThread.join();

    EXPECT_TRUE (audioFinite.load());
    EXPECT_TRUE (std::isfinite (processor.meterLevel.load()));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    Q9r270AudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MemoryBlock again;
    restored.getStateInformation (again);
    EXPECT_EQ (again, saved);
}
