#pragma once
// The application object: sets up the settings, the connection and, when asked, the simulated
// camera; runs the main dialog until it ends; and writes the settings back.

#include <string>

class QDialog;

namespace cam {

class CameraSession;
class FactoryMode;
class ToolSettings;
struct ChannelSettings;
struct ToolOptions;

// Shows `dialog` and runs the event loop until it is finished; returns its result. The tool's
// other top-level windows (the LUT editors) keep taking input meanwhile, which a modal exec()
// would block.
int RunUntilFinished(QDialog& dialog);

// Makes COM1 open `path` for this run; the stored settings are not changed.
void UseComOneFor(CameraSession& session, const std::string& path);

// What a normal exit writes, in this order: the factory mode, the channel's settings (not for a
// run on a simulated camera or a port given for the run, unless the window keeps its own
// section) and the window's port; the clean-shutdown mark comes last.
void SaveAtExit(ToolSettings& settings, FactoryMode& factory, const ChannelSettings& channel,
                const ToolOptions& options);

class ToolApplication {
  public:
    // Returns the process exit code.
    static int Run(int argc, char** argv);
};

}  // namespace cam
