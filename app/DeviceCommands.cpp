/*
 * Opens the dialogs behind three window commands. The constructor pairs each command ID with a
 * lambda on this object, and each handler builds its dialog on the stack and blocks in exec()
 * until it closes.
 */
#include "app/DeviceCommands.h"

#include <QString>

#include "app/MainDialog.h"
#include "app/MenuTable.h"
#include "config/FactoryMode.h"
#include "config/ToolSettings.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/SerialNumberDialog.h"
#include "dialogs/UserIdDialog.h"
#include "protocol/IdentityWrite.h"

namespace cam {

// The lambdas capture this, so the object must stay at its address while commands_ can still call
// them.
DeviceCommands::DeviceCommands(MainDialog& window, const ToolServices& services)
    : window_(window),
      session_(services.session),
      settings_(services.settings),
      factory_(services.factory),
      commands_(window, {{kCmdAbout, [this] { ShowAbout(); }},
                         {kCmdEditUserId, [this] { EditUserId(); }},
                         {kCmdEditSerialNumber, [this] { EditSerialNumber(); }}}) {}

void DeviceCommands::ShowAbout() {
    const std::string address = settings_.ReadText(kMakerWebAddressName, kDefaultMakerWebAddress);
    AboutDialog dialog(&window_, session_, QString::fromStdString(address));
    dialog.exec();
}

void DeviceCommands::EditUserId() {
    UserIdDialog dialog(&window_, session_);
    dialog.exec();
}

void DeviceCommands::EditSerialNumber() {
    // The factory value is read once per opening; a later change shows at the next opening.
    SerialNumberDialog dialog(&window_, session_, SerialNumberWritable(factory_.Value()));
    dialog.exec();
}

}  // namespace cam
