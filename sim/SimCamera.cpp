/*
 * Answers request lines from a register map in memory. HandleRequest parses a line and, holding
 * mutex_, passes it to Read or Write; these return false once Fail has put the reason in error_,
 * and the reply is built from the value kept or from that reason. regs_ is the live state, areas_
 * are the flash copies that StoreArea and LoadArea exchange with it, and LUT entries live apart in
 * lut_. The private helpers that touch this state take no lock themselves: mutex_ is not
 * recursive, so their callers must hold it already.
 */
#include "sim/SimCamera.h"

#include <algorithm>
#include <cstdio>

#include "sim/SimDefaults.h"
#include "sim/SimRegisterMap.h"
#include "wire/WireCodec.h"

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

// config_ is declared before at_ and so is ready when FindSpecial looks up addresses by its
// family. Each flash area starts as a full copy of the defaults, so loading a user set that was
// never stored gives the defaults.
SimCamera::SimCamera(const SimConfig& config)
    : config_(CompleteConfig(config)),
      at_(FindSpecial()),
      lut_(IsMonochrome(config.family) ? 1 : 3) {
    regs_ = DefaultRegisters(config_);
    for (auto& area : areas_) area = regs_;
}

// The list fills Special by position. All its fields are uint32_t, so two swapped lines would
// still compile; keep this order equal to the declaration order in the header.
SimCamera::Special SimCamera::FindSpecial() const {
    const auto a = [this](const char* name) { return AddressOf(name); };
    return {a("Device Temperature Selector"),
            a("Device Temperature"),
            a("Device Voltage Selector"),
            a("Device Voltage"),
            a("Device Reset"),
            a("Binning Horizontal"),
            a("Width Max"),
            a("Exposure Time"),
            a("Measured Exposure Time"),
            a("Internal Line Rate"),
            a("Measured Line Rate"),
            a("Ext Trigger Dropped"),
            a("Ext Trigger Dropped Clear"),
            a("Ext Trigger Count"),
            a("Ext Trigger Count Clear"),
            a("LUT Selector"),
            a("LUT Index"),
            a("LUT Value"),
            a("LUT Load"),
            a("LUT Save"),
            a("User Set Selector"),
            a("User Set Load"),
            a("User Set Save"),
            a("User Set Default Selector")};
}

uint32_t SimCamera::AddressOf(const std::string& name) const {
    return SimAddressOf(name, config_.family);
}

// Runs on the server thread (or the caller's, without a server).
std::string SimCamera::HandleRequest(const std::string& line, uint32_t& silentForMs) {
    silentForMs = 0;
    if (IsBlankLine(line)) return "";
    const std::optional<WireRequest> request = ParseRequest(line);
    if (!request) return ErrorReply("malformed request");
    std::lock_guard lock(mutex_);
    // Passed by reference: a read fills it in, and a write may lower it, so the reply names what
    // the camera kept and not what was asked.
    int32_t value = static_cast<int32_t>(request->value);
    bool ok = false;
    if (request->kind == RequestKind::Write) {
        // Counted before the outcome is known, so refused writes count too, while malformed lines
        // never get this far.
        ++writes_;
        ok = Write(request->address, value, silentForMs);
    } else {
        ++reads_;
        ok = Read(request->address, value);
    }
    return ok ? Reply(request->address, value) : ErrorReply(error_);
}

std::string SimCamera::Reply(uint32_t address, int32_t value) const {
    return FormatAnswer(address, value) + "\r\n" + std::string(kPrompt) + "\r\n";
}

