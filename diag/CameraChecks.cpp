/*
 * Asks a camera who it is through a CameraSession and turns the answers into a doctor finding or
 * the texts of the support report. Both paths call Identify first and read session.model() only
 * when it succeeded. CheckCameraOnPort sets up and opens a session, then hands it to CheckCamera;
 * ReadCameraReport goes on from the identification to the settings. A camera of an unidentified
 * family ends either path before a setting is read.
 */
#include "diag/CameraChecks.h"

#include "comm/Transport.h"
#include "files/SettingFile.h"
#include "protocol/CameraSession.h"
#include "protocol/ParameterReader.h"
#include "protocol/ShownText.h"

namespace cam::diag {

namespace {

const char* kCameraFix =
    "check the cable, the camera's power and the line speed (--baud); "
    "`camctl --verbose identify` shows the exchange";

}  // namespace

DoctorCheck CheckCamera(CameraSession& session, const std::string& port) {
    if (!session.Identify())
        return DoctorCheck::Problem(port, "camera", "no answer to the identification", kCameraFix);
    const CameraModel& m = session.model();
    // The camera's texts as its register bytes stand, control characters written out.
    std::string detail = ShownBytes(m.modelName) + " (" + FamilyName(m.family) + ")";
    if (m.versionText) detail += ", version " + ShownBytes(*m.versionText);
    // An answer shows that cable, power and speed are fine, so this problem carries its own fix
    // instead of kCameraFix.
    if (m.family == CameraFamily::Unidentified)
        return DoctorCheck::Problem(port, "camera",
                                    "answered, but is no supported model: " + detail,
                                    "use a supported camera (mono8k, color8k, mono16k)");
    return DoctorCheck::Ok(port, "camera", "answered: " + detail);
}

DoctorCheck CheckCameraOnPort(const std::string& port, int baud) {
    const Host silent;  // the check's line says what went wrong
    CameraSession session(silent, nullptr);
    // The device becomes COM1 of this session; the 0 passed below is the index of that port, COMn
    // - 1.
    session.MapComPort(1, port);
    session.channel().NameByDevice(0);
    if (!session.channel().Open(Transport::ComPort, baud, 0))
        return DoctorCheck::Problem(
            port, "camera", "the port cannot be opened: " + session.serial().OpenFailure().reason,
            "fix the problems above");
    DoctorCheck check = CheckCamera(session, port);
    session.channel().Close();
    return check;
}

CameraReport ReadCameraReport(CameraSession& session, bool factoryMode) {
    CameraReport report;
    if (!session.Identify()) {
        report.note = "The camera did not answer the identification.";
        return report;
    }
    // Set before the family is tested, so an unsupported camera still counts as answered and its
    // identity reaches the report along with the note.
    report.answered = true;
    const CameraModel& m = session.model();
    report.identity =
        "model: " + ShownBytes(m.modelName) + "\nfamily: " + FamilyName(m.family) +
        "\nversion: " + (m.versionText ? ShownBytes(*m.versionText) : "unknown (not read)") + "\n";
    if (m.family == CameraFamily::Unidentified) {
        report.note = "The camera is no supported model; its settings were not read.";
        return report;
    }
    const ReadResult read = ReadAllParameters(session.command(), session.bindings(), m, factoryMode,
                                              session.host(), ReadFailurePolicy::ReadOn);
    SettingFile file(session.command(), session.bindings(), m, session.host());
    file.SetFactoryModeSource([factoryMode] { return factoryMode; });
    const ControlBindingTable& b = session.bindings();
    for (int i = 0; i < b.size(); ++i) {
        const BindingRow& row = b.row(i);
        // A setting without a known value gets no line, so the dump never shows a value that was
        // not read.
        if (!file.PassesSaveFilter(row, SettingFileVariant::AllData) || !b.state(i).known) continue;
        report.dump += session.commands().GetCmdAddressText(row.cmdId) + "=" +
                       std::to_string(b.state(i).value) + "\n";
    }
    if (!read.complete())
        report.note = std::to_string(read.failedRows.size()) +
                      " settings could not be read and are left out of dump.cam.";
    return report;
}

}  // namespace cam::diag
