/*
 * Runs the whole command-line tool. After the arguments are parsed, help and version are answered
 * at once; anything else goes to a RenderJob, whose run() takes a fixed order: validate file roles
 * and every output folder, apply the state file, program and parameters, print the listings, open
 * the input, draw the plot, render, and save the state. Each step returns a Failure that carries
 * an exit status, and the first failure stops the rest. A title string is built up as the settings
 * are applied and labels the plot.
 */
#include "RenderCommand.h"
#include "CommandLineParser.h"
#include "FileRenderer.h"
#include "FileRoles.h"
#include "HelpText.h"
#include "InputAudioFile.h"
#include "ParameterAssignment.h"
#include "PendingOutputFile.h"
#include "ProgramSelection.h"
#include "ProgressBar.h"
#include "ResponsePlot.h"
#include "SettingsListing.h"
#include "StateFile.h"

#include <iostream>

namespace Quorvik9R::render
{

namespace
{
    // Without an input file, the plot has no rate to follow, so 48 kHz is used.
    constexpr double plotRateWithoutInput = 48000.0;
    constexpr int plotPoints = 480;

    struct Failure
    {
        int status;
        juce::String message;
    };

    /** Runs one job; each step either succeeds or leaves a Failure and stops the rest. */
    class RenderJob
    {
    public:
        explicit RenderJob (const RenderOptions& optionsToUse) : options (optionsToUse) {}

        std::optional<Failure> run()
        {
            if (auto checked = checkFileRoles (options); checked.failed())
                return Failure { exitUsage, checked.getErrorMessage() };
            // Every output location is checked before any work is done, so a bad plot or state
            // path fails without first writing a render. Empty entries are options that were not
            // asked for.
            for (const auto& file : { options.outputFile, options.plotFile, options.saveStateFile })
                if (file != juce::File())
                    if (auto location = PendingOutputFile::checkLocation (file); location.failed())
                        return Failure { exitFailure, location.getErrorMessage() };

            // Settings are applied before the listings, so they show the loaded and changed
            // values.
            if (auto failure = applySettings())
                return failure;

            if (options.listPrograms)
                std::cout << listPrograms (processor) << std::flush;
            if (options.listParameters)
                std::cout << listParameters (processor) << std::flush;

            std::unique_ptr<juce::AudioFormatReader> input;
            // The input is opened before the plot, so the plot is measured at the input's sample
            // rate.
            if (options.wantsRender())
                if (auto opened = openInputAudio (options.inputFile, input); opened.failed())
                    return Failure { exitFailure, opened.getErrorMessage() };

            if (options.plotFile != juce::File())
                if (auto failure = plot (input != nullptr ? input->sampleRate : plotRateWithoutInput))
                    return failure;

            if (input != nullptr)
                if (auto failure = render (*input))
                    return failure;

            // The state is saved last, after the same settings were used for the plot and the
            // render.
            if (options.saveStateFile != juce::File())
            {
                if (auto saved = saveStateFile (options.saveStateFile, processor); saved.failed())
                    return Failure { exitFailure, saved.getErrorMessage() };
                say ("saved settings to " + options.saveStateFile.getFullPathName());
            }
            return std::nullopt;
        }

    private:
        std::optional<Failure> applySettings()
        {
            // The order is state file, then program, then parameters, with each applied on top of
            // the previous one.
            if (options.loadStateFile != juce::File())
            {
                if (auto loaded = loadStateFile (options.loadStateFile, processor); loaded.failed())
                    return Failure { exitFailure, loaded.getErrorMessage() };
                title = options.loadStateFile.getFileName();
            }

            if (options.program.isNotEmpty())
            {
                int program = 0;
                if (auto found = findProgram (options.program, processor, program); found.failed())
                    return Failure { exitUsage, found.getErrorMessage() };
                processor.setCurrentProgram (program);
                title = processor.getProgramName (program);
            }

            for (const auto& request : options.parameters)
            {
                ParameterAssignment assignment;
                if (auto resolved = resolveParameter (request, processor, assignment); resolved.failed())
                    return Failure { exitUsage, resolved.getErrorMessage() };
                processor.setParameter (assignment.index, assignment.hostValue);
            }
            // With no state file and no program, the title becomes "Custom settings"; after a
            // program "X" it becomes "X (changed)".
            if (! options.parameters.isEmpty())
                title = title == defaultTitle ? juce::String ("Custom settings") : title + " (changed)";

            return std::nullopt;
        }

