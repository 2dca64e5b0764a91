// The device commands of the main window: "&About this application" from the Help menu, and the
// two edit commands of the factory popup, which arrive whether or not the popup is enabled. Each
// opens its window modally; the tests look at the window once it has read the camera and close
// it with Esc.

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <functional>

#include "app/DeviceCommands.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/SerialNumberDialog.h"
#include "dialogs/UserIdDialog.h"
#include "gui/AppFixture.h"
#include "protocol/ControlIds.h"
#include "support/WireLog.h"

namespace cam {
namespace {

using test::AppFixture;
using test::TriggerMenu;

// Upper bound on the wait for a window to load. Past it the poll rejects the modal window that is
// up, so a window of the wrong type or one that never loads fails the test instead of blocking it
// forever.
constexpr qint64 kGiveUpMs = 30000;
// Where the tests put and read the user ID in the simulated camera directly, without going through
// a window.
constexpr uint32_t kUserIdAddress = 0x00000184;

class DeviceCommandsTest : public testing::Test {
  protected:
    void SetUp() override { app_.ShowAndConnect(); }

    // Runs `command`; `inspect` sees the modal window it opens once that window has read the
    // camera, then Esc closes it. False when no such window came up.
    template <class Window>
    bool RunAndInspect(const std::function<void()>& command,
                       const std::function<void(Window&)>& inspect) {
        // Stays false unless the expected window loaded, so callers assert on the result before
        // they trust anything inspect was to fill in.
        bool seen = false;
        QElapsedTimer since;
        since.start();
        // The command blocks in the modal window's own event loop, so the inspection has to come
        // from a timer that loop serves. It is therefore set up and started before the command
        // runs.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* window = qobject_cast<Window*>(modal);
            // A modal window of another type makes the cast null and a window still reading is not
            // loaded; both leave the poll running until a later tick or the time limit.
            if (window && window->IsLoaded()) {
                // Stopped before inspect, which may process events itself; a further tick would
                // otherwise inspect the same window again.
                poll.stop();
                seen = true;
                inspect(*window);
                QTest::keyClick(window, Qt::Key_Escape);
            } else if (modal && since.elapsed() > kGiveUpMs) {
                poll.stop();
                static_cast<QDialog*>(modal)->reject();
            }
        });
        poll.start();
        command();
        return seen;
    }

    std::string UserIdOf() { return app_.camera().GetText(kUserIdAddress); }

    // Declaration order matters: services_ refers to objects owned by app_, and devices_ is built
    // from both, so app_ must be constructed first and destroyed last.
    AppFixture app_;
    ToolServices services_{
        *app_.session, *app_.settings, *app_.factory, app_.host, nullptr, {}, {}};
    // No test calls this by name. The commands reach it through the menu of the dialog it is built
    // on.
    DeviceCommands devices_{*app_.dialog, services_};
};

