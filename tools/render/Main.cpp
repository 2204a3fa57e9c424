#include "RenderCommand.h"

#include <juce_events/juce_events.h>

int main (int argc, char* argv[])
{
    // The processor and the plot's fonts expect JUCE's runtime; no window is ever opened.
    juce::ScopedJuceInitialiser_GUI juceRuntime;

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    return Quorvik9R::render::runRenderCommand (arguments);
}
