/*
 * Moves a 4096-entry table one entry at a time: the index register is written, then the value
 * register is read or written. Begin clears the previous outcome, saves the selector and index and
 * selects the channel; the loops run their exchanges through Retry; afterwards the registers are
 * put back and the busy state is undone. Silence recorded in stoppedAt_ ends further attempts,
 * skips the restore and leads to ReportStopped. The outcome members belong to one transfer at a
 * time, so a transfer must end before the next one starts on the same object.
 */
#include "lut/LutTransfer.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "comm/Host.h"
#include "lut/LutEditorModel.h"
#include "lut/LutEditorSet.h"
#include "protocol/CameraModel.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/ParameterReader.h"

namespace cam {

namespace {

void Call(const std::function<void()>& f) {
    // Calling an empty std::function throws std::bad_function_call, so a hook that was not set is
    // skipped here.
    if (f) f();
}

void Call(const std::function<void(bool)>& f, bool on) {
    if (f) f(on);
}

// The entry's value as the table keeps it; nullopt above 4095. The register is unsigned: all bits
// set (-1) is the camera's 4095, any other value with the top bit set lies above the range too.
std::optional<uint32_t> LutEntryValue(int32_t reported) {
    if (reported == -1) return kLutMaxValue;
    const auto value = static_cast<uint32_t>(reported);
    // The unsigned view lets one comparison catch negatives too: -2 becomes 4294967294 and is
    // rejected, while 4095 passes.
    if (value > kLutMaxValue) return std::nullopt;
    return value;
}

const char* ChannelName(LutChannel channel, CameraFamily family) {
    switch (channel) {
        case LutChannel::Red:
            return "Red";
        case LutChannel::Green:
            return IsMonochrome(family) ? "Monochrome" : "Green";
        case LutChannel::Blue:
            return "Blue";
    }
    return "";
}

}  // namespace

std::string OutOfRangeText(const LutEntryOutOfRange& bad, CameraFamily family) {
    return std::string("LUT ") + ChannelName(bad.channel, family) + " entry " +
           std::to_string(bad.entry) + ": the camera reported " + std::to_string(bad.value) +
           ", above " + std::to_string(kLutMaxValue);
}

// Only references are kept, so the command, model and host must outlive the transfer object.
LutTransfer::LutTransfer(Command& command, const CameraModel& model, const Host& host)
    : command_(command), model_(model), host_(host) {}

template <typename F>
bool LutTransfer::Retry(CmdId cmdId, F&& exchange) {
    for (int attempt = 0; attempt < kAttempts && !stoppedAt_; ++attempt) {
        const bool ok = exchange();
        // The watch is told about successes as well as failures, since it judges exchanges in a
        // row. Once stoppedAt_ is set, the loop condition refuses another attempt, also in later
        // Retry calls of this transfer.
        if (silence_.Silent(ok)) stoppedAt_ = cmdId;
        if (ok) return true;
        failure_ = command_.LastError();
        // The pause follows the last failed attempt too, so three failures add 15 ms to the time
        // of the exchanges themselves.
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs));
    }
    return false;
}

// Dereferences stoppedAt_, so it may be called only after StoppedAnswering() returned true. The
// notice comes before the hook.
void LutTransfer::ReportStopped(const std::string& kept) {
    const char* name = CommandInfoOf(*stoppedAt_).caption;
    host_.Notice(StoppedAnsweringAt(FeatureAndRegister(command_.table(), *stoppedAt_, name)) +
                 "\n" + kept + " The camera's LUT selector and index were not set back.");
    Call(hooks_.cameraStopped);
}

bool LutTransfer::Cancelled() const {
    // A host without a progress display cannot cancel; the transfer then runs until it completes
    // or fails.
    return host_.progress && host_.progress->CancelRequested();
}

bool LutTransfer::Begin(LutChannel channel, Saved& saved, std::string& message) {
    // Cleared before the first exchange, so that even a transfer that fails to start does not show
    // the outcome of the one before.
    silence_.Reset();
    stoppedAt_.reset();
    outOfRange_.reset();
    failure_.reset();
    Call(hooks_.waitCursor, true);
    Call(hooks_.disableBusyWindows);
    // Without the selector's old value there is nothing to put back; without the new one the
    // entries would be another table's.
    bool begun = command_.ReadCmd(cmd::LutSelector, saved.selector, timeoutMs_, true);
    if (begun) {
        command_.ReadCmd(cmd::LutIndex, saved.index, timeoutMs_,
                         true);  // its failure does not matter
        begun = command_.WriteCmd(cmd::LutSelector, LutSelectorValue(channel), timeoutMs_, true);
    }
    // Both callers return at once when this fails, so the busy state set above has to be undone
    // here. The main-window hook is not involved; ReadAllLutTables handles that one.
    if (!begun) {
        failure_ = command_.LastError();
        Call(hooks_.enableBusyWindows);
        Call(hooks_.waitCursor, false);
        return false;
    }
    message += LutChannelTag(channel, model_.family);
    return true;
}

void LutTransfer::RestoreRegisters(const Saved& saved) {
    // The results are ignored: a failed restore changes neither the return value of the transfer
    // nor failure_.
    command_.WriteCmd(cmd::LutSelector, saved.selector, timeoutMs_, true);
    command_.WriteCmd(cmd::LutIndex, saved.index, timeoutMs_, true);
}

