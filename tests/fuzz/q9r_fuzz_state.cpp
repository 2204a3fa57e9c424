// Fuzzes the restore of saved state with the bytes a host may hand over: the processor's own block
// or anything else, directly (VST2, LV2, a project's raw chunk) and as JUCE's VST3 wrapper passes
// it after unwrapping the VST2 bank envelope ('VstW' header, 'CcnK'/'FBCh' bank, chunk at 160).
// After every restore the parameters must be valid host values and the state must round-trip.

#include "processor/FactoryPrograms.h"
#include "processor/Q9r270AudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{
    using Quorvik9R::Q9r270AudioProcessor;

    struct Chunk
    {
        const char* data;
        int size;
    };

    juce::uint32 bigEndian (const char* bytes)
    {
        return juce::ByteOrder::bigEndianInt (bytes);
    }

    constexpr int vstwHeaderSize = 16;   // 'VstW', header length 8, version 1, bypass
    constexpr int bankChunkSizeOffset = 156;
    constexpr int bankChunkOffset = 160;

    std::optional<Chunk> chunkOfBank (const char* bank, int size)
    {
        if (size < bankChunkOffset)
            return std::nullopt;

        return Chunk { bank + bankChunkOffset, juce::jmin (size - bankChunkOffset, (int) bigEndian (bank + bankChunkSizeOffset)) };
    }

    /** The chunk that JUCE's VST3 wrapper hands to setStateInformation for these stored bytes,
        computed with its arithmetic. Where the wrapper would read past the end of a truncated
        envelope (it does not check the length), nothing: that is the wrapper's fault, not a
        state our reader can ever see. */
    std::optional<Chunk> chunkFromVst3Wrapper (const char* data, int size)
    {
        if (size >= 4 && bigEndian (data) == bigEndian ("VstW"))
        {
            if (size < 12)
                return std::nullopt;

            const auto headerLength = (juce::int64) bigEndian (data + 4) + 8;

            if (headerLength > size)
                return std::nullopt;

            // Whatever follows is read as a bank, whether or not it says 'CcnK'.
            return chunkOfBank (data + headerLength, size - (int) headerLength);
        }

        if (size >= 4 && bigEndian (data) == bigEndian ("CcnK"))
            return chunkOfBank (data, size);

        return Chunk { data, size };   // anything else goes to setStateInformation as it is
    }

    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    void checkRestoredProcessor (Q9r270AudioProcessor& processor)
    {
        for (int i = 0; i < processor.getNumParameters(); ++i)
        {
            const float value = processor.getParameter (i);
            check (std::isfinite (value) && value >= -1.0e-6f && value <= 1.0f + 1.0e-6f);
        }

        juce::MemoryBlock saved, savedAgain;
        processor.getStateInformation (saved);

        Q9r270AudioProcessor reloaded;
        reloaded.setStateInformation (saved.getData(), (int) saved.getSize());
        reloaded.getStateInformation (savedAgain);
        check (saved == savedAgain);
    }

    void writeSeed (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& bytes)
    {
        folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
    }

    /** Every factory program's block, bare and inside the VST3 wrapper's envelope. */
    void writeSeeds (const juce::File& folder)
    {
        folder.createDirectory();

        for (int program = 0; program < Quorvik9R::numFactoryPrograms; ++program)
        {
            Q9r270AudioProcessor processor;
            processor.setCurrentProgram (program);
            juce::MemoryBlock block;
            processor.getStateInformation (block);
            writeSeed (folder, "program" + juce::String (program), block);

            juce::MemoryOutputStream envelope;
            for (auto word : { bigEndian ("VstW"), 8u, 1u, 0u })
                envelope.writeIntBigEndian ((int) word);

            juce::MemoryBlock bank (bankChunkOffset, true);
            auto* bytes = static_cast<char*> (bank.getData());
            juce::ByteOrder::writeBigEndianInt (bytes, bigEndian ("CcnK"));
            juce::ByteOrder::writeBigEndianInt (bytes + 4, (juce::uint32) (bankChunkOffset - 8 + block.getSize()));
            juce::ByteOrder::writeBigEndianInt (bytes + 8, bigEndian ("FBCh"));
            juce::ByteOrder::writeBigEndianInt (bytes + 12, 2);
            juce::ByteOrder::writeBigEndianInt (bytes + 16, bigEndian ("Zr4k"));
            juce::ByteOrder::writeBigEndianInt (bytes + 20, 102);
            juce::ByteOrder::writeBigEndianInt (bytes + 24, 1);
            juce::ByteOrder::writeBigEndianInt (bytes + bankChunkSizeOffset, (juce::uint32) block.getSize());
            envelope.write (bank.getData(), bank.getSize());
            envelope.write (block.getData(), block.getSize());
            writeSeed (folder, "vst3-program" + juce::String (program), envelope.getMemoryBlock());
        }
    }
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    if (const char* seedFolder = std::getenv ("Q9R_FUZZ_SEED_DIR"))
        writeSeeds (juce::File (seedFolder));

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) 1 << 20)
        return -1;

    const auto* bytes = reinterpret_cast<const char*> (data);

    Q9r270AudioProcessor direct;
    direct.setStateInformation (bytes, (int) size);
    checkRestoredProcessor (direct);

    if (const auto chunk = chunkFromVst3Wrapper (bytes, (int) size))
    {
        Q9r270AudioProcessor viaVst3;
        viaVst3.setStateInformation (chunk->data, chunk->size);
        checkRestoredProcessor (viaVst3);
    }

    return 0;
}
