/*
 * Checks the editor the processor creates. It is a 300 by 525 window whose only child is the
 * panel, which fills it and runs its refresh and meter timers. A fresh editor on the same
 * processor also shows the same control positions as one already closed, because the panel reads
 * them from the processor.
 */
#include "editor/_9r270AudioProcessorEditor.h"
#include "unit/editor/PanelFixture.h"

using namespace Quorvik9R;
using namespace Quorvik9R::Testing;

TEST (EditorShell, IsAFixedWindowHoldingOnlyThePanel)
{
    Q9r270AudioProcessor processor;
    EXPECT_TRUE (processor.hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (dynamic_cast<_9r270AudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getWidth(), 300);
    EXPECT_EQ (editor->getHeight(), 525);
    ASSERT_EQ (editor->getNumChildComponents(), 1);

    auto* panel = dynamic_cast<Q9RUI*> (editor->getChildComponent (0));
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 300, 525));
    EXPECT_TRUE (panel->isTimerRunning (Q9RUI::refreshTimer));
    EXPECT_TRUE (panel->isTimerRunning (Q9RUI::meterTimer));
}

TEST (EditorShell, ASecondEditorShowsWhatTheFirstShowed)
{
    Q9r270AudioProcessor processor;
    // A stored boost of 0.575 should read back as knob position 0.8, the inverse of the boost
    // taper tested with the gestures.
    processor.setParameter (hiBoostParam, 0.575f);
    processor.setParameter (lpSlopeParam, 0.5f);

    auto knobOf = [] (juce::AudioProcessorEditor& e)
    {
        auto& panel = dynamic_cast<Q9RUI&> (*e.getChildComponent (0));
        panel.refreshFromProcessor();
        return dynamic_cast<juce::Slider&> (*panel.getChildComponent (hiBoostKnob)).getValue();
    };

    std::unique_ptr<juce::AudioProcessorEditor> first (processor.createEditor());
    const auto shownByFirst = knobOf (*first);
    // The first editor is destroyed before the second is created, so the two never exist at once
    // and the second can only take its values from the processor.
    first.reset();

    std::unique_ptr<juce::AudioProcessorEditor> second (processor.createEditor());
    EXPECT_EQ (knobOf (*second), shownByFirst);
    EXPECT_NEAR (shownByFirst, 0.8, 1e-6);
}
