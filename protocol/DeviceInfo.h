#pragma once
// The camera's identity as the "About This Control" window and camctl show it: the fields with
// their labels, commands and placeholders, the texts of the two coded fields, and the order in
// which the fields are read from the camera.
//
// Thread: the host's main thread only (the reads are register exchanges).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "protocol/CommandIds.h"

namespace cam {

class Command;
class CameraModel;
struct Host;

inline constexpr const char* kToolTitle = "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool";
// The project's version, as the title, the About window and camctl info show it.
extern const char kToolVersion[];

// Every identity exchange waits this long for the camera (identification keeps its own).
inline constexpr uint32_t kDeviceInfoTimeoutMs = 5000;
// A text register holds this many bytes.
inline constexpr int kTextRegisterBytes = 64;

enum class DeviceField {
    VendorName,
    ModelName,
    SerialNumber,
    DeviceType,
    ScanType,
    SensorId,
    DeviceVersion,
    FpgaVersion,
    FirmwareVersion,
    XmlVersion,
    UserId,
};

enum class FieldKind {
    Text,        // a text register
    ModelName,   // the model name as the camera identification reads it
    DeviceType,  // a code with the texts of CodedFieldText
    ScanType,    // a code with the texts of CodedFieldText
};

struct DeviceFieldInfo {
    DeviceField field;
    const char* label;
    CmdId cmdId;
    FieldKind kind;
    const char* placeholder;  // shown until the field has been read
};

// The fields in the order they are shown.
const std::vector<DeviceFieldInfo>& DeviceFields();
const DeviceFieldInfo& FieldInfo(DeviceField field);
// The fields in the order they are read; a failed read of the first one ends the sequence.
const std::vector<DeviceField>& DeviceReadOrder();

// How a coded field shows a value the camera gave that names none of its codes.
enum class UnnamedCode {
    Unkown,  // the About window's text for it
    Number,  // "code 7": the value as the camera gave it
};

// The text of a coded field's `value`: "Transmitter", "Receiver", "Transceiver", "Peripheral"
// for the Device Type, "Areascan", "Linescan", "Areascan3D", "Linescan3D" for the Scan Type; any
// other value as `unnamed` says. Only a value the camera gave has a text: a failed read has none.
std::string CodedFieldText(FieldKind kind, int32_t value, UnnamedCode unnamed);

// Reads a text register (64 bytes) and gives it as UTF-8; false when the camera did not answer.
bool ReadTextField(Command& command, CmdId cmdId, std::string& text);

// Takes each field as soon as it is known, as UTF-8; returning false ends the sequence.
using FieldSink = std::function<bool(DeviceField, const std::string&)>;

struct DeviceInfoRead {
    bool firstRead = false;  // the firmware version answered; nothing else is read without it
    int failedReads = 0;
    bool stopped = false;  // the sink ended the sequence
};

// Reads the fields in DeviceReadOrder. A field whose read fails is not handed to the sink: it
// keeps its placeholder, whatever its kind. The model name comes from `model.IdentifyCamera`,
// which keeps it and the family.
DeviceInfoRead ReadDeviceInfo(Command& command, CameraModel& model, const Host& host,
                              const FieldSink& sink, UnnamedCode unnamed = UnnamedCode::Unkown);

}  // namespace cam
