#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Quorvik9R
{

/** One main-bus layout the plug-in accepts: as many outputs as inputs. */
struct ChannelConfiguration
{
    int inputs;
    int outputs;
};

/** The accepted layouts, in the order formats publish them: stereo first, then mono. Pro Tools
    identifies each one by its index (see aaxPluginId), so the order is part of the identity.
*/
inline constexpr std::array<ChannelConfiguration, 2> channelConfigurations { { { 2, 2 }, { 1, 1 } } };

/** Index into channelConfigurations of a layout, or -1 when the plug-in does not accept it. */
constexpr int channelConfigurationIndex (int inputs, int outputs) noexcept
{
    for (int i = 0; i < (int) channelConfigurations.size(); ++i)
        if (channelConfigurations[(std::size_t) i].inputs == inputs && channelConfigurations[(std::size_t) i].outputs == outputs)
            return i;

    return -1;
}

/** The Pro Tools plug-in ID of a channel configuration: 'jcaa' plus the index for the native
    plug-in, 'jyaa' plus the index for AudioSuite. Sessions store these numbers.
*/
constexpr std::int32_t aaxPluginId (int configurationIndex, bool audioSuite) noexcept
{
    return (audioSuite ? 0x6a796161 /* 'jyaa' */ : 0x6a636161 /* 'jcaa' */) + configurationIndex;
}

} // namespace Quorvik9R