bool SimCamera::Read(uint32_t address, int32_t& value) {
    const SimRegister* reg = FindSimRegister(address, config_.family);
    if (!reg) return Fail("unknown address " + Hex(address));
    // 0 stands for no fault, so it is ruled out before the addresses are compared.
    if (refusedReads_ != 0 && address == refusedReads_)
        return Fail("register " + Hex(address) + " cannot be read");
    if (address == at_.lutValue) {
        int32_t selector = 0, index = 0;
        if (!LutPosition(selector, index)) return false;
        value = lut_.Get(selector, index);
        return true;
    }
    // A reference, so that a counter can advance after its value was copied out: with a step of 1
    // and 5 stored, this read answers 5 and the next one 6.
    int32_t& stored = regs_[address];
    value = stored;
    if (reg->kind == RegKind::Counter) stored += reg->step;  // counters advance with every read
    return true;
}

bool SimCamera::Write(uint32_t address, int32_t& value, uint32_t& silentForMs) {
    const SimRegister* reg = FindSimRegister(address, config_.family);
    if (!reg) return Fail("unknown address " + Hex(address));
    if (refusedWrites_ != 0 && address == refusedWrites_)
        return Fail("register " + Hex(address) + " is locked");
    switch (reg->kind) {
        case RegKind::ReadOnly:
        case RegKind::Counter:
        case RegKind::Text:
            return Fail("read-only register " + Hex(address));
        case RegKind::Action:
            return RunAction(address, value, silentForMs);
        // These registers hold packed characters, so the word is stored as sent, without the range
        // check that settings get below.
        case RegKind::EditableText:
            regs_[address] = value;
            return true;
        case RegKind::Setting:
            break;
    }
    // Clamping comes before the range check, so a value beyond the register's range can still pass
    // once lowered. With a ceiling of 100, a write of 150 goes on as 100, and the echo says 100.
    if (clampedWrites_ != 0 && address == clampedWrites_) value = std::min(value, clampCeiling_);
    if (!AcceptsValue(*reg, value))
        return Fail(std::string(reg->name) + " takes " + DescribeValues(*reg) + ", not " +
                    std::to_string(value));
    // The entry goes to lut_ and not to regs_, as Read also takes it from there. Selector and
    // index must have been written first, since they choose the entry.
    if (address == at_.lutValue) {
        int32_t selector = 0, index = 0;
        if (!LutPosition(selector, index)) return false;
        lut_.Set(selector, index, value);
        return true;
    }
    regs_[address] = value;
    UpdateDependents(address);
    return true;
}

// Shared by Read and Write. The two outputs name an existing entry only when this returns true;
// otherwise error_ holds the reason.
bool SimCamera::LutPosition(int32_t& selector, int32_t& index) {
    selector = regs_[at_.lutSelector];
    index = regs_[at_.lutIndex];
    if (!lut_.HasTable(selector)) return Fail("no LUT behind selector " + std::to_string(selector));
    if (!SimLut::HasIndex(index))
        return Fail("LUT index " + std::to_string(index) + " out of range");
    return true;
}

// Writing 1 starts an action; any other value is accepted and does nothing.
bool SimCamera::RunAction(uint32_t address, int32_t value, uint32_t& silentForMs) {
    if (value != 1) return true;
    if (address == at_.reset) {
        // The restart is done before the reply is built, and the reply is still returned;
        // silentForMs tells the caller to go quiet after it.
        Reboot();
        silentForMs = kResetSilenceMs;
    } else if (address == at_.clearTriggerDropped) {
        regs_[at_.triggerDropped] = 0;
    } else if (address == at_.clearTriggerCount) {
        regs_[at_.triggerCount] = 0;
    } else if (address == at_.lutLoad) {
        lut_.Load();
    } else if (address == at_.lutSave) {
        lut_.Save();
    } else if (address == at_.userSetLoad) {
        // An area number out of range makes the load fail, and the client then gets that error in
        // place of an echo.
        return LoadArea(regs_[at_.userSetSelector]);
    } else if (address == at_.userSetSave) {
        return StoreArea();
    }
    return true;  // calibrations, retraining, refreshes: nothing to simulate
}

