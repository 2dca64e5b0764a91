// Page "User D": counters, temperature and voltage, device commands, the serial rate, the user
// set loaded at power-up and the EEN output. Columns: counters on the left; device control (whose
// selector lines are the widest) with the three single-control groups below it on the right.

#include "app/PageRows.h"
#include "app/PageTable.h"

namespace cam {

namespace {

using namespace pagerows;

std::vector<PageRow> CounterRows() {
    return {
        Group("Acquisition Control", 0),
        Text(1782, "Ext Trigger Dropped"),
        Button(1789, "Clear", kSameLine),
        Text(1783, "Ext Trigger Count"),
        Button(1790, "Clear", kSameLine),
        Text(1784, "Input Ext Trigger Count", 1903),
        Text(1785, "SOL Count"),
        Text(1786, "EOL Count"),
        Text(1787, "axidgtvalid Count", 1904),
        Text(1788, "Cameratvalid Count"),
        Button(1791, "Counter Read"),
    };
}

// The selector, the value read and its "Read" button share one line.
std::vector<PageRow> DeviceRows() {
    return {
        Group("Device Control", 1),
        Combo(1724, "Device Temperature Selector", {{"FPGA", 1}}, 11),
        Text(1750, nullptr, 0, kSameLine),
        Button(1749, "Read", kSameLine),
        Combo(1725, "Device Voltage Selector", Indexed({"VCCIN"}), 13),
        Text(1752, nullptr, 0, kSameLine),
        Button(1751, "Read", kSameLine),
        Button(1810, "refresh Device State"),
        Button(1792, "LVDS Re Training"),
        Button(1800, "Device Reset"),
    };
}

std::vector<PageRow> SettingRows() {
    return {
        Group("Device Serial Port Control", 1),
        Combo(1748, "Baud Rate",
              {{"BAUDRATE_9600", 1}, {"BAUDRATE_115200", 16}, {"BAUDRATE_460800", 64}}, 119),
        Group("User Set Control", 1),
        Combo(1753, "User Set Default Selector",
              Indexed({"Factory", "UserSet1", "UserSet2", "UserSet3"}), 113),
        Group("EEN Output", 1),
        Combo(1911, "EEN Output", Indexed({"Off", "On"}), 123),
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
