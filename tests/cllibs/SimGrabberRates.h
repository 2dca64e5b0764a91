#pragma once
// Supported-rate mask of the simulated grabbers with rate selection. The default offers 9600,
// 19200, 115200 and 460800 baud; a variant sets CAMTEST_RATES to offer others.

#include <cstdint>

#ifndef CAMTEST_RATES
#define CAMTEST_RATES 0x53u
#endif

namespace simgrabber {
constexpr uint32_t kSupportedRates = CAMTEST_RATES;
}
