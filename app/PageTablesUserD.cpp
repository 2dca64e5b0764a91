// Page "User D": counters, temperature and voltage, device commands, the serial rate, the user
// set loaded at power-up and the EEN output. Columns: counters on the left; device control (whose
// selector lines are the widest) with the three single-control groups below it on the right.

#include "app/PageRows.h"
#include "app/PageTable.h"
#include "protocol/ControlIds.h"

namespace cam {

namespace {

using namespace pagerows;

std::vector<PageRow> CounterRows() {
    return {
        Group("Acquisition Control", 0),
        Text(ctrl::ExtTriggerDropped, "Ext Trigger Dropped"),
        Button(ctrl::ExtTriggerDroppedClear, "Clear", kSameLine),
        Text(ctrl::ExtTriggerCount, "Ext Trigger Count"),
        Button(ctrl::ExtTriggerCountClear, "Clear", kSameLine),
        Text(ctrl::InputExtTriggerCount, "Input Ext Trigger Count",
             ctrl::InputExtTriggerCountLabel),
        Text(ctrl::SolCount, "SOL Count"),
        Text(ctrl::EolCount, "EOL Count"),
        Text(ctrl::AxidgtvalidCount, "axidgtvalid Count", ctrl::AxidgtvalidCountLabel),
        Text(ctrl::CameratvalidCount, "Cameratvalid Count"),
        Button(ctrl::CounterRead, "Counter Read"),
    };
}

// The selector, the value read and its "Read" button share one line.
std::vector<PageRow> DeviceRows() {
    return {
        Group("Device Control", 1),
        Combo(ctrl::DeviceTemperatureSelector, "Device Temperature Selector", {{"FPGA", 1}},
              cmd::DeviceTemperatureSelector),
        Text(ctrl::DeviceTemperature, nullptr, 0, kSameLine),
        Button(ctrl::DeviceTemperatureRead, "Read", kSameLine),
        Combo(ctrl::DeviceVoltageSelector, "Device Voltage Selector", Indexed({"VCCIN"}),
              cmd::DeviceVoltageSelector),
        Text(ctrl::DeviceVoltage, nullptr, 0, kSameLine),
        Button(ctrl::DeviceVoltageRead, "Read", kSameLine),
        Button(ctrl::RefreshDeviceState, "refresh Device State"),
        Button(ctrl::LvdsReTraining, "LVDS Re Training"),
        Button(ctrl::DeviceReset, "Device Reset"),
    };
}

std::vector<PageRow> SettingRows() {
    return {
        Group("Device Serial Port Control", 1),
        Combo(ctrl::BaudRate, "Baud Rate",
              {{"BAUDRATE_9600", 1}, {"BAUDRATE_115200", 16}, {"BAUDRATE_460800", 64}},
              cmd::BaudRate),
        Group("User Set Control", 1),
        Combo(ctrl::UserSetDefaultSelector, "User Set Default Selector",
              Indexed({"Factory", "UserSet1", "UserSet2", "UserSet3"}),
              cmd::UserSetDefaultSelector),
        Group("EEN Output", 1),
        Combo(ctrl::EenOutput, "EEN Output", Indexed({"Off", "On"}), cmd::EenOutput),
    };
}

}  // namespace

PageDef UserDPage() {
    PageDef page{114, "User D", false, CounterRows()};
    Append(page.rows, DeviceRows());
    Append(page.rows, SettingRows());
    return page;
}

}  // namespace cam
