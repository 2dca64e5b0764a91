#pragma once
// Moves LUT tables between the tool and the camera, entry by entry, through the selector (105),
// index (108) and value (109) registers. Each index and value exchange gets three attempts with
// a 5 ms pause after each failed one. The camera's selector and index are put back at the end,
// also after a failure or a cancel. A transfer that cannot select its table does not start.
//
// Thread: the host's main thread only; the host pumps its events after every entry.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lut/LutTable.h"
#include "protocol/Command.h"
#include "protocol/SilenceWatch.h"

namespace cam {

class CameraModel;
class Command;
class LutEditorModel;
class LutEditorSet;
struct Host;

// An entry the camera reported above 4095, where a read stopped. All bits set (-1) is no such
// entry: the camera's way of saying 4095.
struct LutEntryOutOfRange {
    LutChannel channel = LutChannel::Green;
    int entry = 0;       // its index, from 0
    uint32_t value = 0;  // what the camera reported, as the unsigned register holds it
};

// "LUT Red entry 100: the camera reported 5000, above 4095" (the one table of a monochrome
// camera is "LUT Monochrome").
std::string OutOfRangeText(const LutEntryOutOfRange& bad, CameraFamily family);

// What the window does around a transfer; every member is optional.
struct LutTransferHooks {
    std::function<void(bool on)> waitCursor;
    std::function<void()> disableBusyWindows;  // BusyWindowList DisableAll
    std::function<void()> enableBusyWindows;   // BusyWindowList EnableAll
    std::function<void(bool enabled)> enableMainWindow;
    // The camera stopped answering during a transfer (after the notice that says where).
    std::function<void()> cameraStopped;
};

class LutTransfer {
  public:
    static constexpr int kAttempts = 3;
    static constexpr int kRetryPauseMs = 5;

    LutTransfer(Command& command, const CameraModel& model, const Host& host);

    LutTransferHooks& hooks() { return hooks_; }
    // Timeout of every register exchange; 5000 ms unless a test shortens it.
    void SetTimeout(uint32_t ms) { timeoutMs_ = ms; }

    // Fills `channel`'s table of `editor` from the camera. 1 when all 4096 entries were read. An
    // entry the camera reports above 4095 ends the read there (see OutOfRange); the table holds
    // the entries before it.
    int ReadLutFromCamera(LutChannel channel, LutEditorModel& editor);
    // Writes `source`'s table into the camera's table of `channel`. 1 when all entries went out.
    int WriteLutToCamera(LutEditorModel& source, LutChannel channel);
    // Every table of the camera's family into the editors (Green alone on monochrome cameras,
    // else Red, Green, Blue); stops at the first failure.
    int ReadAllLutTables(LutEditorSet& editors);
    // Whether the last transfer ended because two exchanges in a row got no answer; it then
    // left the camera's selector and index as they were, since asking again would only wait.
    bool StoppedAnswering() const { return stoppedAt_.has_value(); }
    // The entry the last read stopped at because the camera reported it above 4095.
    const std::optional<LutEntryOutOfRange>& OutOfRange() const { return outOfRange_; }
    // The exchange that made the last transfer fail (after its attempts), if one did: the
    // exchanges that put the selector and index back come after it and do not replace it.
    const std::optional<ExchangeError>& Failure() const { return failure_; }

  private:
    struct Saved {
        int32_t selector = 0;
        int32_t index = 0;
    };
    // Steps shared by both directions: busy state, saving the registers, selecting the channel.
    bool Begin(LutChannel channel, Saved& saved, std::string& message);
    void RestoreRegisters(const Saved& saved);
    void ReportEntry(const std::string& message, int entry);
    bool Cancelled() const;
    // Up to three attempts of `exchange` on command `cmdId`, pausing after each failure; none
    // more once two exchanges in a row timed out.
    template <typename F>
    bool Retry(CmdId cmdId, F&& exchange);
    // Shows where the camera stopped answering and what the table holds.
    void ReportStopped(const std::string& kept);

    Command& command_;
    const CameraModel& model_;
    const Host& host_;
    LutTransferHooks hooks_;
    uint32_t timeoutMs_ = 5000;
    SilenceWatch silence_{command_};
    std::optional<CmdId> stoppedAt_;  // command whose exchanges timed out twice in a row
    std::optional<LutEntryOutOfRange> outOfRange_;
    std::optional<ExchangeError> failure_;
};

}  // namespace cam
