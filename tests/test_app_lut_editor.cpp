// The "LUT Setting" windows beside the main window on a simulated camera: created hidden and
// cascaded, shown by "Open LUT Table" for the camera's family, reading and writing their own
// channel with the progress window over them, the modes around transfers and LUT files, and
// the windows shown after a LUT file or "&Load all LUT table".

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include "app/FileCommands.h"
#include "app/LutEditorWindows.h"
#include "app/QtHost.h"
#include "dialogs/BusyWindowList.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/LutPlot.h"
#include "files/LutFile.h"
#include "gui/AppFixture.h"
#include "gui/FakeChooser.h"
#include "lut/LutEditorSet.h"

namespace cam {
namespace {

using test::TriggerMenu;

int Pattern(int selector, int i) {
    return (i * 7 + selector * 1000) % kLutEntries;
}

// At every paint of a plot, how many entries of the table already hold the camera's values.
class PaintProbe : public QObject {
  public:
    PaintProbe(const LutTable& table, int selector) : table_(table), selector_(selector) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            int filled = 0;
            for (int i = 0; i < kLutEntries; ++i)
                filled += table_[i] == static_cast<uint32_t>(Pattern(selector_, i));
            filledAtPaint.push_back(filled);
        }
        return false;
    }
    std::vector<int> filledAtPaint;

  private:
    const LutTable& table_;
    int selector_;
};

// The main window on a simulated camera with the file commands and the LUT editor windows
// wired as in the tool.
class LutEditorApp : public testing::TestWithParam<const char*> {
  protected:
    LutEditorApp() : app_(GetParam()) {}

    void SetUp() override {
        ToolServices services{
            *app_.session, *app_.settings, *app_.factory, app_.host, &app_.progress, {}, {}};
        files_ = std::make_unique<FileCommands>(*app_.dialog, services, chooser_, luts_);
        editors_ = std::make_unique<LutEditorWindows>(*app_.dialog, services, luts_,
                                                      files_->lutTransfer());
        files_->SetLutTablesLoaded([this] { editors_->ShowForCamera(); });
        app_.ShowAndConnect();
    }
    void TearDown() override {
        editors_.reset();
        files_.reset();
    }

