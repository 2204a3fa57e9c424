/*
 * Front panel of the plug-in: the constructor creates every child in a fixed order, which is also
 * their z-order and the order the destructor tears them down, resized places them at fixed pixels,
 * and gestures become host-notified parameter writes through the processor. Two timers, running
 * only while the panel is visible, copy the processor's state back into the controls without
 * notifications and light the meter lamps; a third fires once to start the update check. The
 * cached switch flags written by refreshFromProcessor decide whether a gesture also switches its
 * section on.
 */
#include "editor/Q9RUI.h"
#include "editor/BoostTaper.h"
#include "editor/FrequencyFormat.h"
#include "editor/UpdateNotice.h"
#include "processor/ParameterConversions.h"
#include "processor/Parameters.h"
#include "processor/ProductInfo.h"
#include "processor/Q9r270AudioProcessor.h"

#include <Q9RImages.h>

#include <cmath>

namespace Quorvik9R
{
namespace
{
// Each pairs embedded PNG data with its byte count; the constructor calls load to get the images
// for the lamps and the background.
const EmbeddedImage greenLed{Q9RImages::greenLedImage_png, Q9RImages::greenLedImage_pngSize};
const EmbeddedImage yellowLed{Q9RImages::yellowLedImage_png, Q9RImages::yellowLedImage_pngSize};
const EmbeddedImage redLed{Q9RImages::redLedImage_png, Q9RImages::redLedImage_pngSize};
const EmbeddedImage leftBackground{Q9RImages::leftBackgroundImage_png, Q9RImages::leftBackgroundImage_pngSize};
const EmbeddedImage rightBackground{Q9RImages::rightBackgroundImage_png, Q9RImages::rightBackgroundImage_pngSize};

// Pixel coordinates on the fixed 300 by 525 panel; ledSize is the side of every square lamp.
constexpr int ledSize = 17;
constexpr int meterLedX = 112;
constexpr std::array<int, 5> meterLedY{125, 109, 93, 78, 62}; // bottom (quietest) to top
// One lamp per slope choice 0..4, left to right, shared by both slope rows.
constexpr std::array<int, 5> slopeLedX{169, 193, 216, 240, 264};
constexpr int lowPassSlopeLedY = 178, highPassSlopeLedY = 403;

// A meter lamp lights when the level, read on a scale whose zero lies 22 dB below full
// scale, reaches its threshold.
constexpr double meterScaleOffsetDb = 22.0;
// Thresholds for meterLeds[0] (bottom) to meterLeds[4] (top) on the offset scale: -12 lights at
// -34 dB below full scale, 0 at -22, 3 at -19, 6 at -16 and 16 at -6.
constexpr std::array<double, 5> meterThresholds{-12.0, 0.0, 3.0, 6.0, 16.0};
} // namespace

Q9RUI::Q9RUI (Q9r270AudioProcessor* processorToUse, juce::String hostToAsk)
    : updateHost (std::move (hostToAsk))
{
    // Labels come first, so they lie beneath every child created later; both read-outs show "20
    // Hz" until the first refresh writes the real cutoffs.
    highPassFreqLabel = makeLabel (9.5f, juce::Justification::centredRight);
    lowPassFreqLabel = makeLabel (9.5f, juce::Justification::centredRight);
    versionLabel = makeLabel (11.2f, juce::Justification::centred);
    highPassFreqLabel->setText ("20 Hz", juce::dontSendNotification);
    lowPassFreqLabel->setText ("20 Hz", juce::dontSendNotification);

    // Knobs are continuous (interval 0) over 0..1, the host's normalized range, so apart from the
    // boost taper their values are written as parameters unchanged.
    for (auto* knob : {&inputKnob, &outputKnob, &hiBoostKnob, &lowBoostKnob, &lowPassKnob, &highPassKnob})
    {
        *knob = makeChild<QuorvikKnob>();
        configureSlider (**knob, 0.0, juce::Slider::RotaryVerticalDrag);
    }

    eqButton = makeChild<QuorvikGreenButton>();
    polarityButton = makeChild<QuorvikYellowButton>();
    analogButton = makeChild<QuorvikRedButton>();

    // Interval 0.5 leaves three positions, 0, 0.5 and 1, the values showChoice sets for choices 0,
    // 1 and 2.
    for (auto* frequencySwitch : {&hiFreqSwitch, &lowFreqSwitch})
    {
        *frequencySwitch = makeChild<QuorvikSwitch>();
        configureSlider (**frequencySwitch, 0.5, juce::Slider::LinearVertical);
    }

    lowPassOnButton = makeChild<QuorvikYellowButton>();
    highPassOnButton = makeChild<QuorvikYellowButton>();
    lowPassSlopeButton = makeChild<QuorvikGreenButton>();
    highPassSlopeButton = makeChild<QuorvikGreenButton>();

    pilotLed = makeLed (greenLed.load());

    // Bottom to top: two green, two yellow, one red, matching meterLedY and meterThresholds by
    // index.
    const EmbeddedImage* meterLedImages[] = {&greenLed, &greenLed, &yellowLed, &yellowLed, &redLed};
    for (size_t i = 0; i < meterLeds.size(); ++i)
        meterLeds[i] = makeLed (meterLedImages[i]->load());

    for (auto* row : {&lowPassSlopeLeds, &highPassSlopeLeds})
        for (auto& led : *row)
            led = makeLed (greenLed.load());

    linkButton = makeChild<LinkButton>();

    // The notice links to updateHost and stays hidden until showUpdateAnswer has a text to show.
    updateNotice = std::make_unique<juce::HyperlinkButton> (UpdateNotice::initialText, juce::URL (updateHost));
    addAndMakeVisible (*updateNotice);
    updateNotice->setTooltip (updateHost);
    updateNotice->setButtonText (UpdateNotice::initialText);
    updateNotice->setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xccffffffu));

    leftBackgroundImage = leftBackground.load();
    rightBackgroundImage = rightBackground.load();

    processor = processorToUse;

    // Double-click returns a knob to 0 dB, no boost, or a fully open filter.
    inputKnob->setDoubleClickReturnValue (true, 0.5);
    outputKnob->setDoubleClickReturnValue (true, 0.5);
    hiBoostKnob->setDoubleClickReturnValue (true, 0.0);
    lowBoostKnob->setDoubleClickReturnValue (true, 0.0);
    lowPassKnob->setDoubleClickReturnValue (true, 1.0);
    highPassKnob->setDoubleClickReturnValue (true, 0.0);

    versionLabel->setText (versionString, juce::dontSendNotification);
    updateNotice->setVisible (false);

    // The update check is armed here even while the panel is hidden; the refresh and meter timers
    // start only in visibilityChanged.
    startTimer (updateCheckTimer, updateCheckDelayMilliseconds);
    // setSize comes after every child exists, because the resized it triggers sets the bounds of
    // each one.
    setSize (300, 525);

    // Only these buttons get the panel as listener here; the lamps were registered in makeLed, and
    // their clicks fall through buttonClicked without effect.
    for (juce::Button* button : std::initializer_list<juce::Button*>{eqButton.get(), polarityButton.get(), analogButton.get(),
                                                                     lowPassSlopeButton.get(), lowPassOnButton.get(),
                                                                     highPassSlopeButton.get(), highPassOnButton.get(),
                                                                     linkButton.get()})
        button->addListener (this);

    // The same values as the members' initializers; until the first refresh they are assumptions,
    // so touching an EQ control before it runs does not switch the EQ on even if it is off.
    linkState = true;
    eqOnState = true;
    lowPassOnState = false;
    highPassOnState = false;
}

