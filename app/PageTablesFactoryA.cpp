// Page "Factory A", shown only in factory mode. It has no group box: its buttons stack in the
// first column. "Store All" stays disabled. The three serial-format edits are never shown but stay
// bound, so they are read and written like every other bound control.

#include "app/PageRows.h"
#include "app/PageTable.h"
#include "protocol/ControlIds.h"

namespace cam {

using namespace pagerows;

PageDef FactoryAPage() {
    constexpr unsigned kHiddenOff = kHidden | kStartOff;
    return {
        117,
        "Factory A",
        true,
        {
            Button(ctrl::Terminal, "Terminal"),
            Button(ctrl::CameraReset, "Camera Reset"),
            Button(ctrl::StoreAll, "Store All", kStartOff),
            EditSpin(ctrl::DataSize, ctrl::DataSizeSpin, "Data Size", cmd::DataSize, 0, kHiddenOff),
            EditSpin(ctrl::Parity, ctrl::ParitySpin, "Parity", cmd::Parity, 0, kHiddenOff),
            EditSpin(ctrl::StopBits, ctrl::StopBitsSpin, "Stop Bits", cmd::StopBits, 0, kHiddenOff),
        }};
}

}  // namespace cam
