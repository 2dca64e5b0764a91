#pragma once
// The model-dependent shape of the pages as data: which controls each camera family enables,
// the family's items of five combo boxes, the spin ranges that follow the family or another
// control, and which registers the counter and on-demand read buttons fetch. The window applies
// them; nothing here touches a widget or the camera.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/PageTable.h"
#include "protocol/CameraFamily.h"

namespace cam {

// One line of the enabling table: the controls firstId..lastId (both included) and whether
// each family enables them.
struct EnableRange {
    int firstId;
    int lastId;
    bool mono8k;
    bool color8k;
    bool mono16k;
};

const std::vector<EnableRange>& ModelEnableTable();

// Whether `family` enables control `ctrlId`; none when the table does not name the control or the
// family is Unidentified (the control is left as it is).
std::optional<bool> EnabledFor(int ctrlId, CameraFamily family);

// The combo boxes whose items depend on the family: "Pixel Format", "Test Pattern",
// "LUT Selector", "Cl Configuration", "Device Tap Geometry".
const std::vector<int>& FamilyComboIds();

// The items combo `comboId` holds for `family`, in order. Mono16K offers "Mono12P" only below
// version 200. Empty for Unidentified (the lists stay as they are) and for any other combo.
std::vector<ComboItem> FamilyComboItems(int comboId, CameraFamily family, int32_t versionNumber);

struct SpinRange {
    int minValue;
    int maxValue;
};

// Spin ranges of "FFC Cal Area Start X" and "FFC Cal Area Width": 8192 pixels at most on the 8k
// families, 16384 on Mono16K. Unidentified gets the 8k ranges; the window applies none then.
SpinRange CalibrationStartRange(CameraFamily family);
SpinRange CalibrationWidthRange(CameraFamily family);

// "Width" and "Offset X" from the width limit register and the "Binning Horizontal" index:
// binning allows widths down to 32 instead of 64. The limits saturate at the 32-bit range, so
// an absurd width limit gives an absurd range rather than a wrapped one.
SpinRange WidthRange(int32_t widthLimit, int binningIndex);
SpinRange OffsetRange(int32_t widthLimit, int binningIndex);

// "Black Level": signed in mode "Normal" (index 0), 0..4095 in every other mode.
SpinRange BlackLevelRange(int blackLevelModeIndex);

// Whether "LUT Index" and "LUT Value" are editable: always on Color8K, elsewhere only for the
// first "LUT Selector" entry.
bool LutEditsEnabled(CameraFamily family, int lutSelectorIndex);

// Whether the nine colour matrix coefficients are editable: on Color8K when the "CCM Selector"
// is not at "Default" (index 0). The other families have no colour matrix; the answer is false
// for them and the caller leaves those controls alone.
bool CcmCoefficientsEnabled(CameraFamily family, int ccmSelectorIndex);

// One counter of "Counter Read": its command, the text that shows it, and the families that
// have it.
struct CounterRead {
    CmdId cmdId;
    int textId;
    bool mono8k, color8k, mono16k;
};

// The counters in the order they are read.
const std::vector<CounterRead>& CounterReads();

// Whether `counter` is read on `family`. A camera not identified gets the counters that every
// family has.
bool CounterReadFor(const CounterRead& counter, CameraFamily family);

// A "Read" button: the first command into the first text, then, when that read succeeded, the
// second into the second text (no secondCmd: none; secondOnlyMono8K: only on Mono8K).
struct OnDemandRead {
    int buttonId;
    CmdId firstCmd;
    int firstText;
    std::optional<CmdId> secondCmd;
    int secondText;
    bool secondOnlyMono8K;
};

const std::vector<OnDemandRead>& OnDemandReads();

// The row of button `buttonId`, nullptr when it is none of them.
const OnDemandRead* FindOnDemandRead(int buttonId);

// Whether `read`'s second command is read on `family` once the first read has succeeded.
bool SecondReadFor(const OnDemandRead& read, CameraFamily family);

}  // namespace cam
