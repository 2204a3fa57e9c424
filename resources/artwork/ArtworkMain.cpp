// Draws the editor's twenty pictures into resources/images, plus a contact sheet and a preview of
// the whole panel for a person to look at. Same fonts, same program: same bytes.
//
//     q9r_artwork <font folder> <image folder> [<preview folder>]

#include "ArtworkFonts.h"
#include "ArtworkSet.h"

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // Write beside the target first, so that a failure never leaves half a picture behind.
        juce::TemporaryFile temporary (file);

        {
            auto stream = temporary.getFile().createOutputStream();

            if (stream == nullptr || ! juce::PNGImageFormat().writeImageToStream (image, *stream))
                return false;

            stream->flush();

            if (stream->getStatus().failed())
                return false;
        }

        return temporary.overwriteTargetFileWithTemporary();
    }

    int fail (const juce::String& message)
    {
        std::cerr << "q9r_artwork: " << message << std::endl;
        return 1;
    }
} // namespace

int main (int argc, char** argv)
{
    if (argc < 3 || argc > 4)
        return fail ("usage: q9r_artwork <font folder> <image folder> [<preview folder>]");

    juce::ScopedJuceInitialiser_GUI juce;
    using namespace Quorvik9R::Artwork;

    const ArtworkFonts fonts (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! fonts.isValid())
        return fail (fonts.getError());

    const auto imageFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);

    if (! imageFolder.createDirectory())
        return fail ("cannot create " + imageFolder.getFullPathName());

    const auto set = drawArtworkSet (fonts);

    for (const auto& entry : set)
        if (! writePng (entry.image, imageFolder.getChildFile (entry.name + ".png")))
            return fail ("cannot write " + entry.name + ".png");

    if (argc == 4)
    {
        const auto previewFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]);

        if (! previewFolder.createDirectory()
            || ! writePng (drawContactSheet (set, fonts.plain (12.0f)), previewFolder.getChildFile ("contact-sheet.png"))
            || ! writePng (drawPanelPreview (set, 1.0f), previewFolder.getChildFile ("panel-preview-1x.png"))
            || ! writePng (drawPanelPreview (set, 2.0f), previewFolder.getChildFile ("panel-preview-2x.png")))
            return fail ("cannot write the previews into " + previewFolder.getFullPathName());
    }

    return 0;
}