        std::optional<Failure> plot (double sampleRate)
        {
            // This asks for 480 points from 20 Hz to 20 kHz; points at or above 0.499 times the
            // rate are dropped.
            const auto frequencies = logSpacedFrequencies (20.0, 20000.0, plotPoints, sampleRate);
            const auto response = measureMagnitudeResponse (processor, sampleRate, frequencies);
            const auto image = drawResponsePlot (response, "9R-270  " + title, sampleRate);
            if (auto written = writePng (image, options.plotFile); written.failed())
                return Failure { exitFailure, written.getErrorMessage() };
            say ("wrote response plot " + options.plotFile.getFullPathName());
            return std::nullopt;
        }

        std::optional<Failure> render (juce::AudioFormatReader& input)
        {
            // Passing --quiet turns the bar off; it still draws only on a terminal.
            ProgressBar progress (! options.quiet);
            RenderSettings settings;
            settings.blockSize = options.blockSize;
            settings.bitsPerSample = options.bitsPerSample;
            settings.tailSeconds = options.tailSeconds;
            // The lambda holds progress by reference, which is valid because progress outlives
            // renderFile.
            settings.onProgress = [&progress] (double fraction) { progress.update (fraction); };

            RenderSummary summary;
            const auto rendered = renderFile (processor, input, options.outputFile, settings, summary);
            // The bar is cleared before any error or report is printed, so that text starts at the
            // left edge.
            progress.finish();
            if (rendered.failed())
                return Failure { exitFailure, rendered.getErrorMessage() };

            report (summary);
            return std::nullopt;
        }

        void report (const RenderSummary& summary) const
        {
            if (summary.clippedSamples > 0)
                std::cerr << "q9r-render: warning: " << summary.clippedSamples << " samples went beyond full scale and were clipped in the "
                          << options.bitsPerSample << "-bit output (lower the output level or use --bits 32)" << std::endl;

            // The duration is samples / rate, so 96000 samples at 48000 Hz gives "2.000 s". The
            // input line passes an empty format.
            const auto describe = [&summary] (juce::int64 samples, const LevelStats& levels, const juce::String& format)
            {
                return juce::String (summary.numChannels) + " ch, " + juce::String (summary.sampleRate, 0) + " Hz, "
                     + juce::String ((double) samples / summary.sampleRate, 3) + " s, " + format
                     + "RMS " + LevelStats::format (levels.rmsDecibels()) + ", peak " + LevelStats::format (levels.peakDecibels());
            };
            const auto format = options.bitsPerSample == 32 ? juce::String ("32-bit float, ")
                                                            : juce::String (options.bitsPerSample) + "-bit, ";

            say ("rendered " + options.inputFile.getFullPathName() + " -> " + options.outputFile.getFullPathName() + "\n"
                 + "  input:  " + describe (summary.inputSamples, summary.input, {}) + "\n"
                 + "  output: " + describe (summary.outputSamples, summary.output, format));
        }

        // Only informational text is silenced; warnings and errors go to standard error whatever
        // the setting.
        void say (const juce::String& text) const
        {
            if (! options.quiet)
                std::cout << text << std::endl;
        }

        static inline const juce::String defaultTitle { "Default settings" };

        // This is a reference, so the job must not outlive the options it was given;
        // runRenderCommand keeps parsed alive for the whole temporary job.
        const RenderOptions& options;
        Q9r270AudioProcessor processor;
        juce::String title { defaultTitle };
    };
} // namespace

int runRenderCommand (const juce::StringArray& arguments)
{
    const auto parsed = parseCommandLine (arguments, juce::File::getCurrentWorkingDirectory());
    if (parsed.failed())
    {
        std::cerr << "q9r-render: error: " << parsed.error << std::endl;
        return exitUsage;
    }

    if (parsed.options.showHelp)
    {
        std::cout << helpText();
        return exitSuccess;
    }
    if (parsed.options.showVersion)
    {
        std::cout << versionText();
        return exitSuccess;
    }

    // The job and its processor are destroyed at the end of this statement, before the error is
    // printed.
    if (const auto failure = RenderJob (parsed.options).run())
    {
        std::cerr << "q9r-render: error: " << failure->message << std::endl;
        return failure->status;
    }
    return exitSuccess;
}

} // namespace Quorvik9R::render
