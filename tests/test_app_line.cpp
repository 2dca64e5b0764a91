// The main window when the line misbehaves: a cancelled or abandoned reload, the camera's device
// going away during a reload or while idle, and coming back.

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "app/QtHost.h"
#include "dialogs/ControlIdProperty.h"
#include "gui/AppFixture.h"
#include "lut/LutTable.h"
#include "protocol/ControlIds.h"
#include "protocol/ParameterReader.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/ToolAddress.h"

namespace cam::test {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int kPacedBaud = 9600;  // a full read then takes seconds
constexpr const char* kCancelled = "Reading the camera settings was cancelled.";

// The camera behind a link in the fixture's folder, as /dev/serial/by-id names an adapter.
class AppLine : public testing::Test {
  protected:
    void SetUp() override {
        link_ = fs::path(app_.dir.path().toStdString()) / "usb-Camera_Adapter-if00-port0";
        Relink();
        app_.session->MapComPort(1, link_.string());
        app_.ShowAndConnect();
        ASSERT_TRUE(app_.dialog->strip()->IsOnline());
        app_.fake.messages.clear();
    }
    // Pulling the adapter out takes its by-id link away too. The terminal's number is free
    // again and may go to another device at once, so the link must not lead there.
    void Unplug() {
        app_.server->Stop();
        fs::remove(link_);
    }
    void Relink() {
        const fs::path fresh = link_.string() + ".new";
        fs::remove(fresh);
        fs::create_symlink(app_.server->SlavePath(), fresh);
        fs::rename(fresh, link_);
    }
    // Runs `action` from a timer `delayMs` into the reload, then reloads; returns the time the
    // reload took after the action.
    long long ReloadWith(int delayMs, std::function<void()> action) {
        SteadyClock::time_point acted{};
        QTimer::singleShot(delayMs, [&] {
            action();
            acted = SteadyClock::now();
        });
        TriggerMenu(*app_.dialog, kCmdReload);
        EXPECT_NE(acted, SteadyClock::time_point{}) << "the reload ended before the action";
        return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - acted)
            .count();
    }
    QPushButton* CancelButton() {
        return FindChildById<QPushButton>(app_.progress.Window(), ProgressDialog::kCancelId);
    }

    AppFixture app_;
    fs::path link_;
};

TEST_F(AppLine, CancelStopsTheReloadAndKeepsWhatWasRead) {
    int before = app_.camera().ReadCount();
    TriggerMenu(*app_.dialog, kCmdReload);
    const int fullReload = app_.camera().ReadCount() - before;
    app_.server->SetBaud(kPacedBaud);
    before = app_.camera().ReadCount();
    app_.camera().Set(test::ToolAddress(app_.camera(), cmd::ExposureTime),
                      4321);  // exposure, read early
    int readsAtCancel = 0;
    ReloadWith(400, [&] {
        ASSERT_NE(CancelButton(), nullptr) << "the progress window has a Cancel button";
        QTest::mouseClick(CancelButton(), Qt::LeftButton);
        readsAtCancel = app_.camera().ReadCount();
    });
    // The exchange in flight ends, and the pages are brought up to date from what was read.
    EXPECT_LT(app_.camera().ReadCount() - readsAtCancel, fullReload / 10) << fullReload;
    EXPECT_GT(readsAtCancel, before);
    EXPECT_EQ(CountStartingWith(app_.MessageTexts(), kCancelled), 1);
    EXPECT_FALSE(app_.progress.IsShown());
    EXPECT_TRUE(app_.dialog->isEnabled());
    EXPECT_TRUE(app_.dialog->strip()->IsOnline());
}

QAccessibleInterface* FindByRoleAndName(QAccessibleInterface* node, QAccessible::Role role,
                                        const QString& name) {
    if (!node) return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name) return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = FindByRoleAndName(node->child(i), role, name))
            return found;
    return nullptr;
}

