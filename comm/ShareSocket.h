#pragma once
// Where a camera that a program holds open is served to the user's other programs: one Unix
// domain socket per device in a private folder, $XDG_RUNTIME_DIR/camtool (or /tmp/camtool-UID
// where no runtime folder is set). The folder must belong to the user and be closed to everyone
// else; the socket is named after the device a port's path leads to, so /dev/ttyUSB0 and its
// /dev/serial/by-id link meet at the same socket.
//
// On the socket: the server first sends kShareVersionLine; then each request line ("rd ..." or
// "wr ...", ended by LF or CR LF) is run as one exchange with the camera and its reply lines
// come back as the camera sent them. A line the server does not take gets one line starting
// with kShareErrorPrefix.

#include <cstddef>
#include <string>

struct sockaddr_un;

namespace cam {

inline constexpr const char* kShareVersionLine = "camtool-share 1";
inline constexpr const char* kShareErrorPrefix = "ERR ";
// The longest request line taken, without its line end; a request is far shorter.
inline constexpr size_t kShareMaxRequest = 128;

// The folder, created (mode 0700) when missing. Empty, with `error` saying why, when it cannot
// be made or is not safe: not a folder, owned by someone else, or open to others.
std::string ShareFolder(std::string& error);
// The same check without creating anything; empty when the folder is missing or unsafe.
std::string ExistingShareFolder();

// The socket that serves the device `portPath` leads to, in `folder`; a network port is named
// by its address. Empty when `portPath` leads nowhere.
std::string ShareSocketPath(const std::string& folder, const std::string& portPath);

// Whether another program holds the serial device at `devicePath` (its lock or exclusive mode).
bool DeviceInUse(const std::string& devicePath);

// The address of the socket at `path`; false when the path is too long for one.
bool ShareAddress(const std::string& path, sockaddr_un& address);

// Whether `path` is a Unix domain socket.
bool IsSocket(const std::string& path);

}  // namespace cam
