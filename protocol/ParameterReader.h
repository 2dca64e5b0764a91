#pragma once
// Reads every eligible bound register into the binding table, with progress and event pumping.

namespace cam {

class Command;
class ControlBindingTable;
class CameraModel;
struct Host;

// Reads each row in table order unless it is a factory row outside factory mode, a row that is
// never read back, or a command the family does not read. A failed read leaves the row as it
// was. Progress advances by 100 / total per row ("Now, reading camera settings."), and the host
// pumps its events after every row. A cancel in the progress window stops after the row that
// is being read; the rows read until then keep their values. False when cancelled.
bool ReadAllParameters(Command& command, ControlBindingTable& bindings, const CameraModel& model,
                       bool factoryMode, const Host& host);

}  // namespace cam
