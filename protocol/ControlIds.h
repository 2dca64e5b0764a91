#pragma once
// The control IDs of the tool's windows by name: the feature pages, page by page in tab order,
// then the device windows, the communication window and the terminal. A value control is named
// after its caption ("Exposure Time" is ExposureTime); its up-down control adds Spin, its caption
// text (where that has an ID of its own) Label, a group box with an ID Group. A button is named
// after its caption, or after what it acts on when the caption alone says little ("Read" beside
// "Linetime MIN" and "Linetime MAX" is LinetimeMinMaxRead). The fields beside a tick count that
// show it in microseconds or hertz end in Micros and Hz.
//
// Code and tests name controls only through these constants.

namespace cam::ctrl {

// --- User A: line trigger ----------------------------------------------------------------------
inline constexpr int LineTriggerMode = 1688;
inline constexpr int LineTriggerSource = 1689;
inline constexpr int LineTriggerActivation = 1690;
inline constexpr int LineTriggerDivider = 1691;
inline constexpr int LineTriggerDividerLabel = 1830;
inline constexpr int LineTriggerPreDividerLabel = 1818;
inline constexpr int LineTriggerPreDivider = 1819;
inline constexpr int LineTriggerPreDividerSpin = 1820;
inline constexpr int LineTriggerMultiplierLabel = 1821;
inline constexpr int LineTriggerMultiplier = 1822;
inline constexpr int LineTriggerPostDividerLabel = 1823;
inline constexpr int LineTriggerPostDivider = 1824;
inline constexpr int LineTriggerPostDividerSpin = 1825;

// --- User A: Camera Link -----------------------------------------------------------------------
inline constexpr int ClConfiguration = 1719;
inline constexpr int CameraLinkClkFrequency = 1720;
inline constexpr int DeviceTapGeometry = 1721;
inline constexpr int ClFval = 1722;
inline constexpr int ClFvalLabel = 1906;
inline constexpr int ClDval = 1723;
inline constexpr int ClDvalLabel = 1907;

// --- User A: image format ----------------------------------------------------------------------
inline constexpr int BinningHorizontal = 1692;
inline constexpr int BinningHorizontalLabel = 1801;
inline constexpr int BinningHorizontalMode = 1693;
inline constexpr int BinningHorizontalModeLabel = 1802;
inline constexpr int OffsetX = 1694;
inline constexpr int OffsetXSpin = 1695;
inline constexpr int Width = 1696;
inline constexpr int WidthSpin = 1697;
inline constexpr int Height = 1811;
inline constexpr int HeightSpin = 1812;
inline constexpr int PixelFormat = 1698;
inline constexpr int PixelSizeA = 1813;
inline constexpr int ReverseX = 1699;
inline constexpr int FieldCountLabel = 1826;
inline constexpr int FieldCount = 1827;
inline constexpr int FieldRsetLabel = 1828;
inline constexpr int FieldRset = 1829;
inline constexpr int TestPattern = 1700;

// --- User A: acquisition -----------------------------------------------------------------------
// "Internal Line Rate" holds the line period in camera clock ticks.
inline constexpr int InternalLineRate = 1701;
inline constexpr int InternalLineRateSpin = 1702;
inline constexpr int InternalLineRateMicros = 1912;
inline constexpr int InternalLineRateHz = 1762;
inline constexpr int LinetimeMin = 1764;
inline constexpr int LinetimeMax = 1765;
inline constexpr int LinetimeMinMaxRead = 1768;
inline constexpr int MeasuredLineRate = 1770;
inline constexpr int MeasuredLineRateRead = 1773;
inline constexpr int MeasuredExtTriggerRate = 1771;
inline constexpr int MeasuredExtTriggerRateLabel = 1902;
inline constexpr int ExposureMode = 1703;
inline constexpr int ExposureTime = 1704;
inline constexpr int ExposureTimeSpin = 1094;
inline constexpr int ExposureTimeMicros = 1913;
inline constexpr int ExposureTimeMin = 1766;
inline constexpr int ExposureTimeMax = 1767;
inline constexpr int ExposureTimeMinMaxRead = 1769;
inline constexpr int MeasuredExposureTime = 1772;
inline constexpr int MeasuredExposureTimeRead = 1774;

// --- User B: flat-field correction -------------------------------------------------------------
inline constexpr int FfcEnable = 1731;
inline constexpr int FfcSampleFrames = 1732;
inline constexpr int FfcSampleFramesLabel = 1908;
inline constexpr int FfcUserSetSelector = 1733;
inline constexpr int FfcUserSetLoad = 1754;
inline constexpr int AwbLink = 1910;
inline constexpr int AwbLinkLabel = 1909;
inline constexpr int FfcCalAreaStartX = 1734;
inline constexpr int FfcCalAreaStartXSpin = 1735;
inline constexpr int FfcCalAreaWidth = 1736;
inline constexpr int FfcCalAreaWidthSpin = 1737;
inline constexpr int FfcCalAlgorithm = 1738;
inline constexpr int FfcCalAlgorithmLabel = 1905;
inline constexpr int FfcCalTargetMode = 1739;
inline constexpr int FfcCalTargetValue = 1740;
inline constexpr int FfcCalTargetValueSpin = 1741;
inline constexpr int FfcCalFpn = 1755;
inline constexpr int FfcCalPrnu = 1756;

// --- User B: LUT -------------------------------------------------------------------------------
inline constexpr int LutEnable = 1742;
inline constexpr int LutSelector = 1743;
inline constexpr int LutSave = 1760;
inline constexpr int LutLoad = 1759;
inline constexpr int LutIndex = 1744;
inline constexpr int LutIndexSpin = 1745;
inline constexpr int LutValue = 1746;
inline constexpr int LutValueSpin = 1747;
// Opens the LUT editors; its ID is also the command that the window passes on for them.
inline constexpr int OpenLutTable = 1132;

// --- User B: analog ----------------------------------------------------------------------------
inline constexpr int BlackLevelMode = 1705;
inline constexpr int BlackLevel = 1706;
inline constexpr int BlackLevelSpin = 1707;
inline constexpr int DigitalGain = 1708;
inline constexpr int DigitalGainSpin = 1709;
inline constexpr int DigitalShift = 1710;
inline constexpr int GammaEnable = 1711;
inline constexpr int Gamma = 1712;
inline constexpr int GammaSpin = 1713;

// --- User B: TDI -------------------------------------------------------------------------------
inline constexpr int TdiControlGroup = 1803;
inline constexpr int TdiStage = 1714;
inline constexpr int TdiStageLabel = 1804;
inline constexpr int TdiMode = 1715;
inline constexpr int TdiModeLabel = 1805;
inline constexpr int TdiParameter = 1716;
inline constexpr int TdiParameterLabel = 1806;
inline constexpr int TdiParameterSpin = 1717;
inline constexpr int TdiRowDirection = 1718;
inline constexpr int TdiRowDirectionLabel = 1807;
inline constexpr int Field1Gain = 1814;
inline constexpr int Field1GainLabel = 1808;
inline constexpr int Field1GainSpin = 1815;
inline constexpr int Field2Gain = 1816;
inline constexpr int Field2GainLabel = 1809;
inline constexpr int Field2GainSpin = 1817;

// --- User C: white balance ---------------------------------------------------------------------
inline constexpr int WhiteBalanceGroup = 1850;
inline constexpr int WbCalibMode = 1851;
inline constexpr int WbCalibModeLabel = 1852;
inline constexpr int WbRedGainLabel = 1853;
inline constexpr int WbRedGain = 1854;
inline constexpr int WbRedGainSpin = 1855;
inline constexpr int WbBlueGainLabel = 1856;
inline constexpr int WbBlueGain = 1857;
inline constexpr int WbBlueGainSpin = 1858;
inline constexpr int WbGreenGainLabel = 1859;
inline constexpr int WbGreenGain = 1860;
inline constexpr int WbGreenGainSpin = 1861;
inline constexpr int WbCalibAoiStartXLabel = 1862;
inline constexpr int WbCalibAoiStartX = 1863;
inline constexpr int WbCalibAoiStartXSpin = 1864;
inline constexpr int WbCalibAoiWidthLabel = 1865;
inline constexpr int WbCalibAoiWidth = 1866;
inline constexpr int WbCalibAoiWidthSpin = 1867;
inline constexpr int RefreshPrnuWbGainLabel = 1868;
inline constexpr int RefreshPrnuWbGain = 1869;

// --- User C: colour skew and spatial correction ------------------------------------------------
inline constexpr int ColorSkewCorrectionGroup = 1831;
inline constexpr int CscEnableLabel = 1832;
inline constexpr int CscEnable = 1833;
inline constexpr int CscDirectionLabel = 1834;
inline constexpr int CscDirection = 1835;
inline constexpr int CscLeftSkewLabel = 1836;
inline constexpr int CscLeftSkew = 1837;
inline constexpr int CscLeftSkewSpin = 1838;
inline constexpr int CscRightSkewLabel = 1839;
inline constexpr int CscRightSkew = 1840;
inline constexpr int CscRightSkewSpin = 1841;
inline constexpr int SpatialCorrectionGroup = 1842;
inline constexpr int ScEnableLabel = 1843;
inline constexpr int ScEnable = 1844;
inline constexpr int ScDirectionLabel = 1845;
inline constexpr int ScDirection = 1846;
inline constexpr int ScParameterLabel = 1847;
inline constexpr int ScParameter = 1848;
inline constexpr int ScParameterSpin = 1849;

// --- User C: colour matrix ---------------------------------------------------------------------
// Coefficient k (A11, A12, A13, A21, ... A33 in row order, k = 0..8) has the label, edit and spin
// CcmA11Label, CcmA11 and CcmA11Spin plus k * CcmCoefficientStep.
inline constexpr int ColorTransformationControlGroup = 1870;
inline constexpr int CcmEnableLabel = 1871;
inline constexpr int CcmEnable = 1872;
inline constexpr int CcmSelectorLabel = 1873;
inline constexpr int CcmSelector = 1874;
inline constexpr int CcmCoefficients = 9;
inline constexpr int CcmCoefficientStep = 3;
inline constexpr int CcmA11Label = 1875;
inline constexpr int CcmA11 = 1876;
inline constexpr int CcmA11Spin = 1877;
inline constexpr int CcmA12 = 1879;
inline constexpr int CcmA13 = 1882;
inline constexpr int CcmA21 = 1885;
inline constexpr int CcmA22 = 1888;
inline constexpr int CcmA23 = 1891;
inline constexpr int CcmA31 = 1894;
inline constexpr int CcmA32 = 1897;
inline constexpr int CcmA33 = 1900;
inline constexpr int CcmA33Spin = 1901;
static_assert(CcmA33 == CcmA11 + (CcmCoefficients - 1) * CcmCoefficientStep);
static_assert(CcmA33Spin == CcmA11Spin + (CcmCoefficients - 1) * CcmCoefficientStep);

// --- User D: counters --------------------------------------------------------------------------
inline constexpr int ExtTriggerDropped = 1782;
inline constexpr int ExtTriggerDroppedClear = 1789;
inline constexpr int ExtTriggerCount = 1783;
inline constexpr int ExtTriggerCountClear = 1790;
inline constexpr int InputExtTriggerCount = 1784;
inline constexpr int InputExtTriggerCountLabel = 1903;
inline constexpr int SolCount = 1785;
inline constexpr int EolCount = 1786;
inline constexpr int AxidgtvalidCount = 1787;
inline constexpr int AxidgtvalidCountLabel = 1904;
inline constexpr int CameratvalidCount = 1788;
inline constexpr int CounterRead = 1791;

// --- User D: device control, serial rate, user set, EEN output ---------------------------------
inline constexpr int DeviceTemperatureSelector = 1724;
inline constexpr int DeviceTemperature = 1750;
inline constexpr int DeviceTemperatureRead = 1749;
inline constexpr int DeviceVoltageSelector = 1725;
inline constexpr int DeviceVoltage = 1752;
inline constexpr int DeviceVoltageRead = 1751;
inline constexpr int RefreshDeviceState = 1810;
inline constexpr int LvdsReTraining = 1792;
inline constexpr int DeviceReset = 1800;
inline constexpr int BaudRate = 1748;
inline constexpr int UserSetDefaultSelector = 1753;
inline constexpr int EenOutput = 1911;

// --- Factory A ---------------------------------------------------------------------------------
// Opens the terminal; its ID is also the command that the window passes on for it.
inline constexpr int Terminal = 1010;
inline constexpr int CameraReset = 1012;
inline constexpr int StoreAll = 1021;
inline constexpr int DataSize = 1793;
inline constexpr int DataSizeSpin = 1794;
inline constexpr int Parity = 1795;
inline constexpr int ParitySpin = 1796;
inline constexpr int StopBits = 1797;
inline constexpr int StopBitsSpin = 1798;

// === The main dialog and the small windows ======================================================

inline constexpr int MainTabs = 1089;
inline constexpr int MainStrip = 1069;
inline constexpr int FlashAreaCombo = 1015;
inline constexpr int FlashAreaPrompt = 1020;
inline constexpr int FlashAreaStrip = 1086;
inline constexpr int ProgressBar = 1011;
inline constexpr int ProgressMessage = 1013;
inline constexpr int ProgressCancel = 1014;

// === The LUT editor windows ("LUT Setting") =====================================================

inline constexpr int LutEditorDialogId = 106;
inline constexpr int LutPlot = 1056;
inline constexpr int LutModeText = 1136;
inline constexpr int LutReadTable = 1133;
inline constexpr int LutWriteTable = 1054;
inline constexpr int LutClearTable = 1055;
inline constexpr int LutConvertEditable = 1057;
// The number of points "Convert Editable" creates, and its up-down.
inline constexpr int LutPointCount = 1134;
inline constexpr int LutPointCountSpin = 1135;
// "Gamma...": the table from a gamma value.
inline constexpr int LutGamma = 1137;
// The input and output of the curve under the mouse.
inline constexpr int LutCursorValue = 1138;
inline constexpr int LutStrip = 1067;

// === The device windows =========================================================================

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

// === The communication window and the terminal ==================================================

// --- "Communication" ---------------------------------------------------------------------------
inline constexpr int CommDialogId = 104;
inline constexpr int CommLamp = 1071;
inline constexpr int CommLineStatus = 1063;
inline constexpr int CommCategory = 1009;
inline constexpr int CommPort = 1005;
inline constexpr int CommBaudRateLabel = 1016;
inline constexpr int CommBaudRate = 1027;
inline constexpr int CommWriteSettingFile = 1072;
inline constexpr int CommReadSettingFile = 1073;
inline constexpr int CommCurrentArea = 1075;
inline constexpr int CommGetArea = 1074;
inline constexpr int CommArea = 1026;
inline constexpr int CommStore = 1076;
inline constexpr int CommLoad = 1077;
inline constexpr int CommMessages = 1078;
inline constexpr int CommSaveMessages = 1079;
inline constexpr int CommClearMessages = 1080;
inline constexpr int CommStrip = 1066;

// --- "RS-232C TERMINAL" ------------------------------------------------------------------------
inline constexpr int TerminalDialogId = 109;
inline constexpr int TerminalEdit = 1001;
inline constexpr int TerminalSend = 1003;
inline constexpr int TerminalLog = 1004;
inline constexpr int TerminalClear = 1006;
inline constexpr int TerminalClose = 1007;
inline constexpr int TerminalSave = 1008;
inline constexpr int TerminalStrip = 1070;

}  // namespace cam::ctrl
