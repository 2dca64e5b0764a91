#pragma once
// The application object: sets up the settings, the connection and, when asked, the simulated
// camera; runs the main dialog modally; and writes the settings back when it ends.

namespace cam {

class ToolApplication {
  public:
    // Returns the process exit code.
    static int Run(int argc, char** argv);
};

}  // namespace cam
