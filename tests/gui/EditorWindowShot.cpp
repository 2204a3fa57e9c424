// Opens the plug-in's editor in a real window, reads back the pixels the X server shows for it,
// saves them as a PNG and checks them against the editor's own off-screen rendering: whatever
// the panel draws must reach the screen, artwork, controls, lamps and read-outs alike.

#include "processor/Parameters.h"
#include "processor/Q9r270AudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <iostream>

namespace juce
{
// JUCE's own dispatch step on Linux; the modal loops that would wrap it are compiled out.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
void pumpMessagesFor (int milliseconds)
{
    const auto endTime = juce::Time::getMillisecondCounter() + (juce::uint32)milliseconds;

    while (juce::Time::getMillisecondCounter() < endTime)
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

/** Waits until a window manager has announced itself on the display. */
bool waitForWindowManager (Display* display, int timeoutMilliseconds)
{
    const auto endTime = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMilliseconds;
    const auto supportingCheck = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", False);

    while (juce::Time::getMillisecondCounter() < endTime)
    {
        Atom type = 0;
        int format = 0;
        unsigned long numItems = 0, bytesAfter = 0;
        unsigned char* data = nullptr;

        const auto status = XGetWindowProperty (display, DefaultRootWindow (display), supportingCheck, 0, 1, False,
                                                AnyPropertyType, &type, &format, &numItems, &bytesAfter, &data);
        if (data != nullptr)
            XFree (data);

        if (status == Success && numItems > 0)
            return true;

        juce::Thread::sleep (50);
    }

    return false;
}

bool isViewable (Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

juce::String describeWindow (Display* display, Window window)
{
    XWindowAttributes a{};

    if (XGetWindowAttributes (display, window, &a) == 0)
        return "no attributes";

    int rootX = 0, rootY = 0;
    Window unused;
    XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &rootX, &rootY, &unused);
    return "map state " + juce::String (a.map_state) + ", " + juce::String (a.width) + " x " + juce::String (a.height) + " at " + juce::String (rootX) + ", " + juce::String (rootY);
}

// Xlib's default handler ends the process; a failed read is reported instead.
int xErrors = 0;

int countXError (Display*, XErrorEvent*)
{
    ++xErrors;
    return 0;
}

int shiftOf (unsigned long mask)
{
    int shift = 0;

    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }

    return shift;
}

/** The pixels the X server holds for a window, as an RGB image. */
juce::Image readWindowPixels (Display* display, Window window, int width, int height)
{
    XSync (display, False);
    auto* ximage = XGetImage (display, window, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);

    if (ximage == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, width, height, false);
    const int redShift = shiftOf (ximage->red_mask), greenShift = shiftOf (ximage->green_mask), blueShift = shiftOf (ximage->blue_mask);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto pixel = XGetPixel (ximage, x, y);
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel & ximage->red_mask) >> redShift), (juce::uint8) ((pixel & ximage->green_mask) >> greenShift), (juce::uint8) ((pixel & ximage->blue_mask) >> blueShift)));
        }
    }

    XDestroyImage (ximage);
    return image;
}

/** Share of pixels whose colour differs by more than a rounding step in any channel. */
double shareOfDifferingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 1.0;

    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);

            if (std::abs (p.getRed() - q.getRed()) > 2 || std::abs (p.getGreen() - q.getGreen()) > 2 || std::abs (p.getBlue() - q.getBlue()) > 2)
                ++differing;
        }
    }

    return differing / (double)(a.getWidth() * a.getHeight());
}

int fail (const juce::String& message)
{
    std::cerr << "editor window: " << message << std::endl;
    return 1;
}

/** Settings that light lamps and move every kind of control off its resting place. */
void setUpAShowcase (Quorvik9R::Q9r270AudioProcessor& processor)
{
    using namespace Quorvik9R;
    const std::pair<int, float> settings[] = {
        {gainParam, 0.6f},
        {outputParam, 0.4f},
        {hiBoostParam, 0.3f},
        {hiFreqParam, 1.0f},
        {lowBoostParam, 0.1f},
        {lowFreqParam, 0.0f},
        {lpParam, 0.8f},
        {lpSlopeParam, 0.5f},
        {lpOnParam, 1.0f},
        {hpParam, 0.2f},
        {hpSlopeParam, 0.25f},
        {hpOnParam, 1.0f},
    };

    for (const auto& [index, value] : settings)
        processor.setParameter (index, value);

    processor.meterLevel = 0.1f; // -20 dB: the lower two meter lamps
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
        return fail ("usage: q9r_editor_window <output.png>");

    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return fail ("no X display");

    XSetErrorHandler (countXError);

    if (!waitForWindowManager (display, 10000))
        return fail ("no window manager came up");

    Quorvik9R::Q9r270AudioProcessor processor;
    setUpAShowcase (processor);

    juce::Image shown, rendered;

    // A busy machine may show the window late. Each try opens a fresh editor and reads it back
    // within the second after which its panel would ask the maker's host for updates.
    for (int attempt = 0; attempt < 5 && !shown.isValid(); ++attempt)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        const auto openedAt = juce::Time::getMillisecondCounter();
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setVisible (true);

        auto* peer = editor->getPeer();

        if (peer == nullptr)
            return fail ("the editor has no window");

        const auto window = (Window)(juce::pointer_sized_uint)peer->getNativeHandle();
        auto elapsed = [openedAt]
        { return juce::Time::getMillisecondCounter() - openedAt; };

        while (elapsed() < 700 && !isViewable (display, window))
            pumpMessagesFor (10);

        // Several refreshes (80 ms) and meter updates (50 ms) after the window was shown.
        pumpMessagesFor (400);

        if (elapsed() < 950)
        {
            shown = readWindowPixels (display, window, editor->getWidth(), editor->getHeight());
            rendered = editor->createComponentSnapshot (editor->getLocalBounds()).convertedToFormat (juce::Image::RGB);
        }

        if (!shown.isValid())
            std::cerr << "editor window: not readable yet (" << describeWindow (display, window) << ")" << std::endl;

        editor->removeFromDesktop();
    }

    int status = 0;
    output.deleteFile();
    const auto stream = output.createOutputStream();

    if (!shown.isValid())
        status = fail ("could not read the window's pixels");
    else if (stream == nullptr || !juce::PNGImageFormat().writeImageToStream (shown, *stream))
        status = fail ("could not write " + output.getFullPathName());
    else if (const auto share = shareOfDifferingPixels (shown, rendered); share > 0.01)
        status = fail ("the window shows something else than the editor renders (" + juce::String (share * 100.0, 2) + " % of pixels differ)");
    else
        std::cout << "editor window: " << shown.getWidth() << " x " << shown.getHeight() << " saved to "
                  << output.getFullPathName() << std::endl;

    XCloseDisplay (display);
    return status;
}
