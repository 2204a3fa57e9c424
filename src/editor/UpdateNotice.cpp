/*
 * Turns the published version into the notice text, hiding the notice when there is no answer or
 * it equals this build's version.
 */
#include "editor/UpdateNotice.h"
#include "processor/ProductInfo.h"

namespace Quorvik9R
{

std::optional<juce::String> UpdateNotice::textFor (const std::optional<juce::String>& publishedVersion)
{
    if (!publishedVersion.has_value() || publishedVersion->equalsIgnoreCase (versionString))
        return std::nullopt;

    return "version " + *publishedVersion + " available";
}

} // namespace Quorvik9R
