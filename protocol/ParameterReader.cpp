/*
 * Reads the camera's settings row by row into the binding table and reports which rows failed and
 * whether silence or the user ended the reading. ReadAllParameters only wraps ReadParameters in
 * the progress window. For each row Eligible decides whether it is read, the value or an unknown
 * mark goes into the table, and then silence, cancelling and the failure policy decide whether to
 * go on.
 */
#include "protocol/ParameterReader.h"

#include "comm/Host.h"
#include "protocol/CameraModel.h"
#include "protocol/Command.h"
#include "protocol/CommandTable.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"
#include "protocol/ModelConfig.h"
#include "protocol/SilenceWatch.h"

namespace cam {

namespace {

bool Eligible(const BindingRow& row, bool factoryMode, CameraFamily family, int ccmIndex) {
    if (row.factory && !factoryMode) return false;
    if (row.kind == BindingKind::NoReadBack) return false;
    return IsModelParam(row.cmdId, family, ccmIndex);
}

}  // namespace

ReadResult ReadAllParameters(Command& command, ControlBindingTable& bindings,
                             const CameraModel& model, bool factoryMode, const Host& host,
                             ReadFailurePolicy policy) {
    if (host.progress) host.progress->ShowProgress(kReadingSettingsText);
    const ReadResult result = ReadParameters(command, bindings, model, factoryMode, host, policy);
    if (host.progress) host.progress->CloseProgress();
    return result;
}

ReadResult ReadParameters(Command& command, ControlBindingTable& bindings, const CameraModel& model,
                          bool factoryMode, const Host& host, ReadFailurePolicy policy) {
    const int total =
        factoryMode ? bindings.CountReadableBindings() : bindings.CountReadableOrdinaryBindings();
    ReadResult result;
    SilenceWatch silence(command);
    int done = 0;
    for (int i = 0; i < bindings.size(); ++i) {
        const BindingRow& row = bindings.row(i);
        // The selector is taken per row: it is read before the coefficients it decides on, so
        // the coefficients of the selector just read are read, and saved, with it.
        const int ccmIndex = *bindings.GetDataValue(ctrl::CcmSelector);
        if (!Eligible(row, factoryMode, model.family, ccmIndex)) continue;
        int32_t value = 0;
        const bool read = command.ReadCmd(row.cmdId, value);
        if (read) {
            bindings.SetDataValue(row.ctrlId, value);
        } else {
            // An earlier value must not pass for one just read.
            bindings.MarkUnknown(row.ctrlId);
            result.failedRows.push_back(i);
        }
        // Counting in hundreds gives a percentage from integer division: with a total of 40, the
        // tenth row read makes 1000 / 40 = 25. Rows skipped above do not count.
        done += 100;
        if (host.progress) host.progress->SetProgressPos(total > 0 ? done / total : 0);
        // Events are pumped before the cancel request is looked at, so a click made during this
        // exchange can take effect before the next one.
        if (host.events) host.events->PumpEvents();
        // The watch hears of each read, good or bad, and its verdict ends the loop whatever the
        // policy is.
        result.stoppedAnswering = silence.Silent(read);
        result.cancelled = host.progress && host.progress->CancelRequested();
        if (result.stoppedAnswering || result.cancelled) break;
        if (!read && policy == ReadFailurePolicy::StopAtFirst) break;
    }
    return result;
}

std::string FeatureAndRegister(const CommandTable& table, const BindingRow& row) {
    return FeatureAndRegister(table, row.cmdId, row.caption);
}

std::string FeatureAndRegister(const CommandTable& table, CmdId cmdId, const std::string& caption) {
    return caption + " (" + table.GetCmdAddressText(cmdId) + ")";
}

}  // namespace cam
