#pragma once
// The kind of line the channel drives: a COM port or one of the three Camera Link serial APIs.

#include <array>

namespace cam {

// The numbers are those the settings file keeps as "Communication Mode" and the order of the
// communication window's list. The underlying type is fixed, so a hand-edited number outside the
// list survives until it is written back; the channel refuses to open it (ValidTransport).
enum class Transport : int {
    ComPort = 0,
    CameraLink2000 = 1,
    CameraLink2001 = 2,
    CameraLinkV11 = 3
};

inline constexpr int kTransportCount = 4;

// One value per transport, indexed by TransportIndex (the transports, each one's port index).
template <typename T>
using PerTransport = std::array<T, kTransportCount>;

// The stored number of `transport`, also its index in a PerTransport array.
constexpr int TransportIndex(Transport transport) {
    return static_cast<int>(transport);
}

// The transport a stored number stands for, kept as it is even when it names none.
constexpr Transport TransportFromNumber(int number) {
    return static_cast<Transport>(number);
}

constexpr bool ValidTransport(Transport transport) {
    return TransportIndex(transport) >= 0 && TransportIndex(transport) < kTransportCount;
}

}  // namespace cam
