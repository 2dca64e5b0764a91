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
    DeviceType,  // a code with the texts of DeviceTypeText
    ScanType,    // a code with the texts of ScanTypeText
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

// "Transmitter", "Receiver", "Transceiver", "Peripheral"; "Unkown" for other values and when
// the read failed.
const char* DeviceTypeText(bool read, int32_t value);
// "Areascan", "Linescan", "Areascan3D", "Linescan3D"; "Unkown" otherwise.
const char* ScanTypeText(bool read, int32_t value);

// Reads a text register (64 bytes) and gives it as UTF-8; false when the camera did not answer.
bool ReadTextField(Command& command, CmdId cmdId, std::string& text);

// Takes each field as soon as it is known, as UTF-8; returning false ends the sequence.
using FieldSink = std::function<bool(DeviceField, const std::string&)>;

struct DeviceInfoRead {
    bool firstRead = false;  // the firmware version answered; nothing else is read without it
    int failedReads = 0;
    bool stopped = false;  // the sink ended the sequence
};

// Reads the fields in DeviceReadOrder. A field whose read fails is not handed to the sink (it
// keeps its placeholder), except the coded fields, which then read "Unkown". The model name comes
// from `model.IdentifyCamera`, which keeps it and the family.
DeviceInfoRead ReadDeviceInfo(Command& command, CameraModel& model, const Host& host,
                              const FieldSink& sink);

}  // namespace cam
