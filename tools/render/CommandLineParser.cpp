/*
 * Turns the render tool's arguments into RenderOptions or a single error message. A Parser walks
 * the arguments once and sorts each one into a file name or an option. An option that takes a
 * value reads it either after '=' or from the next argument, which advances the shared position.
 * Every failure goes through fail, which keeps only the first message, and the first failing
 * option stops the walk. After the walk the file names are checked, then the combination of
 * options, while --help or --version end the walk at once with no error.
 */
#include "CommandLineParser.h"
#include "NumberText.h"

namespace Quorvik9R::render
{

namespace
{
    /** Walks the arguments once; every failure stops at the first problem with its message. */
    class Parser
    {
    public:
        // Keeps a reference to the arguments, so the Parser must not outlive them;
        // parseCommandLine uses it only as a temporary.
        Parser (const juce::StringArray& argumentsToRead, const juce::File& folder)
            : arguments (argumentsToRead), workingFolder (folder)
        {
        }

        // On success returns the options with an empty error. On failure returns the options
        // parsed so far alongside the message.
        ParsedCommandLine run()
        {
            juce::StringArray fileNames;
            bool onlyFileNamesFollow = false;

            // position is a member so that nextValue can step past an option's value; the loop's
            // ++position then moves on from there.
            for (position = 0; position < arguments.size() && error.isEmpty(); ++position)
            {
                const auto argument = arguments[position];

                // A lone "-" is a file name, and so is every argument after "--", even one that
                // starts with "-".
                if (onlyFileNamesFollow || ! argument.startsWith ("-") || argument == "-")
                    fileNames.add (argument);
                else if (argument == "--")
                    onlyFileNamesFollow = true;
                else if (! readOption (argument))
                    break;

                // Help and version override anything after them: "--help --bogus" returns no error
                // and skips the file-name and combination checks. Arguments before them are still
                // checked, so "--bogus --help" fails.
                if (options.showHelp || options.showVersion)
                    return { options, {} };
            }

            if (error.isEmpty())
                takeFileNames (fileNames);
            if (error.isEmpty())
                checkCombination();

            return { options, error };
        }

    private:
        bool readOption (const juce::String& argument)
        {
            // "--name=value" and "--name value" mean the same.
            auto name = argument;
            std::optional<juce::String> attachedValue;
            // Only long options are split at '='. "-p=3" stays whole and is reported as an unknown
            // option.
            if (argument.startsWith ("--") && argument.containsChar ('='))
            {
                name = argument.upToFirstOccurrenceOf ("=", false, false);
                attachedValue = argument.fromFirstOccurrenceOf ("=", false, false);
            }

            // A flag given a value, such as "--quiet=1", is an error; repeating a flag is not.
            auto flag = [&] (bool& field)
            {
                if (attachedValue.has_value())
                    return fail ("option " + name + " takes no value");
                field = true;
                return true;
            };

            if (name == "-h" || name == "--help")          return flag (options.showHelp);
            if (name == "--version")                       return flag (options.showVersion);
            if (name == "--list-programs")                 return flag (options.listPrograms);
            if (name == "--list-parameters")               return flag (options.listParameters);
            if (name == "-q" || name == "--quiet")         return flag (options.quiet);

            static const juce::StringArray optionsWithValues { "-p", "--program", "-s", "--set", "--load-state",
                                                               "--save-state", "--plot", "--bits", "--block-size", "--tail" };
            if (! optionsWithValues.contains (name))
                return fail ("unknown option '" + name + "' (see --help)");

            // A value taken from the next argument is used even when it starts with "-", so
            // "--program --quiet" sets the program to "--quiet".
            const auto value = attachedValue.has_value() ? std::optional<juce::String> (attachedValue)
                                                         : nextValue();
            if (! value.has_value())
                return fail ("option " + name + " needs a value (see --help)");

            if (name == "-p" || name == "--program")       return readProgram (*value);
            if (name == "-s" || name == "--set")           return readParameter (*value);
            if (name == "--load-state")                    return readFile (*value, options.loadStateFile, name, {});
            if (name == "--save-state")                    return readFile (*value, options.saveStateFile, name, {});
            if (name == "--plot")                          return readFile (*value, options.plotFile, name, ".png");
            if (name == "--bits")                          return readBits (*value);
            if (name == "--block-size")                    return readBlockSize (*value);
            // The only name left in optionsWithValues at this point is --tail.
            return readTail (*value);
        }

        std::optional<juce::String> nextValue()
        {
            if (position + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++position];
        }

        bool readProgram (const juce::String& value)
        {
            // A second --program is refused, unlike --set, which may be repeated.
            if (options.program.isNotEmpty())
                return fail ("option --program given twice");
            if (value.isEmpty())
                return fail ("option --program needs a program number or name");
            options.program = value;
            return true;
        }

