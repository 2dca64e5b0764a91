#pragma once
// Reads every eligible bound register into the binding table, with progress and event pumping.

#include <string>
#include <vector>

#include "protocol/CommandIds.h"

namespace cam {

class Command;
class CommandTable;
class ControlBindingTable;
class CameraModel;
struct BindingRow;
struct Host;

// What to do after a read that failed.
enum class ReadFailurePolicy {
    ReadOn,       // read the other rows; the window shows the failed ones as unknown
    StopAtFirst,  // stop: a command that saves or prints everything fails as a whole anyway
};

struct ReadResult {
    bool cancelled = false;
    // Two reads in a row got no answer; the rows after them were not asked.
    bool stoppedAnswering = false;
    // Binding-table indexes of the rows whose read failed, in table order. With
    // stoppedAnswering the last one is where the camera stopped.
    std::vector<int> failedRows;

    bool complete() const { return !cancelled && !stoppedAnswering && failedRows.empty(); }
};

// Reads each row in table order unless it is a factory row outside factory mode, a row that is
// never read back, or a command the family does not read. A row whose read fails is marked
// unknown in the table (its old value is no longer trusted). Progress advances by 100 / total
// per row ("Now, reading camera settings."), and the host pumps its events after every row. A
// cancel in the progress window stops after the row that is being read; the rows read until
// then keep their values.
ReadResult ReadAllParameters(Command& command, ControlBindingTable& bindings,
                             const CameraModel& model, bool factoryMode, const Host& host,
                             ReadFailurePolicy policy = ReadFailurePolicy::ReadOn);
// The same within a progress window the caller has shown with kReadingSettingsText (and closes),
// so that work before the reads, such as the identification, is part of the same window.
ReadResult ReadParameters(Command& command, ControlBindingTable& bindings, const CameraModel& model,
                          bool factoryMode, const Host& host, ReadFailurePolicy policy);

inline constexpr const char* kReadingSettingsText = "Now, reading camera settings.";

// "Width (0x01303038)": a feature as messages name it, with the register its command uses now.
std::string FeatureAndRegister(const CommandTable& table, const BindingRow& row);
// The same for a command without a row of its own, named by `caption`.
std::string FeatureAndRegister(const CommandTable& table, CmdId cmdId, const std::string& caption);

}  // namespace cam