Q9RUI::~Q9RUI()
{
    // The checker goes first: its answer would otherwise reach a notice that no longer exists.
    updateChecker.reset();
    stopTimer (refreshTimer);
    stopTimer (meterTimer);
    stopTimer (updateCheckTimer);

    // Destroys the children while the panel is still whole; each destroyed component removes
    // itself from the panel.
    deleteChildrenInCreationOrder();
    leftBackgroundImage = {};
    rightBackgroundImage = {};
}

// Resets the children in the order the constructor made them, the lamp rows going meter, low-pass
// slope, high-pass slope.
void Q9RUI::deleteChildrenInCreationOrder()
{
    highPassFreqLabel.reset();
    lowPassFreqLabel.reset();
    versionLabel.reset();

    for (auto* knob : {&inputKnob, &outputKnob, &hiBoostKnob, &lowBoostKnob, &lowPassKnob, &highPassKnob})
        knob->reset();

    eqButton.reset();
    polarityButton.reset();
    analogButton.reset();
    hiFreqSwitch.reset();
    lowFreqSwitch.reset();
    lowPassOnButton.reset();
    highPassOnButton.reset();
    lowPassSlopeButton.reset();
    highPassSlopeButton.reset();
    pilotLed.reset();

    for (auto* row : {&meterLeds, &lowPassSlopeLeds, &highPassSlopeLeds})
        for (auto& led : *row)
            led.reset();

    linkButton.reset();
    updateNotice.reset();
}