        bool readParameter (const juce::String& value)
        {
            if (! value.containsChar ('='))
                return fail ("option --set expects NAME=VALUE, got '" + value + "'");

            // Splits at the first '=' and trims both parts. "Gain = 3" gives "Gain" and "3", and
            // "a=b=c" gives the name "a" and the value "b=c".
            ParameterRequest request { value.upToFirstOccurrenceOf ("=", false, false).trim(),
                                       value.fromFirstOccurrenceOf ("=", false, false).trim() };
            if (request.name.isEmpty())
                return fail ("option --set has no parameter name in '" + value + "'");
            if (request.value.isEmpty())
                return fail ("option --set has no value for '" + request.name + "'");

            options.parameters.add (request);
            return true;
        }

        bool readFile (const juce::String& value, juce::File& field, const juce::String& name,
                       const juce::String& requiredExtension)
        {
            if (value.isEmpty())
                return fail ("option " + name + " needs a file name");
            // An unset file equals a default juce::File, so a second use of the same option is
            // caught here.
            if (field != juce::File())
                return fail ("option " + name + " given twice");

            field = workingFolder.getChildFile (value);
            // For example, ".png" gives the message "writes a PNG file: the name must end in
            // .png".
            if (requiredExtension.isNotEmpty() && ! field.hasFileExtension (requiredExtension))
                return fail ("option " + name + " writes a " + requiredExtension.substring (1).toUpperCase()
                             + " file: the name must end in " + requiredExtension);
            return true;
        }

        bool readBits (const juce::String& value)
        {
            const auto bits = parseInteger (value);
            // Only 16, 24 and 32 are accepted, with 32 meaning float samples, as the message says.
            if (! bits.has_value() || (*bits != 16 && *bits != 24 && *bits != 32))
                return fail ("option --bits must be 16, 24 or 32 (float), got '" + value + "'");
            options.bitsPerSample = (int) *bits;
            return true;
        }

        bool readBlockSize (const juce::String& value)
        {
            // Both bounds are inclusive, so 1 and maximumBlockSize are both accepted.
            return readBounded (parseInteger (value), 1LL, (long long) RenderOptions::maximumBlockSize, options.blockSize,
                                "option --block-size must be a whole number from 1 to "
                                    + juce::String (RenderOptions::maximumBlockSize) + ", got '" + value + "'");
        }

        bool readTail (const juce::String& value)
        {
            return readBounded (parseNumber (value), 0.0, RenderOptions::maximumTailSeconds, options.tailSeconds,
                                "option --tail must be a number of seconds from 0 to "
                                    + juce::String (RenderOptions::maximumTailSeconds) + ", got '" + value + "'");
        }

        template <typename Number, typename Field>
        bool readBounded (std::optional<Number> parsed, Number lowest, Number highest, Field& field, const juce::String& problem)
        {
            if (! parsed.has_value() || *parsed < lowest || *parsed > highest)
                return fail (problem);
            field = (Field) *parsed;
            return true;
        }

        // No file names is fine, because --plot, --save-state or a list option can be the action.
        // One name, or more than two, is an error, and two names set the input and output relative
        // to the working folder.
        void takeFileNames (const juce::StringArray& fileNames)
        {
            if (fileNames.size() > 2)
            {
                fail ("too many file names: expected INPUT OUTPUT.wav, got '" + fileNames[2] + "' as a third");
                return;
            }
            if (fileNames.size() == 1)
            {
                fail ("missing output file: expected INPUT OUTPUT.wav after '" + fileNames[0] + "'");
                return;
            }
            if (fileNames.size() == 2)
            {
                if (fileNames[0].isEmpty() || fileNames[1].isEmpty())
                {
                    fail ("empty file name");
                    return;
                }
                options.inputFile = workingFolder.getChildFile (fileNames[0]);
                options.outputFile = workingFolder.getChildFile (fileNames[1]);
                if (! options.outputFile.hasFileExtension (".wav"))
                    fail ("the output is written as WAV: its name must end in .wav, got '" + fileNames[1] + "'");
            }
        }

        // Runs only when everything else parsed. It refuses a program together with a state file,
        // since both set every parameter, and refuses options that ask for nothing to be done.
        void checkCombination()
        {
            if (options.program.isNotEmpty() && options.loadStateFile != juce::File())
                fail ("--program and --load-state both set every parameter: give one of them");
            else if (! options.wantsAnyAction())
                fail ("nothing to do: give INPUT OUTPUT.wav, --plot, --save-state or a --list option (see --help)");
        }

        // Returns false so callers can write "return fail (...)". Only the first message is kept,
        // so later failures do not hide the cause.
        bool fail (const juce::String& message)
        {
            if (error.isEmpty())
                error = message;
            return false;
        }

        const juce::StringArray& arguments;
        const juce::File workingFolder;
        RenderOptions options;
        juce::String error;
        int position = 0;
    };
} // namespace

ParsedCommandLine parseCommandLine (const juce::StringArray& arguments, const juce::File& workingFolder)
{
    return Parser (arguments, workingFolder).run();
}

} // namespace Quorvik9R::render
