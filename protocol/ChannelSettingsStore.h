#pragma once
// Keeps the channel's mode, rate and port indices in the tool's settings between runs.
//
// Thread: the host's main thread only.

#include "comm/CommChannel.h"

namespace cam {

class ToolSettings;

// Mode and the four port indices as stored; the rate always starts at 9600, whatever was stored.
ChannelSettings LoadChannelSettings(ToolSettings& settings);
// Writes mode, rate and the four port indices, in that order.
void SaveChannelSettings(ToolSettings& settings, const ChannelSettings& channel);
// When the previous run did not end cleanly, the channel's mode becomes the COM port, so a mode
// that may have brought that run down is not opened again by itself. Nothing is opened and the
// port indices stay. Runs before anything opens the line.
void ForceComPortAfterUncleanShutdown(CommChannel& channel, const ToolSettings& settings);

}  // namespace cam
