// Fuzzes the restore of saved state with the bytes a host may hand over: the processor's own block
// or anything else, directly (VST2, LV2, a project's raw chunk) and as JUCE's VST3 wrapper passes
// them on after the plug-in's front has checked them (Vst2CompatibleStateCheck) and the wrapper
// has unwrapped a VST 2 bank, a 'VstW' block or a "VST3" preset-file image. After every restore
// the parameters must be valid host values and the state must save and restore to the same bytes.

#include "identity/Vst2CompatibleStateCheck.h"
#include "processor/FactoryPrograms.h"
#include "processor/Q9r270AudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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

    constexpr int bankChunkSizeOffset = 156;
    constexpr int bankChunkOffset = 160;

    [[noreturn]] void fail() { std::abort(); }

    /** Follows the size and offset fields of a stored VST3 state exactly as JUCE 7's VST3 wrapper
        does (its VST 2 bank, 'VstW' and "VST3" preset-file readers), collecting the chunks it
        would hand to setStateInformation. Every read it makes is checked against the block: the
        plug-in's front lets a state through only when none of them leaves it, so one that does
        would crash a host. */
    class Vst3WrapperReading
    {
    public:
        Vst3WrapperReading (const char* blockData, int blockSize) : data (blockData), size (blockSize) {}

        /** The wrapper's loadStateData: a bank-like state is read as one, anything else whole. */
        std::vector<Chunk> load()
        {
            if (! loadVst2CompatibleState())
                chunks.push_back ({ data, size });

            return chunks;
        }

    private:
        void read (juce::int64 offset, juce::int64 length) const
        {
            if (offset < 0 || length < 0 || offset + length > size)
                fail();
        }

        juce::int32 bigEndianAt (juce::int64 offset) const
        {
            read (offset, 4);
            return (juce::int32) juce::ByteOrder::bigEndianInt (data + offset);
        }

        bool loadVst2CompatibleState()
        {
            if (size < 4)
                return false;

            const auto header = (juce::uint32) bigEndianAt (0);

            if (header == bigEndian ("VstW"))
                return loadVstW (0, size);

            if (header == bigEndian ("CcnK"))
                return loadBank (0, size);

            if (std::memcmp (data, "VST3", 4) == 0)
                return loadPresetFile();

            return false;
        }

        bool loadVstW (juce::int64 offset, juce::int64 length)
        {
            read (offset, 12);   // magic, header length, version
            const juce::int64 headerLength = (juce::int64) bigEndianAt (offset + 4) + 8;
            return loadBank (offset + headerLength, length - headerLength);
        }

        bool loadBank (juce::int64 offset, juce::int64 length)
        {
            read (offset, bankChunkOffset);
            const auto chunkLength = juce::jmin (length - bankChunkOffset, (juce::int64) bigEndianAt (offset + bankChunkSizeOffset));

            if (chunkLength > 0)
                read (offset + bankChunkOffset, chunkLength);

            chunks.push_back ({ data + offset + bankChunkOffset, (int) chunkLength });
            return true;
        }

        bool loadPresetFile()
        {
            if (size < 48)
                return false;

            read (40, 4);
            const juce::int64 listOffset = (juce::int32) juce::ByteOrder::littleEndianInt (data + 40);
            read (listOffset, 8);
            const auto entryCount = (juce::int32) juce::ByteOrder::littleEndianInt (data + listOffset + 4);

            for (juce::int64 i = 0; i < entryCount; ++i)
            {
                const auto entryOffset = listOffset + 8 + 20 * i;

                if (entryOffset + 20 > size)
                    return false;

                read (entryOffset, 20);

                if (std::memcmp (data + entryOffset, "Comp", 4) == 0)
                {
                    const auto chunkOffset = (juce::int64) juce::ByteOrder::littleEndianInt64 (data + entryOffset + 4);
                    const auto chunkSize = (juce::int64) juce::ByteOrder::littleEndianInt64 (data + entryOffset + 12);

                    if ((juce::uint64) (chunkOffset + chunkSize) > (juce::uint64) size)
                        return false;

                    loadVstW (chunkOffset, (int) chunkSize);
                }
            }

            return true;
        }

        const char* data;
        int size;
        std::vector<Chunk> chunks;
    };

    void check (bool condition)
    {
        if (! condition)
            fail();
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

    void writeBigEndian (char* destination, juce::uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            destination[i] = (char) ((value >> (24 - 8 * i)) & 0xffu);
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
            writeBigEndian (bytes, bigEndian ("CcnK"));
            writeBigEndian (bytes + 4, (juce::uint32) (bankChunkOffset - 8 + block.getSize()));
            writeBigEndian (bytes + 8, bigEndian ("FBCh"));
            writeBigEndian (bytes + 12, 2);
            writeBigEndian (bytes + 16, bigEndian ("Zr4k"));
            writeBigEndian (bytes + 20, 102);
            writeBigEndian (bytes + 24, 1);
            writeBigEndian (bytes + bankChunkSizeOffset, (juce::uint32) block.getSize());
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

    // The VST3 front refuses what would lead the wrapper outside the block; the rest is read.
    if (Quorvik9R::vst2CompatibleStateIsInBounds (data, size))
    {
        Q9r270AudioProcessor viaVst3;

        for (const auto& chunk : Vst3WrapperReading (bytes, (int) size).load())
            viaVst3.setStateInformation (chunk.data, chunk.size);

        checkRestoredProcessor (viaVst3);
    }

    return 0;
}