// What a screen reader does during a reload against a camera that fell silent: it finds the
// progress window among the application's windows by its name, finds Cancel in it and presses it,
// all through the accessibility interface while the identification waits.
TEST_F(AppLine, AccessibilityAnswersDuringAReloadAgainstASilentCamera) {
    app_.server->SetFault(sim::Fault::Silent);
    QString pressedIn;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        QAccessibleInterface* tool = QAccessible::queryAccessibleInterface(qApp);
        QAccessibleInterface* window =
            FindByRoleAndName(tool, QAccessible::Dialog, kReadingSettingsText);
        QAccessibleInterface* cancel =
            FindByRoleAndName(window, QAccessible::Button, QStringLiteral("Cancel"));
        if (!cancel || !pressedIn.isEmpty()) return;
        cancel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        pressedIn = window->text(QAccessible::Name);
    });
    reader.start(20);
    TriggerMenu(*app_.dialog, kCmdReload);
    reader.stop();
    EXPECT_EQ(pressedIn, kReadingSettingsText);
    EXPECT_TRUE(app_.progress.CancelRequested());
    EXPECT_FALSE(app_.progress.IsShown());
    // The camera did stop answering: that is what the window says, and it waits for the camera.
    EXPECT_EQ(
        CountStartingWith(app_.MessageTexts(), "The camera stopped answering at Device Model Name"),
        1);
    EXPECT_TRUE(app_.dialog->connection().awaitingAnswer());
}

TEST_F(AppLine, ClosingDuringAReloadEndsItAtOnce) {
    app_.server->SetBaud(kPacedBaud);
    int readsAtClose = 0;
    ReloadWith(400, [&] {
        app_.dialog->close();  // the close box; the fake answers the question Yes
        readsAtClose = app_.camera().ReadCount();
    });
    EXPECT_LE(app_.camera().ReadCount(), readsAtClose + 1) << "nothing starts after the close";
    ASSERT_FALSE(app_.fake.messages.empty());
    EXPECT_EQ(app_.fake.messages[0].text, "Are you sure to terminate the Camera Control Tool ?");
    EXPECT_FALSE(app_.dialog->isVisible());
    EXPECT_FALSE(app_.progress.IsShown());
    EXPECT_TRUE(app_.pump.RunAbandoned());
}

TEST_F(AppLine, UnplugDuringAReloadEndsItAndReplugReconnects) {
    app_.server->SetBaud(kPacedBaud);
    const long long after = ReloadWith(400, [&] { Unplug(); });
    EXPECT_LT(after, 3000) << "every later register would otherwise wait out 5 s";
    EXPECT_FALSE(app_.dialog->strip()->IsOnline());
    EXPECT_EQ(CountStartingWith(app_.MessageTexts(), kLostLine), 1);
    EXPECT_TRUE(app_.dialog->isEnabled());

    // The device comes back behind the same link: the window opens, identifies and reads it.
    app_.server->SetBaud(0);
    ASSERT_TRUE(app_.server->Start());
    const int reads = app_.camera().ReadCount();
    Relink();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app_.dialog->strip()->IsOnline(); }, 3000));
    // Identified and read in full, not just opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app_.camera().ReadCount() > reads + 50; }, 3000));
    EXPECT_EQ(app_.session->model().family, CameraFamily::Color8K);
    EXPECT_EQ(CountStartingWith(app_.MessageTexts(), kLostLine), 1);
}

TEST_F(AppLine, UnplugWhileIdleTurnsTheStripRedWithOneMessage) {
    Unplug();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app_.dialog->strip()->IsOnline(); }, 1000));
    QTest::qWait(100);  // more receiver ticks
    EXPECT_EQ(CountStartingWith(app_.MessageTexts(), kLostLine), 1);
}

// With the window's own message sink: the lost-line notice does not wait for OK. While it is
// shown the window watches for the device, reconnects when it is back and takes the notice away.
TEST_F(AppLine, LostLineNoticeClosesByItselfWhenTheDeviceIsBack) {
    QtMessageSink sink;
    sink.SetParent(app_.dialog.get());
    int modalBoxes = 0;
    sink.SetBoxRunner([&modalBoxes](QMessageBox&) {
        ++modalBoxes;
        return static_cast<int>(QMessageBox::Ok);
    });
    app_.host.messages = &sink;
    auto noticeShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w))
                if (box->isVisible() && box->text().startsWith(kLostLine)) return true;
        return false;
    };
    Unplug();
    EXPECT_TRUE(QTest::qWaitFor(noticeShown, 2000));
    EXPECT_EQ(modalBoxes, 0);
    ASSERT_TRUE(app_.server->Start());
    Relink();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app_.dialog->strip()->IsOnline(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !noticeShown(); }, 1000));
    EXPECT_EQ(modalBoxes, 0);
    app_.host.messages = &app_.fake;
}

