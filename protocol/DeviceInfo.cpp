/*
 * Reads the camera's identity fields one at a time and hands each obtained text to a caller's
 * sink. The read loop takes its sequence from one table and each field's command and kind from
 * another, so display order and read order can change independently. The kind decides whether a
 * field is read as a text register, through camera identification or as a number turned into a
 * name. Failed reads are counted and produce no text, and a failure of the first field ends the
 * run.
 */
#include "protocol/DeviceInfo.h"

#include <array>

#include "protocol/CameraModel.h"
#include "protocol/Command.h"
#include "protocol/RegisterText.h"

namespace cam {

// The macro must expand to a string literal. The extern declaration in the header gives this const
// array external linkage.
const char kToolVersion[] = CAM_TOOL_VERSION;

namespace {

constexpr const char* kUnknownCode = "Unkown";
constexpr const char* kTextPlaceholder = "?";
constexpr const char* kVersionPlaceholder = "?.?.?.?";

// Indexed directly by the camera's code, so the order matters. Both tables need the same length,
// because CodedFieldText binds one reference to either of them.
constexpr std::array<const char*, 4> kDeviceTypes = {"Transmitter", "Receiver", "Transceiver",
                                                     "Peripheral"};
constexpr std::array<const char*, 4> kScanTypes = {"Areascan", "Linescan", "Areascan3D",
                                                   "Linescan3D"};

// One field read; false when the camera did not answer. `text` is what the field shows.
bool ReadField(Command& command, CameraModel& model, const Host& host, const DeviceFieldInfo& info,
               UnnamedCode unnamed, std::string& text) {
    int32_t code = 0;
    switch (info.kind) {
        case FieldKind::Text:
            return ReadTextField(command, info.cmdId, text);
        case FieldKind::ModelName:
            // The field's own cmdId is not used here; the text comes from the name held in the
            // model after identification succeeds.
            if (!model.IdentifyCamera(command, host)) return false;
            text = RegisterBytesToText(model.modelName);
            return true;
        case FieldKind::DeviceType:
        case FieldKind::ScanType:
            if (!command.ReadCmd(info.cmdId, code, kDeviceInfoTimeoutMs, true)) return false;
            text = CodedFieldText(info.kind, code, unnamed);
            return true;
    }
    return false;
}

}  // namespace

const std::vector<DeviceFieldInfo>& DeviceFields() {
    // Built on the first call and kept until the program ends, so references into it, such as
    // those FieldInfo returns, stay valid.
    static const std::vector<DeviceFieldInfo> fields = {
        {DeviceField::VendorName, "Device Vendor Name", cmd::VendorName, FieldKind::Text,
         kTextPlaceholder},
        {DeviceField::ModelName, "Device Model Name", cmd::ModelName, FieldKind::ModelName,
         kTextPlaceholder},
        {DeviceField::SerialNumber, "Device Serial Number", cmd::SerialNumber, FieldKind::Text,
         kTextPlaceholder},
        {DeviceField::DeviceType, "Device Type", cmd::DeviceType, FieldKind::DeviceType,
         kTextPlaceholder},
        {DeviceField::ScanType, "Device Scan Type", cmd::ScanType, FieldKind::ScanType,
         kTextPlaceholder},
        {DeviceField::SensorId, "Sensor ID", cmd::SensorId, FieldKind::Text, kTextPlaceholder},
        {DeviceField::DeviceVersion, "Device Version", cmd::DeviceVersion, FieldKind::Text,
         kVersionPlaceholder},
        {DeviceField::FpgaVersion, "FPGA Version", cmd::FpgaVersion, FieldKind::Text,
         kVersionPlaceholder},
        {DeviceField::FirmwareVersion, "Device Firmware Version", cmd::FirmwareVersion,
         FieldKind::Text, kVersionPlaceholder},
        {DeviceField::XmlVersion, "XML Version", cmd::XmlVersion, FieldKind::Text,
         kVersionPlaceholder},
        {DeviceField::UserId, "Device User ID", cmd::UserId, FieldKind::Text, kTextPlaceholder},
    };
    return fields;
}

const DeviceFieldInfo& FieldInfo(DeviceField field) {
    for (const DeviceFieldInfo& info : DeviceFields())
        if (info.field == field) return info;
    return DeviceFields().front();  // every field has a row
}

const std::vector<DeviceField>& DeviceReadOrder() {
    static const std::vector<DeviceField> order = {
        DeviceField::FirmwareVersion, DeviceField::ModelName,  DeviceField::SerialNumber,
        DeviceField::FpgaVersion,     DeviceField::UserId,     DeviceField::DeviceVersion,
        DeviceField::VendorName,      DeviceField::DeviceType, DeviceField::ScanType,
        DeviceField::SensorId,        DeviceField::XmlVersion,
    };
    return order;
}

std::string CodedFieldText(FieldKind kind, int32_t value, UnnamedCode unnamed) {
    const auto& texts = kind == FieldKind::DeviceType ? kDeviceTypes : kScanTypes;
    // The sign is tested before the cast, since a negative code would become a huge index. Code 1
    // as a scan type gives "Linescan"; code 4 is past the end and gives "Unkown" or "code 4".
    if (value >= 0 && value < static_cast<int32_t>(texts.size()))
        return texts[static_cast<size_t>(value)];
    return unnamed == UnnamedCode::Unkown ? kUnknownCode : "code " + std::to_string(value);
}

bool ReadTextField(Command& command, CmdId cmdId, std::string& text) {
    std::string bytes;
    // `text` is assigned only after a successful read, so a failure leaves the caller's string as
    // it was.
    if (!command.ReadCmdText(cmdId, kTextRegisterBytes, bytes, kDeviceInfoTimeoutMs, true))
        return false;
    text = RegisterBytesToText(bytes);
    return true;
}

DeviceInfoRead ReadDeviceInfo(Command& command, CameraModel& model, const Host& host,
                              const FieldSink& sink, UnnamedCode unnamed) {
    DeviceInfoRead result;
    for (DeviceField field : DeviceReadOrder()) {
        const DeviceFieldInfo& info = FieldInfo(field);
        std::string text;
        const bool read = ReadField(command, model, host, info, unnamed, text);
        if (!read) ++result.failedReads;
        // Whichever field heads the read order acts as the gate. If it fails, the result has
        // firstRead false, failedReads 1 and stopped false, and the sink is never called.
        if (field == DeviceReadOrder().front()) {
            result.firstRead = read;
            if (!read) return result;
        }
        // A later failure skips the sink and the loop goes on. With two such failures and a sink
        // that keeps returning true, nine of the eleven fields are delivered and failedReads is 2.
        if (read && !sink(field, text)) {
            result.stopped = true;
            return result;
        }
    }
    return result;
}

}  // namespace cam
