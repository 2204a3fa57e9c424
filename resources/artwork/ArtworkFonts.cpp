/*
 * Loads the three artwork typefaces from files in one folder and builds the legend, plain and
 * nameplate fonts from them. Each failed load appends a line to the error text and leaves that
 * typeface null, so callers check isValid before drawing.
 */
#include "ArtworkFonts.h"

namespace Quorvik9R::Artwork
{

ArtworkFonts::ArtworkFonts (const juce::File& folder)
{
    sans = load (folder, "DejaVuSans.ttf");
    sansBold = load (folder, "DejaVuSans-Bold.ttf");
    serifBold = load (folder, "DejaVuSerif-Bold.ttf");
}

juce::Typeface::Ptr ArtworkFonts::load (const juce::File& folder, const juce::String& fileName)
{
    juce::MemoryBlock data;

    // A missing file and an empty file are both reported as unreadable.
    if (! folder.getChildFile (fileName).loadFileAsData (data) || data.isEmpty())
    {
        error << "cannot read font " << folder.getChildFile (fileName).getFullPathName() << "\n";
        return {};
    }

    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

    if (typeface == nullptr)
        error << "cannot load font " << fileName << "\n";

    return typeface;
}

juce::Font ArtworkFonts::legend (float height) const
{
    // A horizontal scale of 0.92 narrows the bold face to 92% of its normal width.
    return juce::Font (sansBold).withHeight (height).withHorizontalScale (0.92f);
}

juce::Font ArtworkFonts::plain (float height) const
{
    return juce::Font (sans).withHeight (height);
}

juce::Font ArtworkFonts::nameplate (float height) const
{
    return juce::Font (serifBold).withHeight (height);
}

} // namespace Quorvik9R::Artwork
