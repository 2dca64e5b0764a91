#pragma once
// The application object: sets up the settings, the connection and, when asked, the simulated
// camera; runs the main dialog until it ends; and writes the settings back.

class QDialog;

namespace cam {

// Shows `dialog` and runs the event loop until it is finished; returns its result. The tool's
// other top-level windows (the LUT editors) keep taking input meanwhile, which a modal exec()
// would block.
int RunUntilFinished(QDialog& dialog);

class ToolApplication {
  public:
    // Returns the process exit code.
    static int Run(int argc, char** argv);
};

}  // namespace cam
