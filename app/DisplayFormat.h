#pragma once
// Texts of the values the pages show beside the bound controls, and the conversions of typed
// microsecond values back to camera clock ticks. Every text is made and read in the same way
// whatever the process locale is: the decimal separator is always '.'.

#include <cstdint>
#include <string>

#include "protocol/CameraFamily.h"

namespace cam {

// Length of one camera clock tick in nanoseconds: 10.4166666667 on a Mono16K from version 200
// on, 12.5 everywhere else (a camera not identified included).
double TickLengthNs(CameraFamily family, int32_t versionNumber);

// `ticks` × tick / 1000 as "%.4fus".
std::string FormatMicroseconds(int32_t ticks, double tickNs);
// The line rate of a line period of `ticks`, 10^9 / (ticks × tick), as "%.4fhz"; 0 ticks shows
// a rate of 0.
std::string FormatLineRate(int32_t ticks, double tickNs);

// The tick count of a line period typed in microseconds: the leading number of `text` (0 when
// there is none) plus 0.00001, × 1000 / tick, truncated toward zero. Computed in double.
int32_t LinePeriodTicksFromText(const std::string& text, double tickNs);
// The same for an exposure time, but the number is read and the 0.00001 added in single
// precision; the rest is double. An exposure can round one tick differently from a line period.
int32_t ExposureTicksFromText(const std::string& text, double tickNs);

// Device temperature: (raw - 2000) / 10 degrees, shown in single precision with one decimal,
// followed by the degree sign and "C" (UTF-8).
std::string FormatTemperature(int32_t raw);
// Device voltage: raw millivolts as volts in single precision, "%.3fV".
std::string FormatVoltage(int32_t raw);
// Bits per pixel of a pixel format register value (its bits 16..23) as "Bpp%d".
std::string PixelSizeText(int32_t pixelFormat);
// A raw register value as a signed decimal.
std::string FormatRegisterValue(int32_t v);

// The decimal integer at the start of `text` (optional leading blanks and a sign), 0 when there
// is none; values beyond the 32-bit range are held at its limits.
int LeadingInteger(const std::string& text);

}  // namespace cam
