// Page "Factory A", shown only in factory mode. It has no group box: its buttons stack in the
// first column. "Store All" stays disabled. The three serial-format edits are never shown but stay
// bound, so they are read and written like every other bound control.

#include "app/PageRows.h"
#include "app/PageTable.h"

namespace cam {

using namespace pagerows;

PageDef FactoryAPage() {
    constexpr unsigned kHiddenOff = kHidden | kStartOff;
    return {117,
            "Factory A",
            true,
            {
                Button(1010, "Terminal"),
                Button(1012, "Camera Reset"),
                Button(1021, "Store All", kStartOff),
                EditSpin(1793, 1794, "Data Size", 120, 0, kHiddenOff),
                EditSpin(1795, 1796, "Parity", 121, 0, kHiddenOff),
                EditSpin(1797, 1798, "Stop Bits", 122, 0, kHiddenOff),
            }};
}

}  // namespace cam
