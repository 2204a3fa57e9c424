#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace Quorvik9R
{

/** What the update notice says about a published version. */
struct UpdateNotice
{
    /** The text shown before the update check has answered. */
    static constexpr const char* initialText = "New version available";

    /** The notice's text for the version text the maker publishes, or nothing when the notice
        stays hidden: when nothing usable was published, or when it is this build's own version
        (compared without regard to case; any other text, older or newer, is announced).
    */
    static std::optional<juce::String> textFor (const std::optional<juce::String>& publishedVersion);
};

} // namespace Quorvik9R
