/*
 * Guards against a command whose outputs collide with its inputs or with each other. isSameFile
 * compares two names first as existing files, then as resolved paths. checkFileRoles runs it over
 * each given output against each input and each other output, skipping options left unset.
 */
#include "FileRoles.h"
#include "PendingOutputFile.h"

#include <filesystem>

namespace Quorvik9R::render
{

bool isSameFile (const juce::File& a, const juce::File& b)
{
    namespace fs = std::filesystem;
    const fs::path first (a.getFullPathName().toStdString()), second (b.getFullPathName().toStdString());

    std::error_code error;
    // equivalent reports an error when either file does not exist yet, which is usual for outputs.
    // The resolved paths are then compared instead; weakly_canonical resolves the existing part of
    // a path even when its last part is missing.
    if (fs::equivalent (first, second, error))
        return true;

    const auto firstCanonical = fs::weakly_canonical (first, error);
    const auto secondCanonical = fs::weakly_canonical (second, error);
    return ! error && firstCanonical == secondCanonical;
}

juce::Result checkFileRoles (const RenderOptions& options)
{
    struct Role
    {
        juce::File file;
        const char* name;
    };

    const Role inputs[] = { { options.inputFile, "the input file" }, { options.loadStateFile, "the state file to load" } };
    const Role outputs[] = { { options.outputFile, "output file" }, { options.plotFile, "plot file" },
                             { options.saveStateFile, "state file to save" } };

    // A clashing pair of outputs is reported from the first of the two in this list, so output and
    // plot given the same name read "is given as both output file and plot file".
    for (const auto& output : outputs)
    {
        if (output.file == juce::File())
            continue;

        for (const auto& input : inputs)
            if (input.file != juce::File() && isSameFile (output.file, input.file))
                return juce::Result::fail (juce::String (output.name) + " " + output.file.getFullPathName() + " is "
                                           + input.name + "; refusing to overwrite it");

        for (const auto& other : outputs)
            if (&other != &output && other.file != juce::File() && isSameFile (output.file, other.file))
                return juce::Result::fail (output.file.getFullPathName() + " is given as both " + output.name
                                           + " and " + other.name);
    }
    return juce::Result::ok();
}

} // namespace Quorvik9R::render
