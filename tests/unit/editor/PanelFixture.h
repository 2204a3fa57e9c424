#pragma once

#include "editor/Q9RUI.h"
#include "processor/Parameters.h"
#include "processor/Q9r270AudioProcessor.h"
#include "unit/editor/LocalHttpServer.h"
#include "unit/editor/MessagePump.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Quorvik9R::Testing
{

/** The panel's children by creation (z-) order. */
enum PanelChild
{
    highPassFreqLabel,
    lowPassFreqLabel,
    versionLabel,
    inputKnob,
    outputKnob,
    hiBoostKnob,
    lowBoostKnob,
    lowPassKnob,
    highPassKnob,
    eqButton,
    polarityButton,
    analogButton,
    hiFreqSwitch,
    lowFreqSwitch,
    lowPassOnButton,
    highPassOnButton,
    lowPassSlopeButton,
    highPassSlopeButton,
    pilotLed,
    firstMeterLed,
    firstLowPassSlopeLed = firstMeterLed + 5,
    firstHighPassSlopeLed = firstLowPassSlopeLed + 5,
    linkButton = firstHighPassSlopeLed + 5,
    updateNotice,
    numPanelChildren
};

/** Records every parameter change the processor reports to the host, in order. */
struct ParameterWrites : juce::AudioProcessorListener
{
    using Write = std::pair<int, float>;
    std::vector<Write> writes;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        writes.emplace_back (index, value);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<Write> take() { return std::exchange (writes, {}); }
};

/** An address where nothing answers, so a panel that lives past its one-second delay never
    reaches the maker's real host from a test. */
inline juce::String unansweredHost()
{
    LocalHttpServer server ({});
    return server.address();
}

/** A real processor and a panel on it, not on the desktop (no display needed). */
struct PanelTest : ::testing::Test
{
    Q9r270AudioProcessor processor;
    Q9RUI panel{&processor, unansweredHost()};
    ParameterWrites recorder;

    PanelTest() { processor.addListener (&recorder); }
    ~PanelTest() override { processor.removeListener (&recorder); }

    template <typename Type = juce::Component>
    Type& child (int index)
    {
        auto* component = dynamic_cast<Type*> (panel.getChildComponent (index));
        EXPECT_NE (component, nullptr) << "child " << index;
        return *component;
    }

    juce::Slider& slider (PanelChild which) { return child<juce::Slider> (which); }
    juce::Button& button (PanelChild which) { return child<juce::Button> (which); }

    /** Moves a control as the user would: its listeners are told at once. */
    void turn (PanelChild which, double value) { slider (which).setValue (value, juce::sendNotificationSync); }

    /** Clicks a button the way the framework delivers a click (through the message queue). */
    void click (PanelChild which)
    {
        button (which).triggerClick();
        pumpMessagesFor (10);
    }

    /** Sets a parameter as a host would: stored, but nobody is told. */
    void automate (int parameterIndex, float value) { processor.setParameter (parameterIndex, value); }

    /** Checks the parameter writes since the last check: indices and order exactly, values as
        the processor reports them back (gains read back within float rounding). */
    void expectWrites (const std::vector<ParameterWrites::Write>& expected)
    {
        const auto actual = recorder.take();
        ASSERT_EQ (actual.size(), expected.size()) << "writes: " << describe (actual);

        for (size_t i = 0; i < actual.size(); ++i)
        {
            EXPECT_EQ (actual[i].first, expected[i].first) << "writes: " << describe (actual);
            EXPECT_NEAR (actual[i].second, expected[i].second, 1e-6f) << "writes: " << describe (actual);
        }
    }

    static std::string describe (const std::vector<ParameterWrites::Write>& writes)
    {
        juce::String text;

        for (const auto& [index, value] : writes)
            text << "(" << index << ", " << value << ") ";

        return text.toStdString();
    }

    /** Which of the five lamps from the given one are lit. */
    std::vector<bool> litLamps (int firstLed)
    {
        std::vector<bool> lit;

        for (int i = 0; i < 5; ++i)
            lit.push_back (child (firstLed + i).getAlpha() == 1.0f);

        return lit;
    }
};

} // namespace Quorvik9R::Testing
