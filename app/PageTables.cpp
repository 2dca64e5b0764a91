#include "app/PageTable.h"

namespace cam {

// Built on first use and kept for the rest of the run; the pages never change shape, only the
// combo lists of the live widgets do.
const std::vector<PageDef>& FeaturePages() {
    static const std::vector<PageDef> pages = {UserAPage(), UserBPage(), UserCPage(), UserDPage(),
                                               FactoryAPage()};
    return pages;
}

}  // namespace cam