void LutTransfer::ReportEntry(const std::string& message, int entry) {
    if (host_.progress) {
        char counter[32];
        std::snprintf(counter, sizeof counter, " (%d / %d)", entry + 1, kLutEntries);
        host_.progress->SetProgressText(message + counter);
        // The factor is 1 / 4096, so entry 2048 shows 50 and the last entry, 4095, gives 99.98,
        // cut to 99. The text counts from 1 and does end at 4096 / 4096.
        const float percent = static_cast<float>(entry) * 0.00024414063f * 100.0f;
        host_.progress->SetProgressPos(static_cast<int>(percent));
    }
    // Events are handled between entries, after both exchanges of this one are done; a cancel is
    // noticed at the next test of the loop condition.
    if (host_.events) host_.events->PumpEvents();
}

int LutTransfer::ReadLutFromCamera(LutChannel channel, LutEditorModel& editor) {
    std::string message = "Now, reading camera lut data. ";
    Saved saved;
    if (!Begin(channel, saved, message)) return 0;
    editor.SetEditorMode(LutEditorMode::View);
    if (host_.progress) {
        host_.progress->ShowProgress(message);
        host_.progress->SetProgressPos(0);
    }
    LutTable& table = editor.table();
    int entry = 0;
    for (; entry < kLutEntries && !Cancelled(); ++entry) {
        // The index is written for every entry, so the position never relies on the camera
        // advancing it by itself.
        if (!Retry(cmd::LutIndex,
                   [&] { return command_.WriteCmd(cmd::LutIndex, entry, timeoutMs_, true); }))
            break;
        int32_t reported = 0;
        if (!Retry(cmd::LutValue,
                   [&] { return command_.ReadCmd(cmd::LutValue, reported, timeoutMs_, true); }))
            break;
        const std::optional<uint32_t> value = LutEntryValue(reported);
        if (!value) {
            // The raw value is kept for OutOfRangeText. This exit leaves stoppedAt_ empty, so the
            // registers are still put back below.
            outOfRange_ = LutEntryOutOfRange{channel, entry, static_cast<uint32_t>(reported)};
            break;
        }
        table[entry] = *value;
        editor.Repaint();  // an open window shows the curve growing as the entries arrive
        ReportEntry(message, entry);
        editor.Activate();
    }
    if (host_.progress) host_.progress->CloseProgress();
    editor.SetEditorMode(LutEditorMode::View);
    editor.Repaint();
    editor.DrawCurve();
    if (!StoppedAnswering()) RestoreRegisters(saved);
    Call(hooks_.enableBusyWindows);
    Call(hooks_.waitCursor, false);
    // Reported only after the windows and the cursor are back to normal. The entry counter equals
    // the number of entries stored, because the one that failed was not counted.
    if (StoppedAnswering())
        ReportStopped("The table holds the " + std::to_string(entry) + " entries read before.");
    // Only a full run brings the counter to 4096; a break or a cancel leaves it lower. The loop
    // tests the count first, so a cancel arriving during the last entry no longer turns the result
    // into 0.
    return entry == kLutEntries ? 1 : 0;
}

int LutTransfer::WriteLutToCamera(LutEditorModel& source, LutChannel channel) {
    std::string message = "Now, writing camera lut data. ";
    Saved saved;
    if (!Begin(channel, saved, message)) return 0;
    // Remembered because a write only borrows the editor and gives it back in its old mode,
    // whereas a read leaves it in View.
    const LutEditorMode previousMode = source.mode();
    source.SetEditorMode(LutEditorMode::View);
    if (host_.progress) {
        host_.progress->ShowProgress(message);
        host_.progress->SetProgressPos(0);
    }
    const LutTable& table = source.table();
    int entry = 0;
    for (; entry < kLutEntries && !Cancelled(); ++entry) {
        if (!Retry(cmd::LutIndex,
                   [&] { return command_.WriteCmd(cmd::LutIndex, entry, timeoutMs_, true); }))
            break;
        // Clamped before the cast, so a table value of 5000 goes out as 4095.
        const int32_t value = static_cast<int32_t>(ClampLutValue(table[entry]));
        if (!Retry(cmd::LutValue,
                   [&] { return command_.WriteCmd(cmd::LutValue, value, timeoutMs_, true); }))
            break;
        ReportEntry(message, entry);
    }
    source.SetEditorMode(previousMode);
    if (!StoppedAnswering()) RestoreRegisters(saved);
    Call(hooks_.enableBusyWindows);
    if (host_.progress) host_.progress->CloseProgress();
    Call(hooks_.waitCursor, false);
    if (StoppedAnswering())
        ReportStopped("The camera's table holds the " + std::to_string(entry) +
                      " entries written before and its old entries after them.");
    return entry == kLutEntries ? 1 : 0;
}

int LutTransfer::ReadAllLutTables(LutEditorSet& editors) {
    LutChannel channels[kLutChannels];
    const int count = LutChannelsOf(model_.family, channels);
    Call(hooks_.enableMainWindow, false);
    int ok = 1;
    for (int k = 0; k < count && ok; ++k) {
        // A cancel also returns 0, so cancelling during Red skips Green and Blue. The main window
        // is enabled again either way.
        ok = ReadLutFromCamera(channels[k], editors.editor(channels[k]));
    }
    Call(hooks_.enableMainWindow, true);
    return ok;
}

}  // namespace cam