    LutEditorDialog& Window(LutChannel channel) { return editors_->window(channel); }
    QString ModeText(LutChannel channel) {
        return FindChildById<QLabel>(&Window(channel), ctrl::LutModeText)->text();
    }
    void Click(LutChannel channel, int id) {
        auto* button = FindChildById<QPushButton>(&Window(channel), id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    std::vector<LutChannel> VisibleWindows() {
        std::vector<LutChannel> shown;
        for (LutChannel c : {LutChannel::Red, LutChannel::Green, LutChannel::Blue})
            if (Window(c).isVisible()) shown.push_back(c);
        return shown;
    }
    void FillCameraLuts() {
        for (int sel = 0; sel < 3; ++sel)
            for (int i = 0; i < kLutEntries; ++i)
                app_.camera().SetLutEntry(sel, i, Pattern(sel, i));
    }
    // Runs `check` once inside the next transfer, at its first event pump.
    void DuringTransfer(std::function<void()> check) {
        QTimer::singleShot(0, app_.dialog.get(), std::move(check));
    }

    test::AppFixture app_;
    LutEditorSet luts_;
    test::FakeChooser chooser_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<LutEditorWindows> editors_;
};

// --- Creation and showing ---------------------------------------------------------------------

using LutEditorOnColour = LutEditorApp;
INSTANTIATE_TEST_SUITE_P(Camera, LutEditorOnColour, testing::Values("color8k"));

TEST_P(LutEditorOnColour, WindowsAreCreatedHiddenCascadedAndDestroyedWithTheDialog) {
    std::vector<QWidget*> windows;
    for (LutChannel c : {LutChannel::Red, LutChannel::Green, LutChannel::Blue}) {
        LutEditorDialog& w = Window(c);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.isWindow());
        EXPECT_EQ(w.parentWidget(), nullptr);
        EXPECT_TRUE(BusyWindows().Contains(&w));
        windows.push_back(&w);
    }
    EXPECT_EQ(windows[1]->pos() - windows[0]->pos(), QPoint(50, 50));
    EXPECT_EQ(windows[2]->pos() - windows[1]->pos(), QPoint(50, 50));
    editors_.reset();
    for (QWidget* w : windows) EXPECT_FALSE(BusyWindows().Contains(w));
}

struct ShowCase {
    const char* camera;
    std::vector<LutChannel> shown;
    const char* greenTitle;
};

class OpenLutTable : public testing::TestWithParam<ShowCase> {};

TEST_P(OpenLutTable, ShowsTheWindowsOfTheFamily) {
    test::AppFixture app(GetParam().camera);
    LutEditorSet luts;
    test::FakeChooser chooser;
    ToolServices services{
        *app.session, *app.settings, *app.factory, app.host, &app.progress, {}, {}};
    FileCommands files(*app.dialog, services, chooser, luts);
    LutEditorWindows editors(*app.dialog, services, luts, files.lutTransfer());
    app.ShowAndConnect();

    auto* button = app.Control<QPushButton>(ctrl::OpenLutTable);
    ASSERT_NE(button, nullptr);
    app.ShowPageOf(button);
    QTest::mouseClick(button, Qt::LeftButton);
    std::vector<LutChannel> shown;
    for (LutChannel c : {LutChannel::Red, LutChannel::Green, LutChannel::Blue})
        if (editors.window(c).isVisible()) shown.push_back(c);
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(editors.window(LutChannel::Green).windowTitle(), GetParam().greenTitle);
    if (shown.size() == 3) {
        EXPECT_EQ(editors.window(LutChannel::Red).windowTitle(), "LUT Setting for Red");
        EXPECT_EQ(editors.window(LutChannel::Blue).windowTitle(), "LUT Setting for Blue");
    }
    EXPECT_TRUE(app.MessageTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Families, OpenLutTable,
    testing::Values(ShowCase{"color8k",
                             {LutChannel::Red, LutChannel::Green, LutChannel::Blue},
                             "LUT Setting for Green"},
                    ShowCase{"mono8k", {LutChannel::Green}, "LUT Setting for Monochrome"},
                    ShowCase{"mono16k", {LutChannel::Green}, "LUT Setting for Monochrome"}),
    [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.camera); });

// --- Read and write through a window -----------------------------------------------------------

TEST_P(LutEditorOnColour, ReadLeavesViewModeAndTheCurveGrowsWhileEntriesArrive) {
    FillCameraLuts();
    editors_->ShowForCamera();
    LutEditorDialog& red = Window(LutChannel::Red);
    ASSERT_EQ(ModeText(LutChannel::Red), "Edit Mode");
    PaintProbe probe(luts_.table(LutChannel::Red), LutSelectorValue(LutChannel::Red));
    red.plot()->installEventFilter(&probe);
    bool checked = false;
    DuringTransfer([&] {
        checked = true;
        EXPECT_EQ(ModeText(LutChannel::Red), "View Mode");
        EXPECT_FALSE(red.isEnabled());
        ASSERT_NE(app_.progress.Window(), nullptr);
        // The progress window stands over the editor, not over the main window.
        EXPECT_EQ(app_.progress.Window()->windowHandle()->transientParent(), red.windowHandle());
    });
    Click(LutChannel::Red, ctrl::LutReadTable);
    red.plot()->removeEventFilter(&probe);

    EXPECT_TRUE(checked);
    const LutTable& table = luts_.table(LutChannel::Red);
    for (int i = 0; i < kLutEntries; ++i) ASSERT_EQ(table[i], uint32_t(Pattern(2, i))) << i;
    EXPECT_EQ(ModeText(LutChannel::Red), "View Mode");
    EXPECT_TRUE(red.isEnabled());
    EXPECT_TRUE(app_.dialog->isEnabled());
    const auto partial = std::count_if(probe.filledAtPaint.begin(), probe.filledAtPaint.end(),
                                       [](int filled) { return filled > 1 && filled < 4000; });
    // Painted again and again while the entries arrived, not only around the transfer.
    EXPECT_GE(partial, 5);
    // The other windows kept their mode.
    EXPECT_EQ(ModeText(LutChannel::Green), "Edit Mode");
}

// Fault caught: the editor taking the activation back after every entry it reads, so that Esc
// and a screen reader never reach the progress window in front of it.
TEST_P(LutEditorOnColour, ProgressWindowKeepsTheKeysWhileAnEditorReads) {
    editors_->ShowForCamera();
    LutEditorDialog& red = Window(LutChannel::Red);
    red.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&red));
    // Paced, the read lasts far beyond the 20 pumps below, however fast the machine: an
    // unpaced one can end first once the process is warm.
    app_.server->SetBaud(115200);
    int checks = 0;
    QWidget* activeLater = nullptr;
    std::function<void()> check = [&] {
        // Several entries later: each asked for its editor to be activated.
        if (++checks < 20) return QTimer::singleShot(0, app_.dialog.get(), check);
        activeLater = QApplication::activeWindow();
        EXPECT_EQ(activeLater, app_.progress.Window());
        if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Escape);
    };
    DuringTransfer(check);
    Click(LutChannel::Red, ctrl::LutReadTable);
    EXPECT_EQ(checks, 20);
    EXPECT_NE(activeLater, nullptr);
    EXPECT_TRUE(app_.progress.CancelRequested()) << "Esc in the progress window cancels";
}