template <typename Control>
std::unique_ptr<Control> Q9RUI::makeChild()
{
    // Default-constructed, added and made visible at once, so each call places the new child above
    // all earlier ones.
    auto child = std::make_unique<Control>();
    addAndMakeVisible (*child);
    return child;
}

std::unique_ptr<juce::Label> Q9RUI::makeLabel (float fontHeight, juce::Justification justification)
{
    // Read-only, plain font and white text; the TextEditor colours would only apply to an editor,
    // which setEditable (false, ...) never opens.
    auto label = std::make_unique<juce::Label> ("new label", juce::String());
    addAndMakeVisible (*label);
    label->setFont (juce::Font (fontHeight, juce::Font::plain));
    label->setJustificationType (justification);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, juce::Colour (0xffffffffu));
    label->setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000u));
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000u));
    return label;
}

std::unique_ptr<juce::ImageButton> Q9RUI::makeLed (const juce::Image& lampImage)
{
    // An image button with only a normal image, scaled to its bounds with its proportions kept;
    // setLit shows or hides it through alpha, not through toggle state.
    auto led = std::make_unique<juce::ImageButton> ("new button");
    addAndMakeVisible (*led);
    led->addListener (this);
    led->setImages (false, true, true,
                    lampImage, 1.0f, juce::Colours::transparentBlack,
                    juce::Image(), 1.0f, juce::Colours::transparentBlack,
                    juce::Image(), 1.0f, juce::Colours::transparentBlack,
                    0.0f);
    return led;
}

void Q9RUI::configureSlider (juce::Slider& slider, double interval, juce::Slider::SliderStyle style)
{
    // The 0..1 range matches the normalized values writeParameter sends, so most values pass
    // straight through.
    slider.setRange (0.0, 1.0, interval);
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    slider.addListener (this);
}

//==============================================================================
void Q9RUI::visibilityChanged()
{
    // Polling runs only while the panel is shown; a hidden panel neither follows the processor nor
    // lights lamps.
    if (isVisible())
    {
        startTimer (refreshTimer, refreshIntervalMilliseconds);
        startTimer (meterTimer, meterIntervalMilliseconds);
    }
    else
    {
        stopTimer (refreshTimer);
        stopTimer (meterTimer);
    }
}

void Q9RUI::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffffffffu));

    // Each image fills half the width; the right one starts at x 150, which meets the left half
    // exactly at the 300-pixel width setSize gives.
    const auto halfWidth = juce::roundToInt (getWidth() * 0.5);
    g.drawImage (leftBackgroundImage, 0, 0, halfWidth, getHeight(),
                 0, 0, leftBackgroundImage.getWidth(), leftBackgroundImage.getHeight());
    g.drawImage (rightBackgroundImage, 150, 0, halfWidth, getHeight(),
                 0, 0, rightBackgroundImage.getWidth(), rightBackgroundImage.getHeight());
}

