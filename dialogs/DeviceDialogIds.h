#pragma once
// The control IDs of the device windows: "About This Control", "Device User ID" and "Device
// Serial Number". Code and tests name these controls only through these constants.

namespace cam::ctrl {

// --- "About This Control" ----------------------------------------------------------------------
inline constexpr int AboutDialogId = 102;
inline constexpr int AboutTitle = 1000;
inline constexpr int AboutVersion = 1002;
inline constexpr int AboutWebAddress = 1081;
inline constexpr int AboutVendorName = 1775;
inline constexpr int AboutModelName = 1024;
inline constexpr int AboutSerialNumber = 1023;
inline constexpr int AboutDeviceType = 1776;
inline constexpr int AboutScanType = 1777;
inline constexpr int AboutSensorId = 1778;
inline constexpr int AboutDeviceVersion = 1149;
inline constexpr int AboutDeviceVersionLabel = 1185;
inline constexpr int AboutFpgaVersion = 1082;
inline constexpr int AboutFirmwareVersion = 1022;
inline constexpr int AboutXmlVersion = 1779;
inline constexpr int AboutUserId = 1028;
inline constexpr int AboutSaveUserId = 1083;
inline constexpr int AboutProtectUserId = 1084;
inline constexpr int AboutEnableUserId = 1085;
inline constexpr int AboutStrip = 1064;

// --- "Device User ID" --------------------------------------------------------------------------
inline constexpr int UserIdDialogId = 110;
inline constexpr int UserIdEdit = 1039;
inline constexpr int UserIdSave = 1040;
inline constexpr int UserIdStrip = 1068;

// --- "Device Serial Number" --------------------------------------------------------------------
inline constexpr int SerialNumberDialogId = 103;
// The ten one-character fields, left to right.
inline constexpr int SerialNumberChars[] = {1029, 1030, 1031, 1032, 1033,
                                            1034, 1035, 1036, 1037, 1042};
inline constexpr int SerialNumberSave = 1050;
inline constexpr int SerialNumberStrip = 1065;

}  // namespace cam::ctrl
