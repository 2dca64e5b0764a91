#pragma once
// The serial side of the simulated frame grabbers: each port is a pseudo-terminal whose path
// comes from the environment, so the simulated camera's traffic goes through the library.
// CAMTEST_CL_PTY<n> names the terminal of port n; CAMTEST_CL_PTY serves every port without its
// own variable.
//
// Besides the Camera Link calls, every grabber library exports three controls for tests:
//   const char* camtestCalls(void)      the calls made so far, one "name arguments" per line
//   void camtestReset(void)             forgets the calls and the forced failures
//   void camtestFail(const char* name)  makes call `name` fail from now on
//
// These libraries stand alone: they are built with the tests and link nothing of the tool.
// Thread: any; the ports are independent, the call log and the failures are guarded.

#include <cstdint>
#include <mutex>
#include <string>

#define CAMTEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace simgrabber {

// Statuses; 0 is success.
constexpr int kOk = 0;
constexpr int kTimeout = -1;
constexpr int kBadIndex = -2;
constexpr int kBadReference = -3;
constexpr int kPortUnavailable = -4;
constexpr int kUnknownManufacturer = -5;
constexpr int kForcedFailure = -6;
constexpr int kBadRate = -7;
constexpr int kBufferTooSmall = -8;
constexpr int kHungUp = -9;

// Ports each library (or each manufacturer) offers.
constexpr uint32_t kPortCount = 2;

// Appends one line to the call log.
void Record(const std::string& call);
std::mutex& StateMutex();
// True once a test asked call `name` to fail.
bool Failing(const char* name);

// Opens the terminal of port `index` in raw mode.
int OpenPort(uint32_t index, void** serialRef);
void ClosePort(void* serialRef);
// Waits until `*count` bytes arrived or `timeoutMs` passed; `*count` becomes the bytes read.
int ReadPort(void* serialRef, char* buffer, uint32_t* count, uint32_t timeoutMs);
int WritePort(void* serialRef, const char* buffer, uint32_t* count, uint32_t timeoutMs);
int SetRate(void* serialRef, uint32_t rateBit, uint32_t supportedMask);
// Bytes waiting to be read.
int BytesAvailable(void* serialRef, uint32_t* count);

// Copies `text` into a caller's buffer of `*size` bytes; `*size` becomes the length used.
int CopyText(const std::string& text, char* buffer, uint32_t* size);

}  // namespace simgrabber
