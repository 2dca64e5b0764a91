#pragma once
// The main window's device commands: "&About this application" (30001), "Edit Device User ID"
// (30000) and "Edit Device Serial Number" (30005). Each runs its window modally over the main
// dialog; the window reads the camera afresh every time. The serial number window offers "Save"
// only when the factory-mode value is exactly 1.
//
// Thread: GUI thread only.

#include "app/CommandHandlers.h"

namespace cam {

class MainDialog;
class CameraSession;
class FactoryMode;
class ToolSettings;
struct ToolServices;

class DeviceCommands {
  public:
    DeviceCommands(MainDialog& window, const ToolServices& services);

    void ShowAbout();
    void EditUserId();
    void EditSerialNumber();

  private:
    MainDialog& window_;
    CameraSession& session_;
    ToolSettings& settings_;
    FactoryMode& factory_;
    CommandHandlers commands_;
};

}  // namespace cam