constexpr const char* kStopped = "The camera stopped answering at ";
constexpr const char* kNotRead = "not read: no answer from the camera";

// A camera that falls silent during a reload stops it after two time-outs with one notice; the
// window keeps what was read, shows the feature it stopped at as unknown, and reads everything
// again by itself once the camera answers.
TEST_F(AppLine, SilentCameraStopsTheReloadAndIsReadAgainWhenItAnswers) {
    app_.server->SetBaud(kPacedBaud);
    ReloadWith(400, [&] { app_.server->SetFault(sim::Fault::Silent); });
    ASSERT_EQ(CountStartingWith(app_.MessageTexts(), kStopped), 1);
    EXPECT_FALSE(app_.dialog->strip()->IsOnline());
    EXPECT_TRUE(app_.dialog->connection().awaitingAnswer());
    EXPECT_TRUE(app_.dialog->isEnabled());
    // The notice names the feature the reload stopped at; the rows after it keep their values.
    const std::string notice = app_.MessageTexts().back();
    const size_t open = notice.find(" (");
    ASSERT_NE(open, std::string::npos) << notice;
    const std::string caption = notice.substr(strlen(kStopped), open - strlen(kStopped));
    const ControlBindingTable& b = app_.session->bindings();
    const std::optional<int> stoppedAt = b.FindByCaption(caption);
    ASSERT_TRUE(stoppedAt) << notice;
    const BindingRow& row = b.row(*stoppedAt);
    EXPECT_FALSE(b.IsKnownAt(*stoppedAt));
    EXPECT_EQ(notice, std::string(kStopped) + FeatureAndRegister(app_.session->commands(), row) +
                          "\nThe pages show the values read until then; a feature whose value "
                          "is not known is empty. The settings are read again as soon as the "
                          "camera answers.");
    QWidget* control = app_.dialog->controls().Find(row.ctrlId);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(control->toolTip(), kNotRead);
    EXPECT_EQ(app_.Text(ctrl::ExposureTime), "4000") << "not asked again: keeps its value";

    app_.server->SetBaud(0);
    app_.server->SetFault(sim::Fault::None);
    EXPECT_TRUE(QTest::qWaitFor([&] { return control->isEnabled(); },
                                CameraConnection::kCameraProbeMs + 3000));
    EXPECT_TRUE(app_.dialog->strip()->IsOnline());
    EXPECT_EQ(control->toolTip(), "");
    EXPECT_TRUE(b.IsKnownAt(*stoppedAt));
    EXPECT_FALSE(app_.dialog->connection().awaitingAnswer());
    EXPECT_EQ(CountStartingWith(app_.MessageTexts(), kStopped), 1);
}

// Started against a camera that does not answer, no field shows a template value as if read;
// the camera is read once it answers.
TEST(AppLineStart, SilentCameraAtStartShowsEveryFieldUnknown) {
    AppFixture app("mono8k");
    app.server->SetFault(sim::Fault::Silent);
    app.ShowAndConnect();
    auto* width = app.Control<QLineEdit>(ctrl::Width);
    auto* format = app.Control<QComboBox>(ctrl::PixelFormat);
    EXPECT_EQ(width->text(), "");
    EXPECT_FALSE(width->isEnabled());
    EXPECT_EQ(width->toolTip(), kNotRead);
    EXPECT_EQ(format->currentIndex(), -1);
    EXPECT_FALSE(format->isEnabled());

    app.server->SetFault(sim::Fault::None);
    EXPECT_TRUE(QTest::qWaitFor([&] { return width->isEnabled(); },
                                CameraConnection::kCameraProbeMs + 3000));
    EXPECT_EQ(width->text(), "8192");
    EXPECT_NE(format->currentIndex(), -1);
    EXPECT_EQ(app.session->model().family, CameraFamily::Mono8K);
}