TEST_F(DeviceCommandsTest, HelpMenuOpensAboutWithTheCameraData) {
    QString model;
    QString address;
    const bool opened = RunAndInspect<AboutDialog>(
        [this] { app_.dialog->MenuAction(kCmdAbout)->trigger(); },
        [&](AboutDialog& about) {
            // Copied out while the window is up; the comparisons run after the command has
            // returned and the window is closed.
            model = FindChildById<QLineEdit>(&about, ctrl::AboutModelName)->text();
            address = about.webAddressLabel()->text();
            EXPECT_EQ(about.parentWidget(), app_.dialog.get());
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(model, "LQ-4100TZ-QLK");
    EXPECT_EQ(address, "https://www.example.com/") << "the neutral default";
    EXPECT_TRUE(app_.fake.messages.empty());
}

TEST_F(DeviceCommandsTest, AboutShowsTheStoredWebAddress) {
    // The temporary QSettings writes its change to the file when it is destroyed at the end of
    // this statement, before About opens. SetUp has connected by then, so an address picked up
    // only at start would not pass.
    QSettings(QString::fromStdString(app_.settings->FileName()), QSettings::IniFormat)
        .setValue(kMakerWebAddressName, "https://maker.example.org/cameras");
    QString address;
    ASSERT_TRUE(RunAndInspect<AboutDialog>(
        [this] { TriggerMenu(*app_.dialog, kCmdAbout); },
        [&](AboutDialog& about) { address = about.webAddressLabel()->text(); }));
    EXPECT_EQ(address, "https://maker.example.org/cameras");
}

TEST_F(DeviceCommandsTest, EveryOpeningReadsTheCameraAgain) {
    // Two openings in one session with different IDs: a value kept from the first opening would
    // show "first" again and fail the second round.
    for (const char* userId : {"first", "second"}) {
        app_.camera().SetText(kUserIdAddress, userId);
        QString shown;
        ASSERT_TRUE(RunAndInspect<AboutDialog>(
            [this] { TriggerMenu(*app_.dialog, kCmdAbout); },
            [&](AboutDialog& about) {
                shown = FindChildById<QLineEdit>(&about, ctrl::AboutUserId)->text();
            }));
        EXPECT_EQ(shown, userId);
    }
}

TEST_F(DeviceCommandsTest, UserIdCommandArrivesWhileThePopupIsDisabled) {
    ASSERT_FALSE(app_.dialog->factoryModeOn());
    EXPECT_FALSE(app_.dialog->FactoryPopup()->isEnabled());
    app_.camera().SetText(kUserIdAddress, "Line 3 left");
    QString shown;
    ASSERT_TRUE(RunAndInspect<UserIdDialog>(
        [this] { TriggerMenu(*app_.dialog, kCmdEditUserId); },
        [&](UserIdDialog& window) {
            auto* edit = FindChildById<QLineEdit>(&window, ctrl::UserIdEdit);
            // Taken before the edit is overwritten, so it holds what the window read from the
            // camera and not what the test types.
            shown = edit->text();
            edit->setText("Line 4");
            QTest::mouseClick(FindChildById<QPushButton>(&window, ctrl::UserIdSave),
                              Qt::LeftButton);
        }));
    EXPECT_EQ(shown, "Line 3 left");
    // Checked in the camera's own register, so a window that merely showed the new text would not
    // pass.
    EXPECT_EQ(UserIdOf(), "Line 4");
    EXPECT_EQ(app_.MessageTexts(),
              std::vector<std::string>{"Writing the User ID \"Line 4\" has been completed."});
}

TEST_F(DeviceCommandsTest, FactoryPopupFollowsFactoryMode) {
    EXPECT_FALSE(app_.dialog->FactoryPopup()->isEnabled());
    app_.dialog->ToggleFactoryMode();
    EXPECT_TRUE(app_.dialog->FactoryPopup()->isEnabled());
    // Looks for the very action objects MenuAction returns, so both edit commands must sit in this
    // popup and not just somewhere in the menu.
    for (int id : {kCmdEditUserId, kCmdEditSerialNumber})
        EXPECT_TRUE(app_.dialog->FactoryPopup()->actions().contains(app_.dialog->MenuAction(id)));
    app_.dialog->ToggleFactoryMode();
    EXPECT_FALSE(app_.dialog->FactoryPopup()->isEnabled());
}

struct ModeCase {
    uint32_t controlMode;
    bool saveShown;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SerialNumberCommand : public DeviceCommandsTest,
                            public testing::WithParamInterface<ModeCase> {};

TEST_P(SerialNumberCommand, SaveOnlyWhenControlModeIsOne) {
    // Set before the command, since the window is inspected as it stands after loading and the
    // mode is not changed while it is open.
    app_.factory->Set(GetParam().controlMode);
    bool hidden = false;
    QString first;
    ASSERT_TRUE(RunAndInspect<SerialNumberDialog>(
        [this] { TriggerMenu(*app_.dialog, kCmdEditSerialNumber); },
        [&](SerialNumberDialog& window) {
            // isHidden reports the button's own hidden state, whereas isVisible would also depend
            // on its parents being shown.
            hidden = FindChildById<QPushButton>(&window, ctrl::SerialNumberSave)->isHidden();
            first = FindChildById<QLineEdit>(&window, ctrl::SerialNumberChars[0])->text();
        }));
    EXPECT_EQ(!hidden, GetParam().saveShown);
    EXPECT_EQ(first, "S");
}

// Mode 2 separates "equal to one" from "not zero": a check for any non-zero mode would show the
// button there and fail.
INSTANTIATE_TEST_SUITE_P(Modes, SerialNumberCommand,
                         testing::Values(ModeCase{0, false}, ModeCase{1, true},
                                         // a hand-edited 2 opens the popup but is no factory mode
                                         ModeCase{2, false}));

}  // namespace
}  // namespace cam