// Fault caught: a box about a LUT editor's transfer parented to the main window, which comes up
// in front of the editor the operator works in; or every box over the editor once it was used.
TEST_P(LutEditorOnColour, ABoxGoesOverTheWindowThatAsked) {
    QtMessageSink sink;
    sink.SetParent(app_.dialog.get());
    std::vector<QWidget*> parents;
    sink.SetBoxRunner([&parents](QMessageBox& box) {
        parents.push_back(box.parentWidget());
        return static_cast<int>(QMessageBox::Ok);
    });
    app_.host.messages = &sink;
    editors_->ShowForCamera();
    LutEditorDialog& blue = Window(LutChannel::Blue);
    blue.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&blue));
    DuringTransfer([this] { app_.progress.RequestCancel(); });
    Click(LutChannel::Blue, ctrl::LutReadTable);  // "... was cancelled." from the editor
    app_.Reactivate();
    DuringTransfer([this] { app_.progress.RequestCancel(); });
    TriggerMenu(*app_.dialog, kCmdReload);  // "... was cancelled." from the main window
    app_.host.messages = &app_.fake;
    EXPECT_EQ(parents, (std::vector<QWidget*>{&blue, app_.dialog.get()}));
}

TEST_P(LutEditorOnColour, WriteShowsViewModeWhileItRunsThenTheModeBefore) {
    editors_->ShowForCamera();
    const int red = LutSelectorValue(LutChannel::Red);
    const int redBefore = app_.camera().LutEntry(red, 5);
    app_.camera().SetLutEntry(red, 5, redBefore + 1);
    Click(LutChannel::Blue, ctrl::LutClearTable);
    QString during;
    DuringTransfer([&] { during = ModeText(LutChannel::Blue); });
    Click(LutChannel::Blue, ctrl::LutWriteTable);
    EXPECT_EQ(during, "View Mode");
    EXPECT_EQ(ModeText(LutChannel::Blue), "Edit Mode");
    const int blue = LutSelectorValue(LutChannel::Blue);
    EXPECT_EQ(app_.camera().LutEntry(blue, 4), 0);
    EXPECT_EQ(app_.camera().LutEntry(blue, 5), 8);
    EXPECT_EQ(app_.camera().LutEntry(blue, 4095), 4095);
    EXPECT_EQ(app_.camera().LutEntry(red, 5), redBefore + 1)
        << "only the window's own channel is written";
}

