/*
 * Declares the two text builders behind --help and --version.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace Quorvik9R::render
{

juce::String helpText();
juce::String versionText();

} // namespace Quorvik9R::render
