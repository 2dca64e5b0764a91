/*
 * Holds the menu as one constant table, in which the order of popups and items is the order of the
 * menu. An item with a sub-popup caption carries its own caption inside that sub-popup, as "All
 * Data" does under "&Save as"; a separator has ID 0 and null captions.
 */
#include "app/MenuTable.h"

namespace cam {

// The table is built on the first call and lives until the program ends, so the returned reference
// and the caption literals stay valid.
const std::vector<MenuPopup>& MainMenu() {
    static const std::vector<MenuPopup> menu = {
        {"File(&F)",
         false,
         {{kCmdOpenSettingFile, "&Open", nullptr},
          {kCmdSaveAllData, "All Data", "&Save as"},
          {kCmdSaveShippingData, "Shipping Data", "&Save as"},
          {kMenuSeparator, nullptr, nullptr},
          {kCmdExit, "E&xit", nullptr}}},
        {"Settings(&S)",
         false,
         {{kCmdReload, "&Reload", nullptr},
          {kMenuSeparator, nullptr, nullptr},
          {kCmdLoadSettings, "&Load settings", nullptr},
          {kCmdStoreSettings, "&Store settings", nullptr}}},
        {" ",
         true,
         {{kCmdEditUserId, "Edit Device User ID", nullptr},
          {kCmdEditSerialNumber, "Edit Device Serial Number", nullptr}}},
        {" LUT(&L)",
         false,
         {{kCmdOpenLutFile, "&Open LUT file", nullptr},
          {kCmdSaveLutFile, "&Save LUT file", nullptr},
          {kMenuSeparator, nullptr, nullptr},
          {kCmdLoadAllLut, "&Load all LUT table", nullptr}}},
        {"Help(&H)",
         false,
         {{kCmdAbout, "&About this application", nullptr},
          {kCmdCommunicationDialog, "&Open Communication Dialog", nullptr},
          {kMenuSeparator, nullptr, nullptr},
          {kCmdSaveSupportReport, "Save Support &Report...", nullptr}}},
    };
    return menu;
}

}  // namespace cam
