#pragma once
// The whole main window on a simulated camera behind a real pseudo-terminal, with a settings
// file in a temporary folder, a recording message sink (a real message box would block
// offscreen) and the real progress window without its closing pause.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainDialog.h"
#include "app/MenuTable.h"
#include "app/QtHost.h"
#include "app/UpDownControl.h"
#include "config/FactoryMode.h"
#include "config/ToolSettings.h"
#include "dialogs/GuiEventPump.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/StatusStrip.h"
#include "gui/QtPrinters.h"
#include "protocol/CameraSession.h"
#include "sim/SimServer.h"
#include "support/FakeHost.h"
#include "support/ToolAddress.h"

namespace cam::test {

// The start of the message the window shows, once, when the line to the camera is lost.
inline constexpr const char* kLostLine = "Lost the line to the camera: COM1 (";

// How many of `texts` start with `prefix`.
inline int CountStartingWith(const std::vector<std::string>& texts, std::string_view prefix) {
    int n = 0;
    for (const std::string& t : texts) n += t.starts_with(prefix);
    return n;
}

// Chooses the main window's menu item of `commandId`, as a click on it does.
inline void TriggerMenu(MainDialog& dialog, int commandId) {
    QAction* action = dialog.MenuAction(commandId);
    ASSERT_NE(action, nullptr) << "no menu item " << commandId;
    action->trigger();
}

inline sim::SimConfig SimConfigFrom(const std::string& camera) {
    sim::SimConfig config;
    if (!sim::ParseSimConfig(camera, config)) ADD_FAILURE() << "bad simulated camera " << camera;
    return config;
}

// Messages and logs to the recording sink, progress and event pumping to the real windows.
inline void WireTestHost(Host& host, FakeHost& fake, ProgressDialog& progress, GuiEventPump& pump) {
    progress.SetClosePause(std::chrono::milliseconds(0));
    host.messages = &fake;
    host.log = &fake;
    host.progress = &progress;
    host.events = &pump;
}

class AppFixture {
  public:
    // `camera` as for --simulate; empty: no camera (COM1 leads nowhere).
    explicit AppFixture(const std::string& camera = "color8k") {
        settings = std::make_unique<ToolSettings>(dir.filePath("settings.ini").toStdString());
        factory = std::make_unique<FactoryMode>(*settings);
        WireTestHost(host, fake, progress, pump);
        session = std::make_unique<CameraSession>(host, settings.get());
        session->command().SetWaitPump(&pump);
        session->channel().SetMode(Transport::ComPort);
        session->channel().SetPortIndex(Transport::ComPort, 0);
        if (camera.empty())
            session->MapComPort(1, dir.filePath("no-such-port").toStdString());
        else
            StartCamera(camera);
        ToolServices services{*session, *settings, *factory, host, &progress, {}, {}};
        services.chooseFlashArea = [this](QWidget*, FlashAreaDialog::Mode mode) {
            areaModes.push_back(mode);
            return area;
        };
        services.abandonRun = [this] { pump.Abandon(); };
        dialog = std::make_unique<MainDialog>(services);
        pump.SetMainWindow(dialog.get());
    }

    ~AppFixture() {
        dialog.reset();
        session.reset();  // closes the port before the camera goes away
        if (server) server->Stop();
    }

    // A new simulated camera on a new pseudo-terminal; COM1 leads to it from now on.
    void StartCamera(const std::string& camera) {
        if (server) server->Stop();
        server = std::make_unique<sim::SimServer>(SimConfigFrom(camera));
        if (!server->Start()) ADD_FAILURE() << "no pseudo-terminal for the simulated camera";
        session->MapComPort(1, server->SlavePath());
    }

    // Shows the window, waits until it is active (focus tests need that) and connects.
    void ShowAndConnect() {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        dialog->connection().Connect();
        Reactivate();
    }

    // The progress window takes the activation while the camera is read; the dialog gets it
    // back asynchronously.
    void Reactivate() {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <class T = QWidget>
    T* Control(int id) {
        T* control = dialog->controls().As<T>(id);
        if (!control) ADD_FAILURE() << "no control " << id;
        return control;
    }
    QString Text(int id) {
        if (auto* edit = dialog->controls().As<QLineEdit>(id)) return edit->text();
        if (auto* label = dialog->controls().As<QLabel>(id)) return label->text();
        return {};
    }
    QStringList Items(int comboId) {
        QStringList items;
        if (auto* combo = Control<QComboBox>(comboId))
            for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
    // The camera's register of `cmdId`.
    int32_t Register(CmdId cmdId) { return camera().Get(test::ToolAddress(camera(), cmdId)); }
    sim::SimCamera& camera() { return server->camera(); }

    // Puts the focus into `edit`, replaces its text and leaves it with Tab.
    void TypeAndLeave(int editId, const QString& text) {
        auto* edit = Control<QLineEdit>(editId);
        ShowPageOf(edit);
        edit->setFocus();
        EXPECT_TRUE(edit->hasFocus()) << "focus did not reach " << editId;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        edit->clearFocus();
    }
    // Selects the tab that holds `control`.
    void ShowPageOf(QWidget* control) {
        for (int i = 0; i < dialog->tabs()->count(); ++i)
            if (dialog->tabs()->widget(i)->isAncestorOf(control))
                dialog->tabs()->setCurrentIndex(i);
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const RecordedMessage& m : fake.messages) texts.push_back(m.text);
        return texts;
    }

    QTemporaryDir dir;
    std::unique_ptr<ToolSettings> settings;
    std::unique_ptr<FactoryMode> factory;
    FakeHost fake;
    ProgressDialog progress;
    GuiEventPump pump{progress};
    Host host;
    std::unique_ptr<sim::SimServer> server;
    std::unique_ptr<CameraSession> session;
    std::unique_ptr<MainDialog> dialog;
    int area = 1;  // the flash area the chooser answers
    std::vector<FlashAreaDialog::Mode> areaModes;
};

}  // namespace cam::test
