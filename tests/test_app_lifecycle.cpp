// The main window's life: the menu, start-up without a camera, the close confirmation, the
// camera reset, the flash-area commands, the busy list and the loop the tool runs the window in.

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "app/ToolApplication.h"
#include "app/WindowPlaces.h"
#include "dialogs/BusyWindowList.h"
#include "gui/AppFixture.h"
#include "protocol/ControlIds.h"
#include "support/ScriptedTransport.h"
#include "support/ToolAddress.h"

namespace cam::test {
namespace {

// Follows the main window from its menu and start-up to its closing, mostly against a simulated
// camera. All tests but the last build their own AppFixture, drive the window through menu
// commands, buttons, keys or timers, then compare registers, recorded messages and widget state.
// The answer or area the operator would choose has to be set in the fixture before the command
// that asks for it. Connecting and reloading return only when finished, so what shows meanwhile is
// observed from timers started beforehand. Captions turns a menu into a list of texts, with "-"
// for a separator, so that order and grouping are compared in one step.
QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (QAction* a : actions) captions << (a->isSeparator() ? "-" : a->text());
    return captions;
}

TEST(AppLifecycle, MenuHoldsEveryPopupAndItemInOrder) {
    AppFixture app;
    auto* bar = app.dialog->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Captions(bar->actions()),
              QStringList({"File(&F)", "Settings(&S)", " ", " LUT(&L)", "Help(&H)"}));
    // The popups are addressed by position from here on, which relies on the order just checked.
    const QList<QAction*> popups = bar->actions();
    EXPECT_EQ(Captions(popups[0]->menu()->actions()),
              QStringList({"&Open", "&Save as", "-", "E&xit"}));
    // The second entry of the File menu, "&Save as", is itself a popup, so its items are one level
    // further down.
    EXPECT_EQ(Captions(popups[0]->menu()->actions()[1]->menu()->actions()),
              QStringList({"All Data", "Shipping Data"}));
    EXPECT_EQ(Captions(popups[1]->menu()->actions()),
              QStringList({"&Reload", "-", "&Load settings", "&Store settings"}));
    EXPECT_EQ(Captions(popups[2]->menu()->actions()),
              QStringList({"Edit Device User ID", "Edit Device Serial Number"}));
    EXPECT_FALSE(popups[2]->menu()->isEnabled());  // only in factory mode
    EXPECT_EQ(Captions(popups[3]->menu()->actions()),
              QStringList({"&Open LUT file", "&Save LUT file", "-", "&Load all LUT table"}));
    EXPECT_EQ(Captions(popups[4]->menu()->actions()),
              QStringList({"&About this application", "&Open Communication Dialog", "-",
                           "Save Support &Report..."}));
}

