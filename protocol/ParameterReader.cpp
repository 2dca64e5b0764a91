#include "protocol/ParameterReader.h"

#include "comm/Host.h"
#include "protocol/CameraModel.h"
#include "protocol/Command.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"
#include "protocol/ModelConfig.h"

namespace cam {

namespace {

bool Eligible(const ControlBinding& row, bool factoryMode, CameraFamily family, int ccmIndex) {
    if (row.cmdId == -1) return false;
    if (row.factoryFlag == 2 && !factoryMode) return false;
    if (row.kind == BindingKind::NoReadBack) return false;
    return IsModelParam(row.cmdId, family, ccmIndex);
}

}  // namespace

bool ReadAllParameters(Command& command, ControlBindingTable& bindings, const CameraModel& model,
                       bool factoryMode, const Host& host) {
    const int total =
        factoryMode ? bindings.CountReadableBindings() : bindings.CountReadableOrdinaryBindings();
    const int ccmIndex = bindings.GetDataValue(ctrl::CcmSelector);
    if (host.progress) host.progress->ShowProgress("Now, reading camera settings.");
    int done = 0;
    bool cancelled = false;
    for (int i = 0; i < bindings.size() && !cancelled; ++i) {
        const ControlBinding& row = bindings.row(i);
        if (!Eligible(row, factoryMode, model.family, ccmIndex)) continue;
        int32_t value = 0;
        if (command.ReadCmd(row.cmdId, value)) bindings.SetDataValue(row.ctrlId, value);
        done += 100;
        if (host.progress) host.progress->SetProgressPos(total > 0 ? done / total : 0);
        if (host.events) host.events->PumpEvents();
        cancelled = host.progress && host.progress->CancelRequested();
    }
    if (host.progress) host.progress->CloseProgress();
    return !cancelled;
}

}  // namespace cam
