#include "AllocationCounter.h"
#include "ProcessorTestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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
// runs, and the editor refreshes from the live record. Built with ThreadSanitizer this must report
// nothing; in any build the audio must stay finite and the state readable.
namespace
{
    /** Blocks a host may restore: every factory program's, and damaged copies of them. */
    std::vector<juce::MemoryBlock> makeStatesToRestore()
    {
        std::vector<juce::MemoryBlock> states;
        Q9r270AudioProcessor source;

        for (int program = 0; program < 11; ++program)
        {
            source.setCurrentProgram (program);
            juce::MemoryBlock block;
            source.getStateInformation (block);
            states.push_back (block);

            auto truncated = block;
            truncated.setSize (block.getSize() / 2);
            states.push_back (truncated);

            auto scrambled = block;
            static_cast<char*> (scrambled.getData())[30 + program] ^= 0x55;
            states.push_back (scrambled);
        }

        return states;
    }

    /** What the editor's refresh reads: the whole live record, each host value and the meter. */
    bool editorRefreshReadsSaneValues (Q9r270AudioProcessor& processor)
    {
        const auto settings = processor.params.snapshot();
        bool sane = std::isfinite (processor.meterLevel.load()) && settings.inputGain >= 0.0 && settings.outputGain >= 0.0;

        for (int i = 0; i < totalNumParams; ++i)
            sane = sane && std::isfinite (processor.getParameter (i));

        return sane;
    }
} // namespace

TEST (RealtimeSafety, ConcurrentAutomationProgramsStateAndEditorWhileProcessing)
{
    Q9r270AudioProcessor processor;
    makeEverythingOn (processor);
    processor.prepareToPlay (48000.0, 256);
    const auto statesToRestore = makeStatesToRestore();

    std::atomic<bool> audioDone { false };
    std::atomic<bool> audioFinite { true };
    std::atomic<bool> editorSane { true };

    std::thread audio ([&]
    {
        juce::MidiBuffer midi;
        juce::Random random (3);
        auto buffer = makeSine (2, 256, 440.0, 48000.0, 0.9f);

        for (int block = 0; block < 600; ++block)
        {
            // Some hosts change programs from their audio thread.
            if (random.nextInt (50) == 0)
                processor.setCurrentProgram (random.nextInt (11));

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

    std::thread hostMessageThread ([&]
    {
        juce::Random random (2);
        juce::MemoryBlock saved;

        while (! audioDone)
        {
            processor.setCurrentProgram (random.nextInt (11));
            processor.getStateInformation (saved);
            processor.setParameterNotifyingHost (random.nextInt (totalNumParams), random.nextFloat());
            processor.setStateInformation (saved.getData(), (int) saved.getSize());

            const auto& restore = statesToRestore[(size_t) random.nextInt ((int) statesToRestore.size())];
            processor.setStateInformation (restore.getData(), (int) restore.getSize());
        }
    });

    // The editor's refresh, on this (the message) thread.
    while (! audioDone)
        if (! editorRefreshReadsSaneValues (processor))
            editorSane = false;

    audio.join();
    automation.join();
    hostMessageThread.join();

    EXPECT_TRUE (audioFinite.load());
    EXPECT_TRUE (editorSane.load());
    EXPECT_TRUE (std::isfinite (processor.meterLevel.load()));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    Q9r270AudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MemoryBlock again;
    restored.getStateInformation (again);
    EXPECT_EQ (again, saved);
}