void Q9RUI::resized()
{
    // Fixed positions for the 300 by 525 layout; nothing here scales with getWidth or getHeight.
    highPassFreqLabel->setBounds (165, 280, 128, 12);
    lowPassFreqLabel->setBounds (165, 56, 128, 12);
    versionLabel->setBounds (160, 32, 128, 12);
    inputKnob->setBounds (8, 70, 84, 84);
    outputKnob->setBounds (58, 161, 84, 84);
    hiBoostKnob->setBounds (8, 251, 84, 84);
    lowBoostKnob->setBounds (58, 349, 84, 84);
    lowPassKnob->setBounds (183, 70, 84, 84);
    highPassKnob->setBounds (184, 295, 84, 84);
    eqButton->setBounds (-1, 435, 60, 60);
    polarityButton->setBounds (47, 435, 60, 60);
    analogButton->setBounds (95, 435, 60, 60);
    hiFreqSwitch->setBounds (92, 268, 40, 47);
    lowFreqSwitch->setBounds (15, 366, 40, 47);
    lowPassOnButton->setBounds (230, 201, 60, 60);
    highPassOnButton->setBounds (230, 427, 60, 60);
    lowPassSlopeButton->setBounds (167, 201, 60, 60);
    highPassSlopeButton->setBounds (167, 427, 60, 60);
    pilotLed->setBounds (22, 219, ledSize, ledSize);

    // meterLedY runs bottom to top, so meterLeds[0] is the lowest lamp, the one tested against the
    // lowest threshold.
    for (size_t i = 0; i < meterLeds.size(); ++i)
        meterLeds[i]->setBounds (meterLedX, meterLedY[i], ledSize, ledSize);

    for (size_t i = 0; i < slopeLedX.size(); ++i)
    {
        lowPassSlopeLeds[i]->setBounds (slopeLedX[i], lowPassSlopeLedY, ledSize, ledSize);
        highPassSlopeLeds[i]->setBounds (slopeLedX[i], highPassSlopeLedY, ledSize, ledSize);
    }

    linkButton->setBounds (20, 184, 15, 15);
    updateNotice->setBounds (150, 504, 150, 21);
}

// Dispatches on the TimerId given to startTimer; any other ID does nothing.
void Q9RUI::timerCallback (int timerID)
{
    switch (timerID)
    {
    case refreshTimer:
        refreshFromProcessor();
        break;
    case meterTimer:
        updateMeter();
        break;
    case updateCheckTimer:
        checkForUpdate();
        break;
    default:
        break;
    }
}

//==============================================================================
void Q9RUI::writeParameter (int parameterIndex, double hostValue)
{
    // The normalized value is narrowed to float for the processor's parameter call, which also
    // tells the host about the change.
    processor->setParameterNotifyingHost (parameterIndex, (float)hostValue);
}

// 0 becomes 1 and 1 becomes 0; a value in between is mirrored, so 0.3 gives 0.7.
void Q9RUI::toggleParameter (int parameterIndex)
{
    // From the processor's value, not the button's picture, which may be up to a refresh old.
    writeParameter (parameterIndex, 1.0f - processor->getParameter (parameterIndex));
}

void Q9RUI::stepSlope (int slopeParameter)
{
    // Steps of 0.25 are exact in float, so the value walks 0, 0.25, 0.5, 0.75, 1 and then wraps,
    // since 1.25 exceeds 1 and 0 is written; any other stored value, such as 0.9, also wraps once
    // it passes 1.
    const auto next = processor->getParameter (slopeParameter) + 0.25f;
    writeParameter (slopeParameter, next > 1.0f ? 0.0f : next);
}

// Writes only when the cached flag says off; a switch seen as on is never rewritten, so repeated
// gestures add no host writes.
void Q9RUI::switchOnUnlessOn (bool cachedOnState, int switchParameter)
{
    if (!cachedOnState)
        writeParameter (switchParameter, 1.0);
}

