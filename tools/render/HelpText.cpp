/*
 * Builds the texts for --version and --help; both end in a newline and are returned, not printed.
 */
#include "HelpText.h"
#include "processor/ProductInfo.h"

namespace Quorvik9R::render
{

juce::String versionText()
{
    // The manufacturer, product name and version come from the processor's ProductInfo constants
    // rather than being repeated here.
    return juce::String ("q9r-render (") + manufacturerName + " " + productName + ") " + versionString + "\n";
}

juce::String helpText()
{
    // Several figures here repeat limits enforced in code and must change with them: the -24 to
    // +24 dB range in ParameterAssignment, the 8 kHz to 384 kHz rates in InputAudioFile, and the
    // 512-sample block and 32-bit defaults in RenderSettings.
    return R"(Usage: q9r-render [SETTINGS] [OPTIONS] INPUT OUTPUT.wav
       q9r-render [SETTINGS] --plot RESPONSE.png | --save-state FILE | --list-parameters
       q9r-render --list-programs | --help | --version

Runs an audio file through the Quorvik 9R-270 channel strip, exactly as a host plays it.
INPUT: WAV, AIFF or FLAC, mono or stereo, 8 kHz to 384 kHz. The input is only read.
OUTPUT: a WAV at the input's rate and channel count, written complete or not at all.

Settings (the state file or program first, then every --set in the order given):
  -p, --program N|NAME    factory program by number (0-10) or exact name, see --list-programs
  -s, --set NAME=VALUE    set a parameter by display name or state key (any case):
                            a host value from 0 to 1, e.g.  --set "Hi boost=0.5"
                            gains also in dB (-24 to +24),    --set "Input gain=+6dB"
                            switches also on or off,          --set Analog=off
      --load-state FILE   restore settings saved by --save-state (or by the plug-in)
      --save-state FILE   save the resulting settings to FILE

Options:
      --bits 16|24|32     output samples: 16- or 24-bit integer, or 32-bit float (default 32)
      --block-size N      samples per processing block, like a host buffer (default 512)
      --tail SECONDS      process this much silence after the input (default 0)
      --plot FILE.png     draw the magnitude response of the settings (Analog off), 20 Hz-20 kHz
      --list-programs     print the factory programs
      --list-parameters   print every parameter's name, key and current value
  -q, --quiet             print only errors and warnings (no progress bar, no summary)
  -h, --help              print this help
      --version           print the version

Exit status: 0 done; 1 a file could not be read or written; 2 the command line is wrong
(an option, a program or parameter name, a value). Nothing is written when a job fails.
)";
}

} // namespace Quorvik9R::render
