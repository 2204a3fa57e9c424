#pragma once

#include "editor/UpdateChecker.h"
#include "editor/controls/LinkButton.h"
#include "editor/controls/QuorvikGreenButton.h"
#include "editor/controls/QuorvikKnob.h"
#include "editor/controls/QuorvikRedButton.h"
#include "editor/controls/QuorvikSwitch.h"
#include "editor/controls/QuorvikYellowButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <optional>

namespace Quorvik9R
{

class Q9r270AudioProcessor;

/** The whole content of the plug-in window: the front-panel artwork with its knobs, switches,
    buttons, lamps and read-outs.

    The processor owns every parameter value. The panel turns gestures into parameter writes
    (setParameterNotifyingHost) and polls the processor's live record every 80 ms while visible,
    setting every control without notification, so it follows host automation, program changes
    and restored projects as well as its own gestures. The meter lamps follow the processor's
    level every 50 ms. One second after it is built, the panel asks the maker's host in the
    background whether another version is published.

    Message thread only.
*/
class Q9RUI : public juce::Component,
              public juce::MultiTimer,
              public juce::Slider::Listener,
              public juce::Button::Listener
{
public:
    enum TimerId
    {
        refreshTimer = 0,
        meterTimer = 2,
        updateCheckTimer = 5
    };

    static constexpr int refreshIntervalMilliseconds = 80;
    static constexpr int meterIntervalMilliseconds = 50;
    static constexpr int updateCheckDelayMilliseconds = 1000;

    /** The processor must outlive the panel. updateHost is where the update check looks for
        "/versions.xml"; it defaults to the maker's host set by the build. */
    explicit Q9RUI (Q9r270AudioProcessor* processor, juce::String updateHost = UpdateChecker::defaultHost());
    ~Q9RUI() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    void timerCallback (int timerID) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    /** Sets every control from one copy of the processor's live record, without notifications. */
    void refreshFromProcessor();

    /** Lights the meter lamps for the processor's current level. */
    void updateMeter();

    /** Starts the one update check of this panel; its answer arrives later on the message thread. */
    void checkForUpdate();

private:
    using LedRow = std::array<std::unique_ptr<juce::ImageButton>, 5>;

    std::unique_ptr<juce::Label> makeLabel (float fontHeight, juce::Justification);
    std::unique_ptr<juce::ImageButton> makeLed (const juce::Image&);
    template <typename Control>
    std::unique_ptr<Control> makeChild();
    void configureSlider (juce::Slider&, double interval, juce::Slider::SliderStyle);
    void deleteChildrenInCreationOrder();

    void writeParameter (int parameterIndex, double hostValue);
    void toggleParameter (int parameterIndex);
    void stepSlope (int slopeParameter);
    void switchOnUnlessOn (bool cachedOnState, int switchParameter);

    static void showChoice (juce::Slider& frequencySwitch, int choice);
    static void showSlope (LedRow& leds, int slopeChoice);
    static void setLit (juce::Component& led, bool lit);

    void showUpdateAnswer (const std::optional<juce::String>& publishedVersion);

    Q9r270AudioProcessor* processor = nullptr;

    // Copies of the processor's switches as the last refresh saw them.
    bool linkState = true, eqOnState = true, lowPassOnState = false, highPassOnState = false;

    juce::Image leftBackgroundImage, rightBackgroundImage;

    // Children, in creation order, which is also their z-order.
    std::unique_ptr<juce::Label> highPassFreqLabel, lowPassFreqLabel, versionLabel;
    std::unique_ptr<QuorvikKnob> inputKnob, outputKnob, hiBoostKnob, lowBoostKnob, lowPassKnob, highPassKnob;
    std::unique_ptr<QuorvikGreenButton> eqButton;
    std::unique_ptr<QuorvikYellowButton> polarityButton;
    std::unique_ptr<QuorvikRedButton> analogButton;
    std::unique_ptr<QuorvikSwitch> hiFreqSwitch, lowFreqSwitch;
    std::unique_ptr<QuorvikYellowButton> lowPassOnButton, highPassOnButton;
    std::unique_ptr<QuorvikGreenButton> lowPassSlopeButton, highPassSlopeButton;
    std::unique_ptr<juce::ImageButton> pilotLed;
    LedRow meterLeds, lowPassSlopeLeds, highPassSlopeLeds;
    std::unique_ptr<LinkButton> linkButton;
    std::unique_ptr<juce::HyperlinkButton> updateNotice;

    const juce::String updateHost;
    std::unique_ptr<UpdateChecker> updateChecker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q9RUI)
};

} // namespace Quorvik9R