void Q9RUI::sliderValueChanged (juce::Slider* slider)
{
    const auto value = slider->getValue();

    // Linked, the output level mirrors the input gain in decibels: overall gain stays 0 dB.
    const std::pair<juce::Slider*, int> gainKnobs[] = {{inputKnob.get(), gainParam}, {outputKnob.get(), outputParam}};

    // Gain knobs are matched first and return here, never reaching the EQ and filter bindings
    // below.
    for (const auto& [knob, parameterIndex] : gainKnobs)
    {
        if (slider == knob)
        {
            writeParameter (parameterIndex, value);

            // With the link on, the other knob gets the mirrored value: input 0.7 writes output
            // 0.3. That knob moves on screen only at the next refresh.
            if (linkState)
                writeParameter (parameterIndex == gainParam ? outputParam : gainParam, 1.0 - value);

            return;
        }
    }

    // Touching an EQ control switches the EQ on, touching a filter's knob that filter; "on" as
    // the last refresh saw it, so the switching-on repeats until a refresh has seen it.
    struct Binding
    {
        juce::Slider* control;
        int parameterIndex;
        bool tapered;
        bool cachedOnState;
        int switchParameter;
    };

    // Built on each call, so cachedOnState holds the flag's current value; tapered marks the boost
    // knobs, whose position goes through boostTaper, so position 0.6 stores 0.15.
    const Binding bindings[] = {
        {hiBoostKnob.get(), hiBoostParam, true, eqOnState, eqParam},
        {lowBoostKnob.get(), lowBoostParam, true, eqOnState, eqParam},
        {hiFreqSwitch.get(), hiFreqParam, false, eqOnState, eqParam},
        {lowFreqSwitch.get(), lowFreqParam, false, eqOnState, eqParam},
        {lowPassKnob.get(), lpParam, false, lowPassOnState, lpOnParam},
        {highPassKnob.get(), hpParam, false, highPassOnState, hpOnParam},
    };

    for (const auto& binding : bindings)
    {
        if (slider == binding.control)
        {
            writeParameter (binding.parameterIndex, binding.tapered ? boostTaper (value) : value);
            switchOnUnlessOn (binding.cachedOnState, binding.switchParameter);
            return;
        }
    }
}

void Q9RUI::buttonClicked (juce::Button* button)
{
    // Plain toggles, each flipping its parameter through toggleParameter; the slope buttons,
    // handled below, step instead.
    const std::pair<juce::Button*, int> toggles[] = {
        {eqButton.get(), eqParam},
        {polarityButton.get(), polParam},
        {analogButton.get(), analogParam},
        {lowPassOnButton.get(), lpOnParam},
        {highPassOnButton.get(), hpOnParam},
        {linkButton.get(), linkParam},
    };

    for (const auto& [toggle, parameterIndex] : toggles)
    {
        if (button == toggle)
        {
            toggleParameter (parameterIndex);
            return;
        }
    }

    // A slope press both advances the slope and, like a filter knob, switches that filter on if
    // the last refresh saw it off.
    if (button == lowPassSlopeButton.get())
    {
        stepSlope (lpSlopeParam);
        switchOnUnlessOn (lowPassOnState, lpOnParam);
    }
    else if (button == highPassSlopeButton.get())
    {
        stepSlope (hpSlopeParam);
        switchOnUnlessOn (highPassOnState, hpOnParam);
    }

    // The lamps are buttons too; clicking them does nothing.
}