TEST(AppLifecycle, NoCameraStillStartsWithTheTablesInitialValues) {
    AppFixture app("");
    app.ShowAndConnect();
    // The port's own open failure first, then the window's.
    const std::vector<std::string> texts = app.MessageTexts();
    ASSERT_EQ(texts.size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The rest
    // of the port's message is left open and is printed if the test fails.
    EXPECT_EQ(texts[0].rfind("Failed to initialize COM1 port!", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "Failed to initialize!");
    EXPECT_EQ(app.fake.messages[1].icon, MessageIcon::Exclamation);
    // Nothing was read: no field shows the table's initial value as if the camera held it.
    EXPECT_EQ(app.Text(ctrl::InternalLineRate), "");
    EXPECT_EQ(app.Text(ctrl::Width), "");
    EXPECT_EQ(app.Text(ctrl::Gamma), "");
    EXPECT_FALSE(app.Control(ctrl::Gamma)->isEnabled());
    EXPECT_FALSE(app.dialog->strip()->IsOnline());
    EXPECT_EQ(app.dialog->tabs()->count(), 4);
}

// While the identification waits out its time-outs the window shows that it works (the wait
// cursor and the text over its lower edge); both go as soon as the window serves events again.
TEST(AppLifecycle, SilentCameraShowsWorkThenOneNoticeAndEmptyFields) {
    AppFixture app;
    app.server->SetFault(sim::Fault::Silent);
    QString shownText;
    QTimer look;
    // ShowAndConnect does not return while the camera is being waited for, so the window can be
    // looked at only from a timer that fires inside that wait. The text is stored only when the
    // wait cursor and the label are present at the same moment, so one comparison afterwards
    // proves both.
    QObject::connect(&look, &QTimer::timeout, [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        const QLabel* text = app.pump.busy().TextLabel();
        if (cursor && cursor->shape() == Qt::WaitCursor && text) shownText = text->text();
    });
    look.start(20);
    app.ShowAndConnect();
    look.stop();
    EXPECT_EQ(shownText, "Waiting for the camera to answer...");
    // Waits twice the idle delay, so that the feedback has had time to go before its absence is
    // checked.
    QTest::qWait(2 * BusyFeedback::kIdleAfter.count());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(app.pump.busy().TextLabel(), nullptr);
    // Comparing the whole list also proves that there was exactly one notice, not one for each
    // register that got no answer.
    EXPECT_EQ(app.MessageTexts(),
              std::vector<std::string>{
                  "The camera stopped answering at Device Model Name (0x00000044)\nThe pages "
                  "show the values read until then; a feature whose value is not known is "
                  "empty. The settings are read again as soon as the camera answers."});
    EXPECT_EQ(app.Text(ctrl::InternalLineRate), "");
    EXPECT_FALSE(app.dialog->strip()->IsOnline());
    EXPECT_EQ(app.session->model().family, CameraFamily::Unidentified);
    EXPECT_TRUE(app.dialog->connection().awaitingAnswer());
}

struct CloseCase {
    const char* how;
    std::function<void(MainDialog&)> request;
};

class CloseRequest : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseRequest, AsksAndNoKeepsTheToolRunning) {
    AppFixture app;
    app.ShowAndConnect();
    // No comes first and Yes second on the same window. This shows that a refused request leaves
    // the window open and still able to ask again.
    app.fake.answer = MessageResult::No;
    GetParam().request(*app.dialog);
    ASSERT_EQ(app.fake.messages.size(), 1u);
    EXPECT_EQ(app.fake.messages[0].text, "Are you sure to terminate the Camera Control Tool ?");
    EXPECT_EQ(app.fake.messages[0].caption, "Confirm");
    EXPECT_EQ(app.fake.messages[0].icon, MessageIcon::Question);
    EXPECT_TRUE(app.dialog->isVisible());
    app.fake.answer = MessageResult::Yes;
    GetParam().request(*app.dialog);
    EXPECT_FALSE(app.dialog->isVisible());
    EXPECT_EQ(app.dialog->result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(EachWay, CloseRequest,
                         testing::Values(CloseCase{"close box", [](MainDialog& d) { d.close(); }},
                                         CloseCase{"Exit",
                                                   [](MainDialog& d) { TriggerMenu(d, kCmdExit); }},
                                         CloseCase{"Esc on the dialog",
                                                   [](MainDialog& d) {
                                                       // The key goes to the tab strip because Esc inside a
                                                       // page control is swallowed and would never reach
                                                       // the question.
                                                       d.tabs()->tabBar()->setFocus();
                                                       QTest::keyClick(d.tabs()->tabBar(),
                                                                       Qt::Key_Escape);
                                                   }}),
                         [](const auto& info) { return std::to_string(info.index); });

// --- Places of the windows between runs ----------------------------------------------------------

// A new main window over the same settings file, as the next run makes it.
void NewWindow(AppFixture& app) {
    // The old window is destroyed before the new one is built, so two main windows never share the
    // session and the settings. Pointers to the old dialog are invalid after this call.
    app.dialog.reset();
    ToolServices services{
        *app.session, *app.settings, *app.factory, app.host, &app.progress, {}, {}};
    app.dialog = std::make_unique<MainDialog>(services);
}

QRect AvailableArea(const QWidget& window) {
    // The available area leaves out space the desktop reserves, such as a task bar, and belongs to
    // the screen the window is on now.
    return window.screen()->availableGeometry();
}

// Fault caught: the place and size forgotten between runs, or taken from the wrong window.
TEST(AppWindowPlaces, MainWindowOpensWhereAndAsLargeAsItWasLastRun) {
    AppFixture app;
    app.dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.dialog.get()));
    app.dialog->resize(610, 430);
    app.dialog->move(37, 41);
    QWidget neverShown;
    {
        // The block ends this WindowPlaces before NewWindow destroys the dialog that was handed to
        // it. The place must be saved by then, since the next WindowPlaces knows only what is in
        // the settings.
        WindowPlaces places(*app.settings);
        places.Keep(*app.dialog, kMainWindowPlace);
        places.Keep(neverShown, kTerminalWindowPlace);
        places.SaveAll();
    }
    // The position is read back instead of expecting 37, 41, because a window manager may put the
    // window somewhere else than asked.
    const QPoint at = app.dialog->pos();
    NewWindow(app);
    WindowPlaces places(*app.settings);
    EXPECT_FALSE(places.Restore(neverShown, kTerminalWindowPlace)) << "nothing to keep of it";
    ASSERT_TRUE(places.Restore(*app.dialog, kMainWindowPlace));
    app.dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.dialog.get()));
    EXPECT_EQ(app.dialog->pos(), at);
    EXPECT_EQ(app.dialog->size(), QSize(610, 430));
}

