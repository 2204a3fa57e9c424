// The twenty embedded pictures: stored format, decoded size, and the placement facts the panel
// relies on (lamp glow and button sizes between close neighbours, translucent link glyph,
// pointer straight up, layers sharing one centre).

#include <Q9RImages.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace
{

// Expected facts about one embedded PNG: its bytes and byte count, the width and height it must
// decode to, and whether it carries an alpha channel.
struct EmbeddedPicture
{
    const char* name;
    const char* data;
    int size;
    int width, height;
    bool alpha;
};

// Builds a row from a resource name. The name is stringised for trace messages and pasted onto
// _png and _pngSize to reach that picture's data and length.
#define Q9R_PICTURE(name, w, h, alpha) EmbeddedPicture { #name, Q9RImages::name##_png, Q9RImages::name##_pngSize, w, h, alpha }

// Lists all twenty pictures. The macro is undefined straight after the list, so it stays local to
// it.
std::vector<EmbeddedPicture> allPictures()
{
    return {
        Q9R_PICTURE (leftBackgroundImage, 300, 1050, false), Q9R_PICTURE (rightBackgroundImage, 300, 1050, false),
        Q9R_PICTURE (greenLedImage, 34, 34, true),           Q9R_PICTURE (yellowLedImage, 34, 34, true),
        Q9R_PICTURE (redLedImage, 34, 34, true),             Q9R_PICTURE (yellowButtonOffImage, 120, 120, true),
        Q9R_PICTURE (yellowButtonOnImage, 120, 120, true),   Q9R_PICTURE (redButtonOffImage, 120, 120, true),
        Q9R_PICTURE (redButtonOnImage, 120, 120, true),      Q9R_PICTURE (greenButtonOffImage, 120, 120, true),
        Q9R_PICTURE (greenButtonOnImage, 120, 120, true),    Q9R_PICTURE (linkOffImage, 100, 100, true),
        Q9R_PICTURE (linkOnImage, 100, 100, true),           Q9R_PICTURE (switchBaseImage, 80, 94, true),
        Q9R_PICTURE (switchDownImage, 80, 94, true),         Q9R_PICTURE (switchCentreImage, 80, 94, true),
        Q9R_PICTURE (switchUpImage, 80, 94, true),           Q9R_PICTURE (knobFaceImage, 166, 166, true),
        Q9R_PICTURE (knobPointerImage, 166, 166, true),      Q9R_PICTURE (knobCapImage, 166, 166, true),
    };
}

#undef Q9R_PICTURE

juce::Image decode (const EmbeddedPicture& picture)
{
    // JUCE picks the decoder from the bytes themselves; bytes it cannot decode give an invalid
    // Image.
    return juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);
}

std::uint32_t bigEndian (const unsigned char* p)
{
    // PNG stores integers most significant byte first; for example, bytes 00 00 01 2C read as 300.
    return (std::uint32_t (p[0]) << 24) | (std::uint32_t (p[1]) << 16) | (std::uint32_t (p[2]) << 8) | std::uint32_t (p[3]);
}

/** Largest alpha found at least `radius` pixels from (cx, cy), pixel centres measured. */
int largestAlphaOutside (const juce::Image& image, float cx, float cy, float radius)
{
    // Distances are measured from each pixel's centre. For a 34 px lamp centred at (17, 17), pixel
    // (31, 17) lies 14.5 away and is skipped with a 15 px radius, while (32, 17) lies 15.5 away
    // and counts.
    int largest = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (std::hypot ((float) x + 0.5f - cx, (float) y + 0.5f - cy) >= radius)
                largest = std::max (largest, (int) image.getPixelAt (x, y).getAlpha());

    return largest;
}

int largestAlpha (const juce::Image& image)
{
    // A zero radius takes in every pixel, since every distance is at least zero.
    return largestAlphaOutside (image, 0.0f, 0.0f, 0.0f);
}

