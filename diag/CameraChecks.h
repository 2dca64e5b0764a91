#pragma once
// What the doctor and the support report ask the camera: whether it answers the identification,
// and for the report its identity and every setting, as `camctl dump` prints them.
//
// Thread: the thread that owns the session (the GUI thread in the window).

#include <string>

#include "diag/DoctorCheck.h"

namespace cam {
class CameraSession;
}

namespace cam::diag {

// Identifies the camera on the open line of `session`; `port` names it in the check.
DoctorCheck CheckCamera(CameraSession& session, const std::string& port);

// Opens `port` (a device or a network URL) at `baud` in a session of its own and identifies
// the camera there. A port that does not open is a problem with the reason the tool gives.
DoctorCheck CheckCameraOnPort(const std::string& port, int baud);

struct CameraReport {
    bool answered = false;
    std::string identity;  // "model: ...", "family: ...", "version: ..." lines
    std::string dump;      // "0xADDRESS=value" lines of the settings read; unread ones left out
    std::string note;      // why something is missing: no answer, settings not read
};

// Identifies the camera on the open line of `session` and reads every setting.
CameraReport ReadCameraReport(CameraSession& session, bool factoryMode);

}  // namespace cam::diag
