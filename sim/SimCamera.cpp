#include "sim/SimCamera.h"

#include <cstdio>

#include "sim/SimDefaults.h"
#include "sim/SimRequest.h"

namespace cam::sim {

namespace {

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string ErrorReply(const std::string& text) {
    return "Error: " + text + "\r\nOK>\r\n";
}

}  // namespace

SimCamera::SimCamera(const SimConfig& config)
    : config_(CompleteConfig(config)),
      addresses_(FamilyAddresses(config.family)),
      lut_(IsMonochrome(config.family) ? 1 : 3) {
    for (int cmdId = 0; cmdId < CommandTable::kCount; ++cmdId) {
        cmdOf_.emplace(addresses_[cmdId], cmdId);  // keeps the first command of a register
    }
    regs_ = DefaultRegisters(config_, addresses_);
    for (auto& area : areas_) area = regs_;
}

// Runs on the server thread (or the caller's, without a server).
std::string SimCamera::HandleRequest(const std::string& line, uint32_t& silentForMs) {
    silentForMs = 0;
    if (IsBlankLine(line)) return "";
    SimRequest request;
    if (!ParseSimRequest(line, request)) return ErrorReply("malformed request");
    std::lock_guard lock(mutex_);
    int32_t value = static_cast<int32_t>(request.value);
    bool ok = false;
    if (request.write) {
        ++writes_;
        ok = Write(request.address, value, silentForMs);
    } else {
        ++reads_;
        ok = Read(request.address, value);
    }
    return ok ? Reply(request.address, value) : ErrorReply(error_);
}

std::string SimCamera::Reply(uint32_t address, int32_t value) const {
    return Hex(address) + "=" + std::to_string(value) + "\r\nOK>\r\n";
}

bool SimCamera::Read(uint32_t address, int32_t& value) {
    auto it = regs_.find(address);
    if (it == regs_.end()) return Fail("unknown address " + Hex(address));
    int cmdId = CmdOf(address);
    if (cmdId == kCmdLutValue) {
        int32_t selector = 0, index = 0;
        if (!LutPosition(selector, index)) return false;
        value = lut_.Get(selector, index);
        return true;
    }
    value = it->second;
    it->second += CounterStep(cmdId);  // counters advance with every read
    return true;
}

bool SimCamera::Write(uint32_t address, int32_t value, uint32_t& silentForMs) {
    auto it = regs_.find(address);
    if (it == regs_.end()) return Fail("unknown address " + Hex(address));
    int cmdId = CmdOf(address);
    if (IsReadOnly(cmdId)) return Fail("read-only register " + Hex(address));
    if (IsAction(cmdId)) return RunAction(cmdId, value, silentForMs);
    if (cmdId == kCmdLutValue) {
        int32_t selector = 0, index = 0;
        if (!LutPosition(selector, index)) return false;
        lut_.Set(selector, index, value);
        return true;
    }
    it->second = value;
    UpdateDependents(cmdId);
    return true;
}

bool SimCamera::LutPosition(int32_t& selector, int32_t& index) {
    selector = regs_[addresses_[kCmdLutSelector]];
    index = regs_[addresses_[kCmdLutIndex]];
    if (!lut_.HasTable(selector)) return Fail("no LUT behind selector " + std::to_string(selector));
    if (!SimLut::HasIndex(index))
        return Fail("LUT index " + std::to_string(index) + " out of range");
    return true;
}

// Writing 1 starts an action; any other value is accepted and does nothing.
bool SimCamera::RunAction(int cmdId, int32_t value, uint32_t& silentForMs) {
    if (value != 1) return true;
    switch (cmdId) {
        case kCmdReset:
            Reboot();
            silentForMs = kResetSilenceMs;
            return true;
        case kCmdClearTriggerDropped:
            regs_[addresses_[kCmdTriggerDropped]] = 0;
            return true;
        case kCmdClearTriggerCount:
            regs_[addresses_[kCmdTriggerCount]] = 0;
            return true;
        case kCmdLutLoad:
            lut_.Load();
            return true;
        case kCmdLutSave:
            lut_.Save();
            return true;
        case kCmdFlashLoad:
            return LoadArea(regs_[addresses_[kCmdFlashArea]]);
        case kCmdFlashStore:
            return StoreArea();
        default:
            return true;  // calibrations, retraining, refreshes: nothing to simulate
    }
}

bool SimCamera::StoreArea() {
    int32_t area = regs_[addresses_[kCmdFlashArea]];
    if (area == 0) return Fail("the Factory area cannot be stored into");
    if (area < 0 || area >= kFlashAreas) return Fail("no flash area " + std::to_string(area));
    for (int cmdId = 0; cmdId < CommandTable::kCount; ++cmdId) {
        uint32_t address = addresses_[cmdId];
        if (IsUserSetting(cmdId)) areas_[area][address] = regs_[address];
    }
    return true;
}

bool SimCamera::LoadArea(int32_t area) {
    if (area < 0 || area >= kFlashAreas) return Fail("no flash area " + std::to_string(area));
    for (int cmdId = 0; cmdId < CommandTable::kCount; ++cmdId) {
        uint32_t address = addresses_[cmdId];
        if (IsUserSetting(cmdId)) regs_[address] = areas_[area][address];
    }
    UpdateDependents(kAllDependents);
    return true;
}

// A restart: the default user set is loaded and the counters start again from 0.
void SimCamera::Reboot() {
    int32_t area = regs_[addresses_[kCmdDefaultArea]];
    if (area < 0 || area >= kFlashAreas) area = 0;
    LoadArea(area);
    regs_[addresses_[kCmdFlashArea]] = area;
    for (int cmdId = 0; cmdId < CommandTable::kCount; ++cmdId) {
        if (CounterStep(cmdId) != 0) regs_[addresses_[cmdId]] = 0;
    }
}

void SimCamera::UpdateDependents(int cmdId) {
    auto reg = [this](int id) -> int32_t& { return regs_[addresses_[id]]; };
    bool all = cmdId == kAllDependents;
    if (all || cmdId == kCmdBinning) {
        reg(kCmdWidthLimit) = WidthLimit(config_.family, reg(kCmdBinning));
    }
    if (all || cmdId == kCmdTemperatureSelector) {
        reg(kCmdTemperature) = Temperature(reg(kCmdTemperatureSelector));
    }
    if (all || cmdId == kCmdVoltageSelector) reg(kCmdVoltage) = Voltage(reg(kCmdVoltageSelector));
    if (all || cmdId == kCmdExposure) reg(kCmdMeasuredExposure) = reg(kCmdExposure);
    if (all || cmdId == kCmdLinePeriod) {
        reg(kCmdMeasuredLineRate) = MeasuredLineRate(config_, reg(kCmdLinePeriod));
    }
}

int SimCamera::CmdOf(uint32_t address) const {
    auto it = cmdOf_.find(address);
    return it == cmdOf_.end() ? -1 : it->second;
}

bool SimCamera::Fail(const std::string& text) {
    error_ = text;
    return false;
}

// ---- Access for tests and tools (any thread) ----

bool SimCamera::Has(uint32_t address) const {
    std::lock_guard lock(mutex_);
    return regs_.count(address) != 0;
}

int32_t SimCamera::Get(uint32_t address) const {
    std::lock_guard lock(mutex_);
    if (address == addresses_[kCmdLutValue]) {
        return LutEntryLocked(regs_.at(addresses_[kCmdLutSelector]),
                              regs_.at(addresses_[kCmdLutIndex]));
    }
    auto it = regs_.find(address);
    return it == regs_.end() ? 0 : it->second;
}

void SimCamera::Set(uint32_t address, int32_t value) {
    std::lock_guard lock(mutex_);
    if (address == addresses_[kCmdLutValue]) {
        int32_t selector = regs_[addresses_[kCmdLutSelector]];
        int32_t index = regs_[addresses_[kCmdLutIndex]];
        if (lut_.HasTable(selector) && SimLut::HasIndex(index)) lut_.Set(selector, index, value);
        return;
    }
    regs_[address] = value;
}

int SimCamera::WriteCount() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

int SimCamera::ReadCount() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

std::string SimCamera::GetText(uint32_t address) const {
    std::lock_guard lock(mutex_);
    return LoadText(regs_, address);
}

void SimCamera::SetText(uint32_t address, const std::string& text) {
    std::lock_guard lock(mutex_);
    StoreText(regs_, address, text);
}

int32_t SimCamera::LutEntry(int32_t selector, int32_t index) const {
    std::lock_guard lock(mutex_);
    return LutEntryLocked(selector, index);
}

int32_t SimCamera::LutEntryLocked(int32_t selector, int32_t index) const {
    if (!lut_.HasTable(selector) || !SimLut::HasIndex(index)) return 0;
    return lut_.Get(selector, index);
}

void SimCamera::SetLutEntry(int32_t selector, int32_t index, int32_t value) {
    std::lock_guard lock(mutex_);
    if (lut_.HasTable(selector) && SimLut::HasIndex(index)) lut_.Set(selector, index, value);
}

}  // namespace cam::sim
