#pragma once

#include <juce_core/juce_core.h>

namespace Quorvik9R::render
{

/** An output written beside its final name under a hidden temporary name and renamed over it
    only when complete. A failed or interrupted write never leaves a partial file and never
    touches an existing file of the same name. */
class PendingOutputFile
{
public:
    explicit PendingOutputFile (const juce::File& targetFile);

    /** Removes the temporary file unless commit() succeeded. */
    ~PendingOutputFile();

    /** Checks the folder and opens the temporary file for writing. On success the caller gets
        the stream (and may hand it to a writer that takes ownership). */
    juce::Result open (std::unique_ptr<juce::FileOutputStream>& stream);

    /** Renames the finished temporary file to the target name. The stream must be closed. */
    juce::Result commit();

    const juce::File& getTargetFile() const { return target; }
    const juce::File& getTemporaryFile() const { return temporary; }

    /** Checks, without writing anything, that the file's folder exists and the name is not a
        folder; lets a command refuse a doomed output before it writes any other. */
    static juce::Result checkLocation (const juce::File& targetFile);

    /** Convenience for small outputs (state files, pictures): the whole write in one go. */
    static juce::Result writeWhole (const juce::File& targetFile, const void* data, size_t numBytes);

private:
    void discard();

    const juce::File target;
    const juce::File temporary;
    int cleanupSlot = -1;
    bool committed = false;

    JUCE_DECLARE_NON_COPYABLE (PendingOutputFile)
};

} // namespace Quorvik9R::render