TEST_P(LutEditorOnColour, WriteFromViewModeStaysInViewMode) {
    editors_->ShowForCamera();
    luts_.editor(LutChannel::Green).ApplyGamma(1.0);
    Click(LutChannel::Green, ctrl::LutWriteTable);
    EXPECT_EQ(ModeText(LutChannel::Green), "View Mode");
    const int green = LutSelectorValue(LutChannel::Green);
    for (int i : {0, 1, 2048, 4095}) EXPECT_EQ(app_.camera().LutEntry(green, i), i);
}

// --- LUT files and reading every table -----------------------------------------------------------

TEST_P(LutEditorOnColour, LutFilePutsEveryWindowIntoViewModeAndShowsThem) {
    std::string contents = "GammaData (R G B)\r\n";
    for (int i = 0; i < kLutEntries; ++i)
        contents += std::to_string(i) + "," + std::to_string(4095 - i) + ",100\r\n";
    chooser_.path = app_.dir.filePath("table.csv").toStdString();
    std::ofstream(chooser_.path, std::ios::binary) << contents;
    TriggerMenu(*app_.dialog, kCmdOpenLutFile);
    for (LutChannel c : {LutChannel::Red, LutChannel::Green, LutChannel::Blue})
        EXPECT_EQ(ModeText(c), "View Mode") << int(c);
    EXPECT_EQ(VisibleWindows(),
              (std::vector<LutChannel>{LutChannel::Red, LutChannel::Green, LutChannel::Blue}));
    EXPECT_EQ(luts_.table(LutChannel::Green)[1], 4094u);
    // Painted in View Mode, the file's table stays exact.
    Window(LutChannel::Green).plot()->repaint();
    EXPECT_EQ(luts_.table(LutChannel::Green)[1], 4094u);
    EXPECT_TRUE(app_.MessageTexts().empty());
}

TEST_P(LutEditorOnColour, BrokenLutFileShowsNoWindow) {
    chooser_.path = app_.dir.filePath("mono.csv").toStdString();
    std::ofstream(chooser_.path, std::ios::binary) << "GammaData\r\n12\r\n";
    TriggerMenu(*app_.dialog, kCmdOpenLutFile);
    EXPECT_TRUE(VisibleWindows().empty());
    EXPECT_EQ(app_.MessageTexts(),
              std::vector<std::string>{"Invalid line format\nline 2 of " + chooser_.path});
}

using LutEditorOnMono = LutEditorApp;
INSTANTIATE_TEST_SUITE_P(Camera, LutEditorOnMono, testing::Values("mono8k"));

TEST_P(LutEditorOnMono, LoadAllShowsTheMonochromeWindowWithTheNewCurve) {
    FillCameraLuts();
    TriggerMenu(*app_.dialog, kCmdLoadAllLut);
    EXPECT_EQ(VisibleWindows(), std::vector<LutChannel>{LutChannel::Green});
    EXPECT_EQ(Window(LutChannel::Green).windowTitle(), "LUT Setting for Monochrome");
    EXPECT_EQ(ModeText(LutChannel::Green), "View Mode");
    EXPECT_EQ(luts_.table(LutChannel::Green)[100], uint32_t(Pattern(0, 100)));
}

TEST_P(LutEditorOnMono, LoadAllFromASilentCameraShowsNoWindow) {
    app_.server->SetFault(sim::Fault::Silent);
    files_->lutTransfer().SetTimeout(50);
    TriggerMenu(*app_.dialog, kCmdLoadAllLut);
    EXPECT_TRUE(VisibleWindows().empty());
    EXPECT_TRUE(app_.dialog->isEnabled());
}

}  // namespace
}  // namespace cam
