#include "comm/ClSerialBase.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "comm/Clock.h"

namespace cam {

namespace {

// A grabber maker's library keeps its port tables for the whole process and need not expect two
// threads in them at once: loading, listing, opening, the rate and closing go through one lock.
// Reads and writes of an open port work on its own handle and run unlocked, so cameras on
// several ports of one grabber are served side by side. Recursive: opening closes first.
std::recursive_mutex& LibraryMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

ClSerialBase::ClSerialBase(const Host& host, ClSearchPath searchPath)
    : host_(host), searchPath_(std::move(searchPath)) {}

ClSerialBase::~ClSerialBase() {
    Close();
}

int ClSerialBase::GetPortCount() {
    std::lock_guard lock(LibraryMutex());
    EnumeratePorts();
    return static_cast<int>(names_.size());
}

std::string ClSerialBase::GetPortName(int index) const {
    if (index < 0 || index >= static_cast<int>(names_.size())) return {};
    return names_[index];
}

bool ClSerialBase::OpenPort(int index, int baudRate) {
    std::lock_guard lock(LibraryMutex());
    if (!Open(index)) return false;
    return SetBaudRate(baudRate);
}

void ClSerialBase::Close() {
    std::lock_guard lock(LibraryMutex());
    if (open_) serial_.close(serialRef_);
    open_ = false;
    serialRef_ = nullptr;
    openIndex_ = -1;
    serial_ = {};
    library_.Unload();
}

bool ClSerialBase::Write(const char* bytes, int count) {
    if (!open_ || count < 0) return false;
    // The library takes a non-const buffer; give it a copy rather than the caller's bytes.
    std::vector<char> copy(bytes, bytes + count);
    uint32_t size = static_cast<uint32_t>(count);
    return serial_.write(serialRef_, copy.data(), &size, kWriteTimeoutMs) == 0;
}

int ClSerialBase::Read(char* buffer, int maximum, uint32_t timeoutMs) {
    if (!open_ || maximum <= 0) return 0;
    const uint32_t wanted = static_cast<uint32_t>(maximum);
    uint32_t count = wanted;
    const uint32_t start = TickCount();
    int status = serial_.read(serialRef_, buffer, &count, timeoutMs);
    if (status == 0) return static_cast<int>(std::min(count, wanted));
    // A read that timed out may have delivered part of the request; keep those bytes. A count
    // left as it was on entry says nothing, so it counts as none.
    int received = count < wanted ? static_cast<int>(count) : 0;
    // A library that fails at once (a broken handle, a grabber gone) would make every caller
    // retry in a tight loop; such a line delivers nothing until the time is up.
    if (received == 0) {
        uint32_t left = RemainingMs(start, timeoutMs);
        if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(left));
    }
    return received;
}

bool ClSerialBase::LoadFrom(ClLibrary& library, const std::vector<std::string>& candidates,
                            const std::function<bool(ClLibrary&)>& resolve) {
    std::string errors;
    for (const std::string& candidate : candidates) {
        if (library.Load(candidate) && resolve(library)) {
            loadError_.clear();
            return true;
        }
        errors += (errors.empty() ? "" : "; ") + library.LastError();
        library.Unload();
    }
    loadError_ = errors;
    return false;
}

bool ClSerialBase::InitPort(const clapi::SerialCalls& calls, int index) {
    void* ref = nullptr;
    if (index < 0 || calls.init(static_cast<uint32_t>(index), &ref) != 0) return false;
    serial_ = calls;
    serialRef_ = ref;
    open_ = true;
    openIndex_ = index;
    return true;
}

bool ClSerialBase::SelectRate(clapi::GetSupportedBaudRatesFn getSupported,
                              clapi::SetBaudRateFn setRate, int baudRate,
                              const std::string& refusal) {
    if (!IsOpen()) return false;
    uint32_t mask = 0;
    const uint32_t bit = clapi::BaudRateBit(baudRate);
    if (getSupported(SerialRef(), &mask) == 0 && (mask & bit) != 0) {
        setRate(SerialRef(), bit);
        return true;
    }
    host_.Message(refusal);
    return false;
}

}  // namespace cam