struct StoredPlace {
    const char* name;
    const char* text;  // "X Y WIDTH HEIGHT" as the settings file holds it
};

class MainWindowStoredPlace : public testing::TestWithParam<StoredPlace> {};

// Fault caught: a window saved on a larger screen, at another scale or on a screen that is gone
// put back out of reach, with its close button off the screen.
TEST_P(MainWindowStoredPlace, ComesBackOnTheScreen) {
    AppFixture app;
    app.settings->WriteText("Main Window Geometry", GetParam().text);
    WindowPlaces places(*app.settings);
    ASSERT_TRUE(places.Restore(*app.dialog, kMainWindowPlace));
    app.dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.dialog.get()));
    // frameGeometry includes the title bar and borders, so the whole window with its frame has to
    // fit, not just its contents.
    EXPECT_TRUE(AvailableArea(*app.dialog).contains(app.dialog->frameGeometry()))
        << app.dialog->frameGeometry().x() << "," << app.dialog->frameGeometry().y() << " "
        << app.dialog->frameGeometry().width() << "x" << app.dialog->frameGeometry().height();
}

// On a 1920 x 1080 screen, for example, "100 80 2400 1500" would reach to x = 2500 and y = 1580,
// so moving is not enough and the window has to shrink. "2600 300 500 400" is small enough and
// only has to move. The names hold no spaces, so they can serve as test names.
INSTANTIATE_TEST_SUITE_P(Places, MainWindowStoredPlace,
                         testing::Values(StoredPlace{"FromALargerScreen", "100 80 2400 1500"},
                                         StoredPlace{"OnAScreenThatIsGone", "2600 300 500 400"},
                                         StoredPlace{"AboveAndLeftOfTheScreen",
                                                     "-900 -700 500 400"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppWindowPlaces, UnreadablePlaceIsIgnored) {
    AppFixture app;
    // The texts have too few numbers, no numbers at all, or four numbers with a width of 0.
    // Restore must refuse each one and return false.
    for (const char* text : {"", "10 20 300", "a b c d", "10 20 0 400"}) {
        app.settings->WriteText("Main Window Geometry", text);
        WindowPlaces places(*app.settings);
        EXPECT_FALSE(places.Restore(*app.dialog, kMainWindowPlace)) << text;
    }
}

TEST(AppLifecycle, EnterOnTheDialogNeverClosesIt) {
    AppFixture app;
    app.ShowAndConnect();
    app.dialog->tabs()->tabBar()->setFocus();
    QTest::keyClick(app.dialog->tabs()->tabBar(), Qt::Key_Return);
    EXPECT_TRUE(app.dialog->isVisible());
    // No question may appear either: Enter must not even count as a request to close.
    EXPECT_TRUE(app.fake.messages.empty());
}

TEST(AppLifecycle, ResetWritesAndClosesWithoutTheSecondQuestion) {
    AppFixture app;
    app.ShowAndConnect();
    const int writes = app.camera().WriteCount();
    app.fake.answer = MessageResult::No;
    app.Control<QPushButton>(ctrl::DeviceReset)->click();
    EXPECT_EQ(app.camera().WriteCount(), writes);
    EXPECT_TRUE(app.dialog->isVisible());
    app.fake.answer = MessageResult::Yes;
    app.Control<QPushButton>(ctrl::DeviceReset)->click();
    // One Yes is enough for both steps: the click causes exactly one register write and then the
    // window closes.
    EXPECT_EQ(app.camera().WriteCount(), writes + 1);
    EXPECT_FALSE(app.dialog->isVisible());
    // Two clicks give two messages, one each. A third would mean that closing after the reset had
    // asked its own question as well.
    ASSERT_EQ(app.fake.messages.size(), 2u);
    EXPECT_EQ(app.fake.messages[1].text,
              "Are you sure to terminate the Camera Control Tool and reset the camera ?");
}

TEST(AppLifecycle, StoreSettingsWritesTheAreaAndConfirms) {
    AppFixture app;
    app.ShowAndConnect();
    // The fixture answers the area dialog with this number and records in areaModes whether the
    // dialog was opened to store or to load.
    app.area = 2;
    TriggerMenu(*app.dialog, kCmdStoreSettings);
    EXPECT_EQ(app.areaModes, std::vector{FlashAreaDialog::Mode::Store});
    EXPECT_EQ(app.Register(cmd::FlashArea), 2);
    EXPECT_EQ(app.dialog->connection().currentArea(), 2);
    EXPECT_EQ(app.MessageTexts(),
              std::vector<std::string>{"Completed saving current setting data !"});
}

TEST(AppLifecycle, LoadSettingsLoadsTheAreaAndReadsTheCamera) {
    AppFixture app;
    app.ShowAndConnect();
    app.area = 3;
    app.camera().Set(test::ToolAddress(app.camera(), cmd::Gamma), 333);  // as if area 3 held it
    TriggerMenu(*app.dialog, kCmdLoadSettings);
    EXPECT_EQ(app.areaModes, std::vector{FlashAreaDialog::Mode::Load});
    EXPECT_EQ(app.Register(cmd::FlashArea), 3);
    // Unlike storing, a successful load shows no confirmation.
    EXPECT_TRUE(app.fake.messages.empty());
    EXPECT_EQ(app.dialog->connection().currentArea(), 3);
}

TEST(AppLifecycle, CancelledAreaChoiceWritesNothing) {
    AppFixture app;
    app.ShowAndConnect();
    app.area = kAreaCancelled;
    // The count is taken after connecting, so only writes made by the command itself can change
    // it.
    const int writes = app.camera().WriteCount();
    TriggerMenu(*app.dialog, kCmdStoreSettings);
    EXPECT_EQ(app.camera().WriteCount(), writes);
    EXPECT_TRUE(app.fake.messages.empty());
}

TEST(AppLifecycle, ReloadReadsTheCameraAgain) {
    AppFixture app;
    app.ShowAndConnect();
    // Both registers are changed in the camera behind the window's back. The window can show 444
    // and area 2 only if the reload really asks the camera again.
    app.camera().Set(test::ToolAddress(app.camera(), cmd::Gamma), 444);
    app.camera().Set(test::ToolAddress(app.camera(), cmd::FlashArea), 2);
    TriggerMenu(*app.dialog, kCmdReload);
    EXPECT_EQ(app.Text(ctrl::Gamma), "444");
    EXPECT_EQ(app.dialog->connection().currentArea(), 2);
    EXPECT_TRUE(app.dialog->isEnabled());
}

TEST(AppLifecycle, ReloadKeepsTheWindowDisabledWhileTheProgressShows) {
    AppFixture app;
    app.ShowAndConnect();
    // During the progress window's closing pause timers still run: look at the window then.
    app.progress.SetClosePause(std::chrono::milliseconds(200));
    // The starting values are the opposite of what is expected, so the test fails if the timer
    // never fires during the reload.
    bool sawProgress = false, windowEnabled = true;
    // The timer must be set before the command, because TriggerMenu returns only after the
    // progress window has closed. At 50 ms it fires before the 200 ms pause can have ended.
    QTimer::singleShot(50, [&] {
        sawProgress = app.progress.IsShown();
        windowEnabled = app.dialog->isEnabled();
    });
    TriggerMenu(*app.dialog, kCmdReload);
    EXPECT_TRUE(sawProgress);
    EXPECT_FALSE(windowEnabled);
    EXPECT_EQ(app.progress.MessageText(), "Now, reading camera settings.");
    EXPECT_FALSE(app.progress.IsShown());
    EXPECT_TRUE(app.dialog->isEnabled());
}

TEST(AppLifecycle, ReceiverLogsWhatTheCameraSendsUnasked) {
    AppFixture app("");
    auto transport = std::make_unique<ScriptedTransport>();
    // Ownership moves to the session in the next statement. This reference stays usable because
    // the object itself does not move, but only as long as the session keeps that transport.
    ScriptedTransport& line = *transport;
    app.session->SetTransport(Transport::CameraLink2000, std::move(transport));
    ASSERT_TRUE(app.session->channel().Open(Transport::CameraLink2000, 9600, 0));
    line.Inject("boot done\r\n");
    // The receiver ticks every 25 ms on the window's event loop.
    QTRY_VERIFY_WITH_TIMEOUT(app.fake.messageList == std::vector<std::string>{"boot done"}, 2000);
    ASSERT_EQ(app.fake.terminal.size(), 1u);
    // The line end is removed in both places, while the "Rx: " prefix appears only in the
    // terminal.
    EXPECT_EQ(app.fake.terminal[0], "Rx: boot done");
}

// Windows of later versions: the command says so instead of doing nothing.
TEST(AppLifecycle, CommandsWithoutTheirWindowSaySo) {
    AppFixture app;
    TriggerMenu(*app.dialog, kCmdAbout);
    app.dialog->ShowTerminal();
    app.dialog->ShowLutEditors();
    EXPECT_EQ(app.MessageTexts(),
              (std::vector<std::string>{"This command is not available in this version.",
                                        "The terminal is not available in this version.",
                                        "The LUT editor is not available in this version."}));
    int handed = 0;
    // Once a handler is set, the command goes to it and the notice is no longer shown, so the
    // message count below stays at 3.
    app.dialog->SetCommandHandler(kCmdAbout, [&handed] { ++handed; });
    TriggerMenu(*app.dialog, kCmdAbout);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(app.fake.messages.size(), 3u);
}

TEST(AppLifecycle, WindowIsABusyWindowUntilDestroyed) {
    // The fixture is on the heap so that the window can be destroyed in the middle of the test.
    auto app = std::make_unique<AppFixture>();
    QWidget* window = app->dialog.get();
    EXPECT_TRUE(BusyWindows().Contains(window));
    app.reset();
    // The pointer is dangling by now. It may be compared with the list's entries but must not be
    // dereferenced.
    EXPECT_FALSE(BusyWindows().Contains(window));
}

// --- The main dialog's loop ---------------------------------------------------------------------

TEST(MainDialogLoop, LeavesTheEditorWindowsOpenToInput) {
    // A modal exec() of the main dialog would block every other top-level window.
    QDialog main;
    QDialog editor;
    editor.show();
    bool checked = false;
    // A timer of 0 ms runs as soon as the loop below handles events, so the checks see the window
    // while the loop is running. The lambda must call done, or RunUntilFinished would not return.
    QTimer::singleShot(0, &main, [&] {
        checked = true;
        EXPECT_TRUE(main.isVisible());
        // With no active modal widget, Qt blocks no other window, so the editor can still take
        // input.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        main.done(7);
    });
    // The code given to done comes back as the loop's result; 7 is neither Accepted (1) nor
    // Rejected (0), so it cannot be mistaken for an ordinary close.
    EXPECT_EQ(RunUntilFinished(main), 7);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(main.isVisible());
}

}  // namespace
}  // namespace cam::test
