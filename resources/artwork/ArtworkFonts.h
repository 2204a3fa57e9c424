#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quorvik9R::Artwork
{

/** The typefaces of the printed legends, loaded from font files rather than looked up by name,
    so that the artwork comes out the same on every machine that has the same files. */
class ArtworkFonts
{
public:
    /** Loads DejaVu Sans, DejaVu Sans Bold and DejaVu Serif Bold from a folder. */
    explicit ArtworkFonts (const juce::File& folder);

    /** False when a font file is missing or does not load; the error says which. */
    bool isValid() const { return error.isEmpty(); }
    juce::String getError() const { return error; }

    /** Bold, slightly condensed: the printed legends. */
    juce::Font legend (float height) const;
    /** Regular weight: units and small print. */
    juce::Font plain (float height) const;
    /** The maker's name on the name plate. */
    juce::Font nameplate (float height) const;

private:
    juce::Typeface::Ptr load (const juce::File& folder, const juce::String& fileName);

    juce::String error;
    juce::Typeface::Ptr sans, sansBold, serifBold;
};

} // namespace Quorvik9R::Artwork
