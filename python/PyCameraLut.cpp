// camtool.Camera: the LUT tables, moved entry by entry as camctl's lut-read and lut-write do.

#include "lut/LutEditorSet.h"
#include "lut/LutTransfer.h"
#include "protocol/CameraSession.h"
#include "python/PyCamera.h"
#include "python/PyCameraRun.h"
#include "python/PyErrors.h"

namespace cam::py {

namespace {

// The channels of the camera's family in transfer order; returns how many.
int Channels(CameraSession& session, LutChannel (&channels)[kLutChannels]) {
    return LutChannelsOf(session.model().family, channels);
}

// Runs before the camera is involved. Python callers had the range checked in TableOf already, but
// not the length: 4095 entries in the second table give "table 1 has 4095 entries, not 4096".
void CheckTable(const std::vector<uint32_t>& table, size_t index) {
    if (table.size() != kLutEntries)
        throw std::invalid_argument("table " + std::to_string(index) + " has " +
                                    std::to_string(table.size()) + " entries, not 4096");
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] > kLutMaxValue)
            throw std::invalid_argument("table " + std::to_string(index) + " entry " +
                                        std::to_string(i) + ": " + std::to_string(table[i]) +
                                        " is outside 0 to 4095");
}

}  // namespace

int Camera::LutTableCount() {
    return Run([&] {
        EnsureSupported();
        LutChannel channels[kLutChannels];
        return Channels(*session_, channels);
    });
}

std::vector<std::vector<uint32_t>> Camera::LutRead(pybind11::object progress) {
    return Run(std::move(progress), [&] {
        EnsureSupported();
        CameraSession& s = *session_;
        LutEditorSet editors;
        LutTransfer transfer(s.command(), s.model(), s.host());
        if (!transfer.ReadAllLutTables(editors)) {
            // A value outside the range is a bad reply and is reported with the LUT value
            // register. Otherwise an exchange failed, and the error kept by the transfer is
            // preferred to the last one of the command object.
            if (const auto& bad = transfer.OutOfRange())
                throw CameraFailure(OutOfRangeText(*bad, s.model().family) + " on " + port_,
                                    s.commands().GetCmdAddress(cmd::LutValue));
            ExchangeFailed("reading the LUT tables",
                           transfer.Failure().value_or(s.command().LastError()));
        }
        LutChannel channels[kLutChannels];
        std::vector<std::vector<uint32_t>> tables;
        // The condition does two jobs: Channels fills channels and returns the count, before the
        // body first reads channels[k]. A change to the loop must keep that call ahead of the
        // body.
        for (int k = 0; k < Channels(s, channels); ++k) {
            const LutTable& table = editors.table(channels[k]);
            tables.emplace_back(table.begin(), table.end());
        }
        return tables;
    });
}

void Camera::LutWrite(const std::vector<std::vector<uint32_t>>& tables, pybind11::object progress) {
    // Checks each table before the first write, so a fault in the last one does not leave the
    // camera with part of a set.
    for (size_t k = 0; k < tables.size(); ++k) CheckTable(tables[k], k);
    Run(std::move(progress), [&] {
        EnsureSupported();
        CameraSession& s = *session_;
        LutChannel channels[kLutChannels];
        const int count = Channels(s, channels);
        // The expected count depends on the family, so it is checked inside Run, where the session
        // is at hand, and still before the first write.
        if (static_cast<int>(tables.size()) != count)
            throw std::invalid_argument("a " + std::string(FamilyName(s.model().family)) +
                                        " camera takes " + std::to_string(count) +
                                        " table(s), not " + std::to_string(tables.size()));
        LutEditorSet editors;
        LutTransfer transfer(s.command(), s.model(), s.host());
        // Tables go out one after another; if table 1 fails, table 0 has already been written. The
        // copy fits because CheckTable made sure of 4096 entries.
        for (int k = 0; k < count; ++k) {
            std::copy(tables[k].begin(), tables[k].end(), editors.table(channels[k]).begin());
            if (!transfer.WriteLutToCamera(editors.editor(channels[k]), channels[k]))
                ExchangeFailed("writing LUT table " + std::to_string(k),
                               transfer.Failure().value_or(s.command().LastError()));
        }
        return true;
    });
}

}  // namespace cam::py