//==============================================================================
void Q9RUI::refreshFromProcessor()
{
    // One copy of the record feeds every control. Every setter uses dontSendNotification, so no
    // sliderValueChanged runs and the refresh writes nothing back to the processor.
    const auto settings = processor->params.snapshot();
    constexpr auto quietly = juce::dontSendNotification;

    inputKnob->setValue (conversions::hostValueFromGain (settings.inputGain), quietly);
    outputKnob->setValue (conversions::hostValueFromGain (settings.outputGain), quietly);

    // Apart from the constructor, this is the only place the cached flags change; the gesture
    // handlers read them.
    linkState = settings.link;
    linkButton->setToggleState (linkState, quietly);

    // The inverse taper puts the knob where boostTaper would have produced the stored amount:
    // amount 0.15 shows at position 0.6.
    hiBoostKnob->setValue (boostTaperInverse (settings.hiBoost), quietly);
    showChoice (*hiFreqSwitch, settings.hiFreq);
    lowBoostKnob->setValue (boostTaperInverse (settings.lowBoost), quietly);
    showChoice (*lowFreqSwitch, settings.lowFreq);

    eqOnState = settings.eqOn;
    eqButton->setToggleState (eqOnState, quietly);
    polarityButton->setToggleState (settings.polarity, quietly);
    analogButton->setToggleState (settings.analog, quietly);

    lowPassKnob->setValue (settings.lpFreq, quietly);
    // The read-out converts the stored 0..1 position to hertz before formatting it.
    lowPassFreqLabel->setText (formatFrequency (conversions::cutoffFromPosition (settings.lpFreq)), quietly);
    showSlope (lowPassSlopeLeds, settings.lpSlope);
    lowPassOnState = settings.lpOn;
    lowPassOnButton->setToggleState (lowPassOnState, quietly);

    highPassKnob->setValue (settings.hpFreq, quietly);
    highPassFreqLabel->setText (formatFrequency (conversions::cutoffFromPosition (settings.hpFreq)), quietly);
    showSlope (highPassSlopeLeds, settings.hpSlope);
    highPassOnState = settings.hpOn;
    highPassOnButton->setToggleState (highPassOnState, quietly);
}

// Choices 0, 1 and 2 set the switch to 0, 0.5 and 1.
void Q9RUI::showChoice (juce::Slider& frequencySwitch, int choice)
{
    // A choice off the switch's three positions leaves it where it is.
    if (choice >= 0 && choice <= 2)
        frequencySwitch.setValue (choice * 0.5, juce::dontSendNotification);
}

void Q9RUI::showSlope (LedRow& leds, int slopeChoice)
{
    for (size_t k = 0; k < leds.size(); ++k)
        setLit (*leds[k], slopeChoice == (int)k);
}

void Q9RUI::setLit (juce::Component& led, bool lit)
{
    // Alpha 0 hides the lamp while it keeps its place in the layout.
    led.setAlpha (lit ? 1.0f : 0.0f);
}

void Q9RUI::updateMeter()
{
    // A level of zero, a negative level or NaN keeps -100 dB, since level > 0 is false for each of
    // them.
    const auto level = processor->meterLevel.load();
    auto levelDb = -100.0f;

    if (level > 0.0f)
    {
        levelDb = 20.0f * std::log10 (level);

        // The log of a very small positive level can fall below -100 dB; it is held at -100.
        if (!(levelDb > -100.0f))
            levelDb = -100.0f;
    }

    // Worked: level 0.1 gives -20 dB and a reading of 2, lighting the lamps with thresholds -12
    // and 0; level 1.0 gives 22 and lights all five.
    const auto scaleReading = (double)levelDb + meterScaleOffsetDb;

    for (size_t i = 0; i < meterLeds.size(); ++i)
        setLit (*meterLeds[i], scaleReading >= meterThresholds[i]);
}

//==============================================================================
void Q9RUI::checkForUpdate()
{
    // Stopping the timer first makes the check one-shot; the null test keeps a second call from
    // replacing a checker already started.
    stopTimer (updateCheckTimer);

    if (updateChecker != nullptr)
        return;

    // The answer reaches showUpdateAnswer through a lambda that holds this.
    updateChecker = std::make_unique<UpdateChecker> (UpdateChecker::versionDocumentAddress (updateHost),
                                                     [this] (std::optional<juce::String> published)
                                                     { showUpdateAnswer (published); });
    updateChecker->start();
}

void Q9RUI::showUpdateAnswer (const std::optional<juce::String>& publishedVersion)
{
    // textFor decides whether there is anything to announce; with no text the notice stays hidden.
    if (const auto text = UpdateNotice::textFor (publishedVersion))
    {
        updateNotice->setButtonText (*text);
        updateNotice->setVisible (true);
    }
    else
    {
        updateNotice->setVisible (false);
    }
}

} // namespace Quorvik9R
