#pragma once
// Menu 600 of the main dialog as data: popups in order, with their items and sub-popups.

#include <vector>

namespace cam {

enum MenuCommand : int {
    kCmdEditUserId = 30000,
    kCmdAbout = 30001,
    kCmdReload = 30002,
    kCmdStoreSettings = 30003,
    kCmdLoadSettings = 30004,
    kCmdEditSerialNumber = 30005,
    kCmdOpenLutFile = 30006,
    kCmdSaveLutFile = 30007,
    kCmdOpenSettingFile = 30008,
    kCmdLoadAllLut = 30009,
    kCmdCommunicationDialog = 30010,
    kCmdSaveAllData = 30011,
    kCmdSaveShippingData = 30012,
    kCmdSaveSupportReport = 30013,
    kCmdExit = 2,
    kMenuSeparator = 0,
};

struct MenuItem {
    int id;                // kMenuSeparator for a separator line
    const char* caption;   // the item's caption
    const char* subPopup;  // non-null: the item sits in this sub-popup of its popup
};

struct MenuPopup {
    const char* caption;
    bool factoryOnly;  // disabled unless factory mode is on
    std::vector<MenuItem> items;
};

const std::vector<MenuPopup>& MainMenu();

}  // namespace cam
