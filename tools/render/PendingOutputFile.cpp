/*
 * Writes an output under a hidden sibling name and moves it onto the real name only once the write
 * has finished, so a failed write leaves any existing target as it was. The calls must come in
 * order: construct, open() to check the folder, register the temporary with InterruptCleanup and
 * open the stream, then write and close the stream, then commit() to rename and unregister. If
 * commit() never succeeds, the destructor removes the temporary. writeWhole() runs this whole
 * sequence for a buffer already in memory.
 */
#include "PendingOutputFile.h"
#include "InterruptCleanup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace Quorvik9R::render
{

namespace
{
    juce::File temporaryNameFor (const juce::File& target)
    {
        // Hidden, in the same folder (so the final rename stays on one file system), and unique
        // to this process and this object.
        static std::atomic<int> counter { 0 };
        // For target "out.wav" in process 4242, the first object gets ".out.wav.partial-4242-0".
        // The atomic counter gives two objects for the same target in one process different names.
        return target.getSiblingFile ("." + target.getFileName() + ".partial-" + juce::String ((int) ::getpid())
                                      + "-" + juce::String (counter++));
    }
} // namespace

PendingOutputFile::PendingOutputFile (const juce::File& targetFile)
    : target (targetFile), temporary (temporaryNameFor (targetFile))
{
}

PendingOutputFile::~PendingOutputFile()
{
    // This runs even when open() was never called; the result of the unlink in discard() is
    // ignored, so a missing temporary does no harm.
    if (! committed)
        discard();
}

juce::Result PendingOutputFile::checkLocation (const juce::File& targetFile)
{
    const auto folder = targetFile.getParentDirectory();
    if (! folder.exists())
        return juce::Result::fail ("output folder " + folder.getFullPathName() + " does not exist");
    if (! folder.isDirectory())
        return juce::Result::fail ("output folder " + folder.getFullPathName() + " is not a folder");
    if (targetFile.isDirectory())
        return juce::Result::fail ("output " + targetFile.getFullPathName() + " is a folder");
    return juce::Result::ok();
}

juce::Result PendingOutputFile::open (std::unique_ptr<juce::FileOutputStream>& stream)
{
    if (auto location = checkLocation (target); location.failed())
        return location;

    const auto folder = target.getParentDirectory();
    // The temporary is registered before the stream creates it, so the file never exists without
    // being registered.
    InterruptCleanup::install();
    cleanupSlot = InterruptCleanup::remember (temporary);

    stream = std::make_unique<juce::FileOutputStream> (temporary);
    if (stream->failedToOpen())
    {
        const auto reason = stream->getStatus().getErrorMessage();
        // The stream is closed before the unlink, and the caller is left holding a null pointer
        // rather than a failed stream.
        stream.reset();
        discard();
        return juce::Result::fail ("cannot write to output folder " + folder.getFullPathName()
                                   + (reason.isNotEmpty() ? ": " + reason : juce::String()));
    }
    return juce::Result::ok();
}

juce::Result PendingOutputFile::commit()
{
    // The POSIX rename replaces an existing target in one step, and the temporary lies in the same
    // folder, so the target is either the old file or the complete new one. The stream must
    // already be closed, or its last bytes may not be in the file.
    if (std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        // errno is read before discard(), whose unlink could overwrite it.
        const auto reason = juce::String (std::strerror (errno));
        discard();
        return juce::Result::fail ("cannot create " + target.getFullPathName() + ": " + reason);
    }
    // Setting this flag stops the destructor from unlinking a name that no longer holds our file.
    committed = true;
    InterruptCleanup::forget (cleanupSlot);
    return juce::Result::ok();
}

void PendingOutputFile::discard()
{
    ::unlink (temporary.getFullPathName().toRawUTF8());
    InterruptCleanup::forget (cleanupSlot);
    // The slot is reset so that a later call passes -1 rather than a slot that may have been
    // reused.
    cleanupSlot = -1;
}

juce::Result PendingOutputFile::writeWhole (const juce::File& targetFile, const void* data, size_t numBytes)
{
    PendingOutputFile pending (targetFile);
    std::unique_ptr<juce::FileOutputStream> stream;
    if (auto opened = pending.open (stream); opened.failed())
        return opened;

    // The flush and the status check come before the stream is closed, because write errors can
    // surface only at the flush. On failure, the destructor of pending removes the temporary.
    const auto written = stream->write (data, numBytes);
    stream->flush();
    const auto ok = written && stream->getStatus().wasOk();
    // Closing the stream here meets commit()'s requirement that the stream be closed.
    stream.reset();
    if (! ok)
        return juce::Result::fail ("cannot write " + targetFile.getFullPathName());
    return pending.commit();
}

} // namespace Quorvik9R::render