TEST(AppLineStart, ReloadOpensAPortThatFailedAtStartUp) {
    AppFixture app("");
    app.ShowAndConnect();
    ASSERT_FALSE(app.dialog->strip()->IsOnline());
    app.StartCamera("mono8k");  // the adapter is plugged in later
    TriggerMenu(*app.dialog, kCmdReload);
    EXPECT_TRUE(app.dialog->strip()->IsOnline());
    EXPECT_EQ(app.session->model().family, CameraFamily::Mono8K);
}

// Message boxes that run the event loop for a while, as a real modal box does until the operator
// presses OK: the window's timers, the receiver tick among them, go on meanwhile.
class ModalMessages : public IMessageSink {
  public:
    MessageResult Show(const std::string& text, const std::string&, MessageIcon, bool) override {
        texts.push_back(text);
        if (whileShown) whileShown();
        QTest::qWait(300);
        return MessageResult::Ok;
    }
    std::vector<std::string> texts;
    std::function<void()> whileShown;  // runs as each box comes up
};

bool ReadsFromTheLine(const std::vector<std::string>& log) {
    return std::any_of(log.begin(), log.end(),
                       [](const std::string& line) { return line.starts_with("Rx: "); });
}

// The window is refused a port another program holds. That program reads nothing while the
// window's boxes are up, so every byte the camera sends meanwhile waits in the terminal for
// whoever reads it: the holder gets all of it and the window none.
TEST(AppLineStart, RefusedPortIsNeverRead) {
    AppFixture app("color8k");
    const std::string terminal = app.server->SlavePath();
    SerialPort holder([&terminal](int) { return terminal; });
    ASSERT_TRUE(holder.OpenPort(0, 9600));
    ModalMessages modal;
    modal.whileShown = [&holder] { EXPECT_TRUE(holder.Write("rd 0x01001010\r\n", 15)); };
    app.host.messages = &modal;
    app.ShowAndConnect();
    ASSERT_FALSE(modal.texts.empty());
    std::string replies;
    char buffer[256];
    for (int n; (n = holder.Read(buffer, sizeof buffer, 200)) > 0;) replies.append(buffer, n);
    std::string expected;
    for (size_t i = 0; i < modal.texts.size(); ++i) expected += "0x01001010=4000\r\nOK>\r\n";
    EXPECT_EQ(replies, expected);
    EXPECT_FALSE(ReadsFromTheLine(app.fake.terminal)) << "the window read the holder's bytes";
}

// Started while camctl holds the port, the window says the port is in use and leaves the line to
// camctl: it reads none of camctl's bytes, neither while its message boxes are up nor after.
TEST(AppLineStart, PortHeldByCamctlIsLeftAlone) {
    AppFixture app("mono8k");
    app.server->SetBaud(921600);  // camctl's table read takes a few seconds
    ModalMessages modal;
    app.host.messages = &modal;
    const std::string table = app.dir.filePath("camctl.csv").toStdString();
    const int before = app.camera().ReadCount();
    ChildProcess camctl(CAMTEST_CAMCTL, {"--port", app.server->SlavePath(), "lut-read", table});
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.camera().ReadCount() > before + 20; }, 10000))
        << "camctl did not start reading";
    app.ShowAndConnect();
    const int afterWindow = app.camera().ReadCount();
    const ProcessResult run = camctl.Wait();
    EXPECT_GT(app.camera().ReadCount(), afterWindow) << "camctl ended before the window tried";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CountLines(ReadBytes(table)), 1 + kLutEntries);
    ASSERT_FALSE(modal.texts.empty());
    EXPECT_NE(modal.texts[0].find("the port is in use by another program"), std::string::npos)
        << modal.texts[0];
    EXPECT_FALSE(ReadsFromTheLine(app.fake.terminal)) << "the window read camctl's bytes";
    EXPECT_FALSE(app.dialog->strip()->IsOnline());
}

}  // namespace
}  // namespace cam::test