bool SimCamera::StoreArea() {
    int32_t area = regs_[at_.userSetSelector];
    if (area == 0) return Fail("the Factory area cannot be stored into");
    if (area < 0 || area >= kFlashAreas) return Fail("no flash area " + std::to_string(area));
    // The count test keeps operator[] from creating registers that this camera does not have.
    for (const SimRegister& reg : SimRegisterMap())
        if (reg.userSet && regs_.count(reg.address)) areas_[area][reg.address] = regs_[reg.address];
    return true;
}

bool SimCamera::LoadArea(int32_t area) {
    if (area < 0 || area >= kFlashAreas) return Fail("no flash area " + std::to_string(area));
    for (const SimRegister& reg : SimRegisterMap())
        if (reg.userSet && regs_.count(reg.address)) regs_[reg.address] = areas_[area][reg.address];
    // The load put values into regs_ without going through Write, so every derived register is
    // worked out again.
    UpdateDependents(kAllDependents);
    return true;
}

// A restart: the default user set is loaded and the counters start again from 0.
void SimCamera::Reboot() {
    int32_t area = regs_[at_.userSetDefault];
    // A default out of range falls back to area 0, so the load below cannot fail and its result
    // needs no check.
    if (area < 0 || area >= kFlashAreas) area = 0;
    LoadArea(area);
    // Set after the load, which could otherwise overwrite it with the selector value stored in the
    // area.
    regs_[at_.userSetSelector] = area;
    for (const SimRegister& reg : SimRegisterMap())
        if (reg.kind == RegKind::Counter && regs_.count(reg.address)) regs_[reg.address] = 0;
}

// Derived values are stored, not computed on reading, so a request that changes a source register
// has to come through here. A write of 5000 to the exposure register, for example, puts 5000 into
// the measured exposure as well.
void SimCamera::UpdateDependents(uint32_t address) {
    const bool all = address == kAllDependents;
    if (all || address == at_.binning)
        regs_[at_.widthMax] = WidthLimit(config_.family, regs_[at_.binning]);
    if (all || address == at_.temperatureSelector)
        regs_[at_.temperature] = Temperature(regs_[at_.temperatureSelector]);
    if (all || address == at_.voltageSelector)
        regs_[at_.voltage] = Voltage(regs_[at_.voltageSelector]);
    if (all || address == at_.exposure) regs_[at_.measuredExposure] = regs_[at_.exposure];
    if (all || address == at_.linePeriod)
        regs_[at_.measuredLineRate] = MeasuredLineRate(config_, regs_[at_.linePeriod]);
}

// Returns false so that a caller can record the reason and refuse in one return statement.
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
    // Calls the variant without a lock, because LutEntry would lock mutex_ a second time. at() is
    // used since operator[] cannot be called on a const map.
    if (address == at_.lutValue)
        return LutEntryLocked(regs_.at(at_.lutSelector), regs_.at(at_.lutIndex));
    auto it = regs_.find(address);
    return it == regs_.end() ? 0 : it->second;
}

void SimCamera::Set(uint32_t address, int32_t value) {
    std::lock_guard lock(mutex_);
    if (address == at_.lutValue) {
        int32_t selector = regs_[at_.lutSelector];
        int32_t index = regs_[at_.lutIndex];
        // A position outside the tables is ignored without an error, as there is no request to
        // refuse.
        if (lut_.HasTable(selector) && SimLut::HasIndex(index)) lut_.Set(selector, index, value);
        return;
    }
    regs_[address] = value;
}

int SimCamera::WriteCount() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void SimCamera::RefuseWritesTo(uint32_t address) {
    std::lock_guard lock(mutex_);
    refusedWrites_ = address;
}

void SimCamera::ClampWritesTo(uint32_t address, int32_t ceiling) {
    std::lock_guard lock(mutex_);
    // Address and ceiling change under one lock, so a request on the server thread never sees a
    // new address with the old ceiling.
    clampedWrites_ = address;
    clampCeiling_ = ceiling;
}

void SimCamera::RefuseReadsOf(uint32_t address) {
    std::lock_guard lock(mutex_);
    refusedReads_ = address;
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