/** Centre of the opaque part of a picture (translucent shadows left out). */
juce::Point<float> opaqueCentroid (const juce::Image& image)
{
    // Only fully opaque pixels are counted. If there are none, sum stays zero and the division
    // gives NaN, which fails any EXPECT_NEAR.
    double sum = 0, sx = 0, sy = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() == 255)
            {
                sum += 1;
                sx += x + 0.5;
                sy += y + 0.5;
            }

    return { (float) (sx / sum), (float) (sy / sum) };
}

const EmbeddedPicture& picture (const char* name)
{
    // Built once on first use. An unknown name throws out_of_range, which gtest reports as a
    // failure of the calling test.
    static const auto pictures = allPictures();

    for (const auto& p : pictures)
        if (juce::String (p.name) == name)
            return p;

    throw std::out_of_range (name);
}

} // namespace

TEST (EmbeddedArtwork, everyPictureIsAnEightBitNonInterlacedPngOfItsStatedSizeAndColourType)
{
    for (const auto& p : allPictures())
    {
        SCOPED_TRACE (p.name);
        // 33 bytes hold the 8-byte signature and the IHDR chunk (4-byte length, 4-byte type, 13
        // data bytes, 4-byte CRC), so every offset read below lies inside the data.
        ASSERT_GT (p.size, 33);
        const auto* bytes = reinterpret_cast<const unsigned char*> (p.data);

        EXPECT_EQ (0, std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ (0, std::memcmp (bytes + 12, "IHDR", 4));
        // IHDR data starts at offset 16 with width and height. Bit depth is at 24 and colour type
        // at 25, then come compression and filter at 26 and 27, and the interlace method at 28.
        EXPECT_EQ ((std::uint32_t) p.width, bigEndian (bytes + 16));
        EXPECT_EQ ((std::uint32_t) p.height, bigEndian (bytes + 20));
        EXPECT_EQ (8, bytes[24]) << "bit depth";
        EXPECT_EQ (p.alpha ? 6 : 2, bytes[25]) << "colour type (2 = RGB, 6 = RGBA)";
        EXPECT_EQ (0, bytes[28]) << "interlace method";
    }
}

TEST (EmbeddedArtwork, everyPictureDecodesToItsSizeWithAlphaOnlyWhereStated)
{
    for (const auto& p : allPictures())
    {
        SCOPED_TRACE (p.name);
        const auto image = decode (p);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (p.width, image.getWidth());
        EXPECT_EQ (p.height, image.getHeight());
        // The decoded image must have alpha exactly when the stored colour type is RGBA.
        EXPECT_EQ (p.alpha, image.hasAlphaChannel());

        // Pictures drawn over the panel must actually be see-through somewhere.
        if (p.alpha)
        {
            // Only the top-left corner is tested, so every picture with alpha must be fully clear
            // there.
            EXPECT_EQ (0, image.getPixelAt (0, 0).getAlpha());
        }
    }
}

TEST (EmbeddedArtwork, lampsAndButtonsStayInsideTheRoomTheirNeighboursLeave)
{
    // Meter lamps stand 15 px apart in 17 px boxes (34 px pictures at 2x): glow within 15 px.
    for (const char* name : { "greenLedImage", "yellowLedImage", "redLedImage" })
    {
        SCOPED_TRACE (name);
        const auto lamp = decode (picture (name));
        // (17, 17) is the middle of the 34 px picture. Nothing may show 15 px or more from it,
        // while the centre itself must be fully opaque.
        EXPECT_EQ (0, largestAlphaOutside (lamp, 17.0f, 17.0f, 15.0f));
        EXPECT_EQ (255, lamp.getPixelAt (17, 17).getAlpha());
    }

    // Push buttons stand 48 px apart in 60 px boxes (120 px pictures): visible within 46 px.
    for (const char* name : { "yellowButtonOffImage", "yellowButtonOnImage", "redButtonOffImage", "redButtonOnImage",
                              "greenButtonOffImage", "greenButtonOnImage" })
    {
        SCOPED_TRACE (name);
        const auto button = decode (picture (name));
        // A trace up to alpha 8 is tolerated beyond 46 px from (60, 60), the middle of the 120 px
        // picture.
        EXPECT_LE (largestAlphaOutside (button, 60.0f, 60.0f, 46.0f), 8);
        EXPECT_EQ (255, button.getPixelAt (60, 60).getAlpha());
    }
}

TEST (EmbeddedArtwork, litAndUnlitLensesAreClearlyDifferent)
{
    for (const auto& [off, on] : { std::pair { "yellowButtonOffImage", "yellowButtonOnImage" },
                                   std::pair { "redButtonOffImage", "redButtonOnImage" },
                                   std::pair { "greenButtonOffImage", "greenButtonOnImage" } })
    {
        SCOPED_TRACE (on);
        const auto unlit = decode (picture (off)).getPixelAt (60, 60);
        const auto lit = decode (picture (on)).getPixelAt (60, 60);
        // Perceived brightness runs from 0 to 1, so the lit centre must be more than a third of
        // that range brighter than the unlit one.
        EXPECT_GT (lit.getPerceivedBrightness() - unlit.getPerceivedBrightness(), 0.35f);
    }
}

TEST (EmbeddedArtwork, linkGlyphIsTranslucentWhenOffAndOpaqueWhenOn)
{
    // The off glyph's most opaque pixel must lie above 64 and at most 128, roughly half
    // see-through. The on glyph reaches full opacity somewhere.
    EXPECT_LE (largestAlpha (decode (picture ("linkOffImage"))), 128);
    EXPECT_GT (largestAlpha (decode (picture ("linkOffImage"))), 64);
    EXPECT_EQ (255, largestAlpha (decode (picture ("linkOnImage"))));
}

TEST (EmbeddedArtwork, pointerStandsStraightUpFromTheCentre)
{
    const auto pointer = decode (picture ("knobPointerImage"));
    // 83 is the centre column of the 166 px picture, and row 20 lies 63 px above the centre. The
    // points below check 63 px down (row 146) and 63 px to either side (columns 20 and 146).
    const auto centreColumnNearTop = pointer.getPixelAt (83, 20);
    EXPECT_EQ (255, centreColumnNearTop.getAlpha());
    EXPECT_GT (centreColumnNearTop.getPerceivedBrightness(), 0.9f);

    // Nothing bright at the same distance below, left or right of the centre.
    for (const auto& [x, y] : { std::pair { 83, 146 }, std::pair { 20, 83 }, std::pair { 146, 83 } })
        EXPECT_LT (pointer.getPixelAt (x, y).getPerceivedBrightness(), 0.3f) << x << ", " << y;
}

TEST (EmbeddedArtwork, layeredPicturesShareTheirImageCentre)
{
    // Layers are stretched over the same bounds, so each must be centred in its picture.
    for (const auto& [name, cx, cy] : { std::tuple { "knobFaceImage", 83.0f, 83.0f },
                                        std::tuple { "knobCapImage", 83.0f, 83.0f },
                                        std::tuple { "switchBaseImage", 40.0f, 47.0f },
                                        std::tuple { "switchCentreImage", 40.0f, 47.0f } })
    {
        SCOPED_TRACE (name);
        // A picture whose opaque part is centred gives half its width and height, for example (40,
        // 47) for 80 × 94, within half a pixel.
        const auto centroid = opaqueCentroid (decode (picture (name)));
        EXPECT_NEAR (cx, centroid.x, 0.5f);
        EXPECT_NEAR (cy, centroid.y, 0.5f);
    }

    // The up and down levers mirror each other about the centre line.
    const auto up = opaqueCentroid (decode (picture ("switchUpImage")));
    const auto down = opaqueCentroid (decode (picture ("switchDownImage")));
    // Equal distances above and below row 47 mean the two levers mirror each other. The up lever
    // must also sit on the centre column and above row 40.
    EXPECT_NEAR (47.0f - up.y, down.y - 47.0f, 0.5f);
    EXPECT_NEAR (40.0f, up.x, 0.5f);
    EXPECT_LT (up.y, 40.0f);
}
