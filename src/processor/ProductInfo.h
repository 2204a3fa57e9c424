#pragma once

namespace Quorvik9R
{

/** The one version text: the saved state, the panel's version label and the update check all
    read it, so they can never disagree. */
inline constexpr const char* versionString = "1.0.2";

inline constexpr const char* productName = "9R-270";
inline constexpr const char* manufacturerName = "Quorvik";

} // namespace Quorvik9R
