// The communication window and the terminal as widgets: the log model's frame batching and caps,
// the controls with their captions and start states, the line lamp, hiding by key and close box,
// the terminal's stamps, layout table, send, history and typing rule, and where the
// communication window goes beside the main window.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "dialogs/BusyWindowList.h"
#include "dialogs/CommunicationDialog.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/LogListModel.h"
#include "dialogs/StatusStrip.h"
#include "dialogs/TerminalDialog.h"
#include "dialogs/WindowPlacement.h"
#include "gui/Accessible.h"
#include "gui/QtPrinters.h"
#include "protocol/CameraSession.h"
#include "protocol/ControlIds.h"
#include "support/FakeHost.h"
#include "support/ScriptedTransport.h"

namespace cam {
namespace {

using test::AccessibleName;

// 2024-05-06 12:03:04.005 UTC.
constexpr int64_t kFixedMoment = 1714996984005;

// Reads the rows as the view sees them, top row first, so lines added since the last publish are
// missing until Publish() or a frame brings them in. Use lines() to look at the log itself.
QStringList Rows(const LogListModel& model) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) rows << model.Row(r);
    return rows;
}

QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// --- The log model -------------------------------------------------------------------------------

TEST(LogListModel, TellsTheViewOncePerFrameNotOncePerLine) {
    LogListModel model(4096);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // The loop does not return to the event loop, so no frame can fall between two lines. That is
    // what makes the zero rows on the next check dependable; QTRY_COMPARE further down then runs
    // the event loop until the batch arrives.
    for (int i = 0; i < 1000; ++i) model.Add("line " + std::to_string(i));
    EXPECT_EQ(model.rowCount(), 0) << "the view hears nothing before the frame";
    EXPECT_EQ(model.lines().size(), 1000u) << "but the log has every line at once";
    QTRY_COMPARE(model.rowCount(), 1000);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.Row(0), QString("line 999"));
    EXPECT_EQ(model.Row(999), QString("line 0"));
}

// A row shows the line's bytes as Latin-1 with every control character written out, so what the
// camera sent is seen whole and unambiguously.
struct RowCase {
    const char* name;
    // A std::string and not a C string, because one case holds a zero byte, at which a C string
    // would end.
    std::string line;
    QString row;
};

class LogRow : public testing::TestWithParam<RowCase> {};

TEST_P(LogRow, ShowsEveryByteWithControlsWrittenOut) {
    LogListModel model(16);
    model.Add(GetParam().line);
    // Publishing by hand brings the line to the rows at once, without waiting for a frame.
    model.Publish();
    EXPECT_EQ(model.Row(0), GetParam().row);
}

// Byte FC is the Latin-1 letter that UTF-8 writes as C3 BC, hence the two spellings in
// Latin1Letter. A real backslash is doubled, so the typed text \x1b and the single byte 1b give
// different rows. In C1Control the literal is split because 3 and 1 are hex digits and would be
// read as part of the \x9b escape. ZeroByte passes its length of 3, or the string would stop after
// the a.
INSTANTIATE_TEST_SUITE_P(Lines, LogRow,
                         testing::Values(RowCase{"Reply", "0x01001010=5000", "0x01001010=5000"},
                                         RowCase{"Latin1Letter", "M\xFCller",
                                                 QString::fromUtf8("M\xC3\xBCller")},
                                         RowCase{"Escape", "Rx: \x1b[2Jgone", "Rx: \\x1b[2Jgone"},
                                         RowCase{"CarriageReturn", "a\rb", "a\\x0db"},
                                         RowCase{"C1Control",
                                                 "\x9b"
                                                 "31m",
                                                 "\\x9b31m"},
                                         RowCase{"ZeroByte", std::string("a\0b", 3), "a\\x00b"},
                                         RowCase{"Backslash", "C:\\x1b", "C:\\\\x1b"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogListModel, FullLogDropsRowsAtTheBottomAndInsertsOnTop) {
    LogListModel model(10);
    for (int i = 0; i < 10; ++i) model.Add(std::to_string(i));
    model.Publish();
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    for (int i = 10; i < 13; ++i) model.Add(std::to_string(i));
    // Not told yet: the rows the view knows never show a line that is not theirs.
    EXPECT_EQ(model.Row(0), QString("9"));
    // The view still counts ten rows at this point, so it may ask for one whose line has been
    // dropped; the answer is an empty string, not a neighbour's text.
    EXPECT_EQ(model.Row(9), QString()) << "line 0 is gone from the log";
    model.Publish();
    // Arguments 1 and 2 of both signals are the first and last row, inclusive; argument 0 is the
    // parent index. Removing 7 to 9 leaves seven rows, and inserting 0 to 2 brings the count back
    // to ten.
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 7);  // rows 7..9: the three oldest
    EXPECT_EQ(removed[0][2].toInt(), 9);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    EXPECT_EQ(Rows(model), (QStringList{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}));
}

TEST(LogListModel, MoreThanAFullLogBetweenFramesReplacesEveryRow) {
    LogListModel model(4);
    model.Add("old");
    model.Publish();
    for (int i = 0; i < 9; ++i) model.Add(std::to_string(i));
    model.Publish();
    EXPECT_EQ(Rows(model), (QStringList{"8", "7", "6", "5"}));
    // Clearing empties both the rows and the log at once; no Publish() is needed.
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.lines().empty());
}

// --- The communication window --------------------------------------------------------------------

class CommDialogTest : public testing::Test {
  protected:
    // The session is built from fake_.host(), so fake_ must stay declared above session_: members
    // are initialised in the order of declaration, whatever the initialiser list says.
    CommDialogTest() : session_(fake_.host(), nullptr) {}

    // The callbacks hold the fixture's this and read factoryMode_ when they are called, so a test
    // can change the mode after the dialog is built. The dialog must not outlive the fixture,
    // which holds as long as tests keep it in a local.
    std::unique_ptr<CommunicationDialog> Make() {
        CommunicationActions actions;
        actions.factoryMode = [this] { return factoryMode_; };
        actions.saveMessages = [this] { ++saves_; };
        return std::make_unique<CommunicationDialog>(nullptr, session_, nullptr, actions);
    }
    // Reports a missing control by its id. The check does not stop the test, since ASSERT cannot
    // be used in a function returning a value, so the caller still receives the null pointer.
    template <class T>
    static T* Find(QWidget* root, int id) {
        T* control = FindChildById<T>(root, id);
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }

    test::FakeHost fake_;
    CameraSession session_;
    uint32_t factoryMode_ = 0;
    int saves_ = 0;
};

TEST_F(CommDialogTest, ControlsWithTheirCaptionsAndStartStates) {
    auto dialog = Make();
    QWidget* d = dialog.get();
    EXPECT_EQ(dialog->windowTitle(), QString("Communication"));
    EXPECT_EQ(ControlId(d), ctrl::CommDialogId);
    auto* category = Find<QComboBox>(d, ctrl::CommCategory);
    EXPECT_EQ(Items(category),
              (QStringList{"Com Port", "Camera Link spec. 2000", "Camera Link spec. 2001",
                           "Camera Link spec. ver.1.1"}));
    EXPECT_FALSE(category->isEnabled());
    auto* ports = Find<QComboBox>(d, ctrl::CommPort);
    EXPECT_EQ(ports->count(), 16);
    EXPECT_EQ(ports->itemText(0), QString("COM1"));
    EXPECT_EQ(ports->itemText(15), QString("COM16"));
    EXPECT_EQ(ports->currentIndex(), 0);
    auto* rates = Find<QComboBox>(d, ctrl::CommBaudRate);
    EXPECT_EQ(Items(rates), (QStringList{"9600bps", "115200bps", "460800bps"}));
    EXPECT_EQ(rates->currentIndex(), 0);
    EXPECT_EQ(Find<QLabel>(d, ctrl::CommBaudRateLabel)->text(), QString("Baud Rate"));
    auto* areas = Find<QComboBox>(d, ctrl::CommArea);
    EXPECT_EQ(Items(areas),
              (QStringList{"Factory Data", "User 1 Data", "User 2 Data", "User 3 Data"}));
    // The list starts on its second item, not on the factory area. With the mode at 0 the factory
    // area would leave Store disabled, and the loop below expects every listed button to be
    // enabled.
    EXPECT_EQ(areas->currentText(), QString("User 1 Data"));
    // Captions are compared character by character, capitals and dots included, so a change of
    // wording in the dialog has to be made here too.
    const std::pair<int, const char*> buttons[] = {{ctrl::CommWriteSettingFile, "Write To File..."},
                                                   {ctrl::CommReadSettingFile, "Read To FIle...."},
                                                   {ctrl::CommGetArea, "Get Area"},
                                                   {ctrl::CommStore, "Store"},
                                                   {ctrl::CommLoad, "Load"},
                                                   {ctrl::CommSaveMessages, "Write To File"},
                                                   {ctrl::CommClearMessages, "Clear"}};
    for (const auto& [id, caption] : buttons) {
        auto* button = Find<QPushButton>(d, id);
        EXPECT_EQ(button->text(), QString(caption));
        EXPECT_TRUE(button->isEnabled()) << caption;
    }
    EXPECT_EQ(Find<QLabel>(d, ctrl::CommCurrentArea)->text(), QString());
    EXPECT_EQ(Find<QLabel>(d, ctrl::CommLineStatus)->text(), QString("Offline"));
    auto* list = Find<QListView>(d, ctrl::CommMessages);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_NE(Find<StatusStrip>(d, ctrl::CommStrip), nullptr);
    EXPECT_TRUE(BusyWindows().Contains(d));
    // Destroying the dialog must take it off the busy list. From here d points to a destroyed
    // widget and may serve only as the address to look for.
    dialog.reset();
    EXPECT_FALSE(BusyWindows().Contains(d));
}

// Fault caught: a list announced by its item ("COM1", "9600bps") instead of what it chooses.
TEST_F(CommDialogTest, ListsAreAnnouncedByTheirLabels) {
    auto dialog = Make();
    const std::pair<int, const char*> lists[] = {{ctrl::CommCategory, "Category"},
                                                 {ctrl::CommPort, "Port Name"},
                                                 {ctrl::CommBaudRate, "Baud Rate"},
                                                 {ctrl::CommMessages, "ControlTool Message"}};
    for (const auto& [id, name] : lists) {
        QWidget* list = Find<QWidget>(dialog.get(), id);
        EXPECT_EQ(AccessibleName(list), QString(name)) << id;
    }
    // Name and value are separate for a screen reader: the name says what the list chooses and the
    // value says which item is current. Both are needed, so the item must still be found under
    // Value.
    auto* rates = Find<QComboBox>(dialog.get(), ctrl::CommBaudRate);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rates)->text(QAccessible::Value),
              QString("9600bps"));
    // In Qt a label's buddy is the control it describes, and a widget without an accessible name
    // of its own takes the label's text.
    EXPECT_EQ(Find<QLabel>(dialog.get(), ctrl::CommBaudRateLabel)->buddy(), rates);
}

// The mode is set before the dialog is made, so this covers the state taken over at construction,
// not a later change of mode.
TEST_F(CommDialogTest, ModeShownIsTheChannels) {
    session_.channel().SetMode(Transport::CameraLinkV11);  // no library: the list of ports is empty
    auto dialog = Make();
    EXPECT_EQ(Find<QComboBox>(dialog.get(), ctrl::CommCategory)->currentText(),
              QString("Camera Link spec. ver.1.1"));
    EXPECT_EQ(Find<QComboBox>(dialog.get(), ctrl::CommPort)->count(), 0);
    // QComboBox gives -1 as the current index when it has no items, so code using the port index
    // has to expect it.
    EXPECT_EQ(Find<QComboBox>(dialog.get(), ctrl::CommPort)->currentIndex(), -1);
}

TEST_F(CommDialogTest, LampAndWordsFollowTheLine) {
    auto dialog = Make();
    auto* words = Find<QLabel>(dialog.get(), ctrl::CommLineStatus);
    auto* strip = Find<StatusStrip>(dialog.get(), ctrl::CommStrip);
    auto* lamp = Find<QLabel>(dialog.get(), ctrl::CommLamp);
    // Taken while offline, as the reference for both later comparisons. The pixmaps are turned
    // into QImage because its comparison looks at the pixels, while QPixmap offers none.
    const QImage offImage = lamp->pixmap().toImage();
    // Only the session's status is changed; the dialog is not called. Lamp, words and strip must
    // all follow from that one change before the call returns, as the test does not run the event
    // loop in between.
    session_.status().SetOnline();
    EXPECT_TRUE(dialog->lampOnline());
    EXPECT_EQ(words->text(), QString("Online"));
    EXPECT_TRUE(strip->IsOnline());
    EXPECT_NE(lamp->pixmap().toImage(), offImage) << "the lamp changes colour";
    session_.status().SetOffline();
    EXPECT_FALSE(dialog->lampOnline());
    EXPECT_EQ(words->text(), QString("Offline"));
    EXPECT_EQ(lamp->pixmap().toImage(), offImage);
}

// Store is barred for one combination only, area 0 with the factory mode off. The rule is worked
// out when the area changes and when RefreshStoreButton() is called, so whoever changes the mode
// must call the refresh.
TEST_F(CommDialogTest, StoreFollowsTheAreaAndTheFactoryMode) {
    auto dialog = Make();
    auto* areas = Find<QComboBox>(dialog.get(), ctrl::CommArea);
    auto* store = Find<QPushButton>(dialog.get(), ctrl::CommStore);
    areas->setCurrentIndex(0);
    EXPECT_FALSE(store->isEnabled()) << "the factory area outside factory mode";
    areas->setCurrentIndex(2);
    EXPECT_TRUE(store->isEnabled());
    areas->setCurrentIndex(0);
    factoryMode_ = 1;
    EXPECT_FALSE(store->isEnabled()) << "only the refresh looks at the mode";
    dialog->RefreshStoreButton();
    EXPECT_TRUE(store->isEnabled());
}

TEST_F(CommDialogTest, MessageListKeepsTheNewest4096Lines) {
    auto dialog = Make();
    // The bound is inclusive, so 4097 lines are added, "rd 0" to "rd 4096", one more than the list
    // holds. Exactly one line, the oldest, must fall out.
    for (int i = 0; i <= CommunicationDialog::kMessageCapacity; ++i)
        dialog->AddMessage("rd " + std::to_string(i));
    dialog->messages().Publish();
    const LogListModel& model = dialog->messages();
    ASSERT_EQ(model.rowCount(), 4096);
    EXPECT_EQ(model.Row(0), QString("rd 4096")) << "bare, newest on top";
    EXPECT_EQ(model.Row(4095), QString("rd 1")) << "rd 0 pushed out";
    QTest::mouseClick(Find<QPushButton>(dialog.get(), ctrl::CommClearMessages), Qt::LeftButton);
    // The rows are gone straight after the click, with no publish in between.
    EXPECT_EQ(model.rowCount(), 0);
    QTest::mouseClick(Find<QPushButton>(dialog.get(), ctrl::CommSaveMessages), Qt::LeftButton);
    // The button only calls the saveMessages action, and does so even with the list just emptied.
    EXPECT_EQ(saves_, 1);
}

TEST_F(CommDialogTest, MessageListWritesOutTheCameraControlCharacters) {
    auto dialog = Make();
    // Two control bytes, 1b and 07, surround ordinary text. The same escaping as in the model's
    // own tests must hold for lines that come in through AddMessage.
    dialog->AddMessage("0x01001010=\x1b]0;x\x07");
    dialog->messages().Publish();
    EXPECT_EQ(dialog->messages().Row(0), QString("0x01001010=\\x1b]0;x\\x07"));
}

TEST_F(CommDialogTest, EscCloseBoxAndEnterWithoutAButtonHideItAndKeepItsContents) {
    auto dialog = Make();
    dialog->AddMessage("kept");
    // Every way of closing hides the dialog, so it has to be shown again before the next one is
    // tried. The window must be active before the focus is set, or the control would not really
    // have it. The assertion leaves only the lambda, not the test.
    auto showAndFocus = [&dialog](QWidget* focus) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        focus->setFocus();
    };
    auto* list = Find<QListView>(dialog.get(), ctrl::CommMessages);
    showAndFocus(list);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible()) << "Esc";

    showAndFocus(list);
    // With the focus on the list no button takes the key, so Enter closes the window just as Esc
    // does.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible()) << "Enter on the list";

    showAndFocus(list);
    // close() must hide the dialog and not destroy it: the unique_ptr owns it, and the test goes
    // on using its controls.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible()) << "the close box";

    auto* clear = Find<QPushButton>(dialog.get(), ctrl::CommClearMessages);
    auto* areas = Find<QComboBox>(dialog.get(), ctrl::CommArea);
    // Set while the window is hidden, to show that showing it again does not put the area back to
    // its start value.
    areas->setCurrentIndex(3);
    dialog->messages().Publish();
    showAndFocus(clear);
    EXPECT_EQ(dialog->messages().Row(0), QString("kept"));
    EXPECT_EQ(areas->currentIndex(), 3);
    // The focused Clear button takes the key, so the messages go and the window stays. The message
    // checked just above is what proves the button was pressed.
    QTest::keyClick(clear, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "Enter presses the focused button instead";
    EXPECT_EQ(dialog->messages().rowCount(), 0);
}

// --- The terminal --------------------------------------------------------------------------------

class TerminalTest : public testing::Test {
  protected:
    // The session takes ownership of the transport, so line_ is a borrowed pointer, fetched before
    // the move and usable while the session keeps that transport. The transport is installed
    // before Open(), which opens the mode it was installed for. The clock is fixed so that stamps
    // can be compared as text. terminal_ is declared after session_ and so is destroyed first.
    TerminalTest() : session_(fake_.host(), nullptr) {
        auto line = std::make_unique<test::ScriptedTransport>();
        line_ = line.get();
        session_.SetTransport(Transport::CameraLink2000, std::move(line));
        session_.channel().Open(Transport::CameraLink2000, 9600, 0);
        terminal_ = std::make_unique<TerminalDialog>(nullptr, session_, [this] { ++saves_; });
        terminal_->SetClock([] { return kFixedMoment; });
    }
    void ShowActive() {
        terminal_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(terminal_.get()));
    }
    // T defaults to QWidget, which is enough where a test needs only the geometry or the
    // accessible name.
    template <class T = QWidget>
    T* Find(int id) {
        T* control = FindChildById<T>(terminal_.get(), id);
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }

    test::FakeHost fake_;
    CameraSession session_;
    test::ScriptedTransport* line_ = nullptr;
    std::unique_ptr<TerminalDialog> terminal_;
    int saves_ = 0;
};

TEST_F(TerminalTest, StartsHiddenWithItsControls) {
    EXPECT_FALSE(terminal_->isVisible());
    EXPECT_EQ(terminal_->windowTitle(), QString("RS-232C TERMINAL"));
    EXPECT_EQ(ControlId(terminal_.get()), ctrl::TerminalDialogId);
    for (auto [id, caption] : {std::pair{ctrl::TerminalSend, "Send"},
                               {ctrl::TerminalClear, "Clear"},
                               {ctrl::TerminalSave, "Save"},
                               {ctrl::TerminalClose, "Close"}})
        EXPECT_EQ(Find<QPushButton>(id)->text(), QString(caption));
    // As the default button Send takes Enter from the edit, which the sending tests below rely on.
    EXPECT_TRUE(Find<QPushButton>(ctrl::TerminalSend)->isDefault());
    EXPECT_EQ(Find<QLineEdit>(ctrl::TerminalEdit)->text(), QString());
    EXPECT_EQ(Find<QListView>(ctrl::TerminalLog)->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_TRUE(BusyWindows().Contains(terminal_.get()));
    EXPECT_EQ(AccessibleName(Find(ctrl::TerminalEdit)), QString("Line to send"));
    EXPECT_EQ(AccessibleName(Find(ctrl::TerminalLog)), QString("Terminal log"));
}

// The fixed moment is 12:03:04.005, shown as 03:04:005. The hour is left out, so two lines exactly
// an hour apart carry the same stamp. Two spaces separate the stamp from the line.
TEST_F(TerminalTest, LinesAreStampedWithUtcMinuteSecondMillisecond) {
    terminal_->AddLine("Tx: rd 0x01600310");
    terminal_->AddLine("Rx: 0x01600310=1");
    terminal_->log().Publish();
    EXPECT_EQ(Rows(terminal_->log()),
              (QStringList{"03:04:005  Rx: 0x01600310=1", "03:04:005  Tx: rd 0x01600310"}));
}

TEST_F(TerminalTest, LogWritesOutTheCameraControlCharacters) {
    // The stamp is put in front of the line, and only the control byte 1b is rewritten; the
    // bracket and the digits after it stay as they are.
    terminal_->AddLine("Rx: \x1b[31mred");
    terminal_->log().Publish();
    EXPECT_EQ(Rows(terminal_->log()), QStringList{"03:04:005  Rx: \\x1b[31mred"});
}

TEST_F(TerminalTest, LogKeepsTheNewest32786Lines) {
    terminal_->SetClock([] { return int64_t{0}; });
    for (int i = 0; i <= TerminalDialog::kLogCapacity; ++i) terminal_->AddLine(std::to_string(i));
    terminal_->log().Publish();
    ASSERT_EQ(terminal_->log().rowCount(), 32786);
    EXPECT_EQ(terminal_->log().Row(0), QString("00:00:000  32786"));
    EXPECT_EQ(terminal_->log().Row(32785), QString("00:00:000  1"));
}

// Fault caught: a control placed from the template size instead of the client size, or a right or
// bottom edge taken as a width or height.
TEST_F(TerminalTest, ControlsArePlacedFromTheClientSize) {
    ShowActive();
    // Two sizes are used because a wrong formula can happen to fit one. A control placed by
    // constants alone would pass at the first size and fail at the second.
    for (const QSize client : {QSize(500, 300), QSize(800, 620)}) {
        terminal_->resize(client);
        const int w = client.width(), h = client.height();
        // At 500 by 300 the edit is 410 wide and ends at x 420, ten pixels before the buttons at
        // 430, which end at 490. The log runs from y 42 to 280, and the strip from 288 to 296,
        // four pixels above the lower edge. Only the edit, the log and the strip grow with the
        // window; the buttons keep their size and follow the right edge.
        const std::pair<int, QRect> expected[] = {
            {ctrl::TerminalEdit, QRect(10, 10, w - 90, 20)},
            {ctrl::TerminalLog, QRect(10, 42, w - 90, h - 62)},
            {ctrl::TerminalClose, QRect(w - 70, 10, 60, 20)},
            {ctrl::TerminalSend, QRect(w - 70, 34, 60, 20)},
            {ctrl::TerminalClear, QRect(w - 70, 58, 60, 20)},
            {ctrl::TerminalSave, QRect(w - 70, 82, 60, 20)},
            {ctrl::TerminalStrip, QRect(4, h - 12, w - 8, 8)},
        };
        for (const auto& [id, rect] : expected)
            EXPECT_EQ(Find(id)->geometry(), rect) << id << " at " << w << "x" << h;
    }
}

TEST_F(TerminalTest, EnterSendsTheLineAsTypedPlusCrLfAndKeepsIt) {
    ShowActive();
    auto* edit = Find<QLineEdit>(ctrl::TerminalEdit);
    edit->setFocus();
    QTest::keyClicks(edit, "rd 0x01600310");
    QTest::keyClick(edit, Qt::Key_Return);
    // Nothing is typed between Enter and this click, so the second identical line shows that the
    // text stayed in the edit.
    QTest::mouseClick(Find<QPushButton>(ctrl::TerminalSend), Qt::LeftButton);
    EXPECT_EQ(line_->written, (std::vector<std::string>{"rd 0x01600310\r\n", "rd 0x01600310\r\n"}));
    EXPECT_EQ(edit->text(), QString("rd 0x01600310"));
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(line_->written.back(), "\r\n") << "an empty edit sends CR LF alone";
    // The host is given the line without its CR LF, so an empty send leaves just the prefix and
    // its space.
    EXPECT_EQ(fake_.terminal.back(), "Tx: ");
}

// Fault caught: the sent line left unselected, so the next typed line is appended to it and the
// camera gets both as one ("rd 0x00000044rd 0x01001010").
TEST_F(TerminalTest, TypingAfterASendReplacesTheLineAndEnterSendsTheNewOneAlone) {
    ShowActive();
    auto* edit = Find<QLineEdit>(ctrl::TerminalEdit);
    edit->setFocus();
    QTest::keyClicks(edit, "rd 0x00000044");
    QTest::keyClick(edit, Qt::Key_Return);
    // The selection is what makes this work: the next key typed replaces selected text, so the old
    // line stays available for repeating yet does not run into a new one.
    EXPECT_EQ(edit->selectedText(), QString("rd 0x00000044")) << "kept and selected";
    QTest::keyClicks(edit, "rd 0x01001010");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Return);  // the same line once more
    // After a click on Send the focus is back in the edit, with the line selected.
    QTest::mouseClick(Find<QPushButton>(ctrl::TerminalSend), Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, "wr 0x01001010 5000");
    QTest::keyClick(edit, Qt::Key_Return);
    // Five sends in order: the first line, the second by Enter, the second again by Enter, the
    // second once more by the Send button, and the new line typed over it.
    EXPECT_EQ(line_->written, (std::vector<std::string>{"rd 0x00000044\r\n", "rd 0x01001010\r\n",
                                                        "rd 0x01001010\r\n", "rd 0x01001010\r\n",
                                                        "wr 0x01001010 5000\r\n"}));
}

TEST_F(TerminalTest, UpAndDownWalkTheLinesSent) {
    ShowActive();
    auto* edit = Find<QLineEdit>(ctrl::TerminalEdit);
    edit->setFocus();
    for (const char* line : {"rd 0x00000044", "rd 0x01600310"}) {
        edit->setText(line);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // An unsent draft. It is not in the history, so it has to be kept aside while the older lines
    // are shown.
    edit->setText("wr 0x0");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QString("rd 0x01600310"));
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QString("rd 0x00000044"));
    // The walk stands on the older of the two lines. The first Down goes to "rd 0x01600310" and
    // the second goes past the newest line, which brings the draft back.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QString("wr 0x0")) << "back to what was being typed";
    QTest::keyClick(edit, Qt::Key_Up);
    // A recalled line is sent like a typed one, with CR LF added.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(line_->written.back(), "rd 0x01600310\r\n");
}

TEST_F(TerminalTest, OnlyCharactersTheLineCanCarryCanBeTyped) {
    ShowActive();
    auto* edit = Find<QLineEdit>(ctrl::TerminalEdit);
    edit->setFocus();
    // a, e acute, the euro sign, b: typed as a keyboard delivers them.
    for (const QChar typed : QString::fromUtf8("a\xC3\xA9\xE2\x82\xAC"
                                               "b"))
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(typed), Qt::NoModifier);
    // The euro sign has no place in Latin-1 and is refused, while e acute has one and stays. The
    // literal is split before b because b is a hex digit and would be read as part of the escape.
    EXPECT_EQ(edit->text(), QString::fromUtf8("a\xC3\xA9"
                                              "b"));
    QTest::keyClick(edit, Qt::Key_Return);
    // In UTF-8 e acute would take two bytes, C3 A9. On the line it has to be the single byte E9.
    EXPECT_EQ(line_->written.back(),
              "a\xE9"
              "b\r\n")
        << "one byte per character";
}

TEST_F(TerminalTest, CloseEscAndTheCloseBoxHideItAndKeepLogAndText) {
    terminal_->AddLine("Rx: kept");
    auto* edit = Find<QLineEdit>(ctrl::TerminalEdit);
    edit->setText("typed");
    ShowActive();
    QTest::mouseClick(Find<QPushButton>(ctrl::TerminalClose), Qt::LeftButton);
    EXPECT_FALSE(terminal_->isVisible()) << "Close";
    ShowActive();
    QTest::keyClick(terminal_.get(), Qt::Key_Escape);
    EXPECT_FALSE(terminal_->isVisible()) << "Esc";
    ShowActive();
    // As with Close and Esc, the window is only hidden; the object and its log live on and are
    // used below.
    terminal_->close();
    EXPECT_FALSE(terminal_->isVisible()) << "the close box";
    // Lines go on being logged while the window is hidden.
    terminal_->AddLine("Rx: while hidden");
    ShowActive();
    EXPECT_EQ(edit->text(), QString("typed"));
    // No Publish() here: the test waits for the model's own frame, so it also shows that lines
    // added while hidden reach the rows unaided.
    QTRY_COMPARE(Rows(terminal_->log()),
                 (QStringList{"03:04:005  Rx: while hidden", "03:04:005  Rx: kept"}));
    QTest::mouseClick(Find<QPushButton>(ctrl::TerminalSave), Qt::LeftButton);
    EXPECT_EQ(saves_, 1);
    QTest::mouseClick(Find<QPushButton>(ctrl::TerminalClear), Qt::LeftButton);
    EXPECT_EQ(terminal_->log().rowCount(), 0);
}

// --- Beside the main window ----------------------------------------------------------------------

struct BesideCase {
    const char* name;
    QRect main;
    QPoint main2;  // where the main window goes
    QPoint companion;
    // Defaults to true, so only the case without a solution states it. When it is false the
    // companion position is not compared.
    bool fits = true;
};

class Beside : public testing::TestWithParam<BesideCase> {};

// Fault caught: the companion placed over the main window, a window pushed off the screen, or the
// main window moved when it need not be.
TEST_P(Beside, SideBySideWhereverTheScreenAllows) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize companion(500, 600);
    // The companion needs its own size plus a gap of 4: 504 pixels at a side, 604 above or below.
    // The cases below show that a place at the side is preferred, even if the main window must
    // shift for it, and that above and below come into play when the two widths do not fit
    // together.
    const SideBySide at = PlaceBeside(GetParam().main, companion, screen);
    EXPECT_EQ(at.fits, GetParam().fits);
    EXPECT_EQ(at.main, GetParam().main2);
    // Without a fit there is no companion position to check; only the main window's place,
    // compared above, has a meaning.
    if (!at.fits) return;
    EXPECT_EQ(at.companion, GetParam().companion);
    const QRect mainThere(at.main, GetParam().main.size());
    const QRect companionThere(at.companion, companion);
    EXPECT_TRUE(screen.contains(companionThere)) << "the companion stays on the screen";
    EXPECT_FALSE(mainThere.intersects(companionThere)) << "neither covers the other";
    EXPECT_TRUE(screen.contains(mainThere));
}

// RightAsItIs: 100 + 900 + 4 = 1004. LeftAsItIs: 1000 - 504 = 496. MainMovesLeft has 423 free on
// both sides and lacks 81; on this tie the companion goes right and the main window to 423 - 81 =
// 342. MainMovesRight lacks 54 on the left but 108 on the right, so the smaller shift wins: 450 +
// 54 = 504. LoweredToFit: a top of 700 would end at 1300, so the companion starts at 1080 - 600 =
// 480. MainRaisedToFitBelow goes right up to 0, though 26 would be enough.
INSTANTIATE_TEST_SUITE_P(
    Screens, Beside,
    testing::Values(
        BesideCase{"RightAsItIs", QRect(100, 50, 900, 480), QPoint(100, 50), QPoint(1004, 50)},
        BesideCase{"LeftAsItIs", QRect(1000, 50, 900, 480), QPoint(1000, 50), QPoint(496, 50)},
        // Centred, no room either side: the main window moves left just enough.
        BesideCase{"MainMovesLeft", QRect(423, 240, 1074, 601), QPoint(342, 240),
                   QPoint(1420, 240)},
        BesideCase{"MainMovesRight", QRect(450, 240, 1074, 601), QPoint(504, 240), QPoint(0, 240)},
        BesideCase{"LoweredToFit", QRect(100, 700, 900, 300), QPoint(100, 700), QPoint(1004, 480)},
        // Too wide for a window beside it, but low enough for one below or above.
        BesideCase{"Below", QRect(100, 0, 1800, 400), QPoint(100, 0), QPoint(100, 404)},
        BesideCase{"Above", QRect(0, 680, 1800, 400), QPoint(0, 680), QPoint(0, 76)},
        BesideCase{"MainRaisedToFitBelow", QRect(100, 200, 1800, 450), QPoint(100, 0),
                   QPoint(100, 454)},
        // Neither beside nor below: the companion is not placed and the main window stays.
        BesideCase{"TooSmallForBoth", QRect(200, 0, 1800, 1000), QPoint(200, 0), {}, false}),
    [](const testing::TestParamInfo<BesideCase>& info) { return std::string(info.param.name); });

struct ScreenCase {
    const char* name;
    QRect screen;  // the available area
    bool bothFit;  // the screen has room for the main window and the companion side by side
};

class BesideOnScreens : public testing::TestWithParam<ScreenCase> {};

// The main window as it opens (as large as its pages, within the screen) and the communication
// window at its fixed size, on the screens operators have: the companion is either beside the
// main window, both on the screen, or not placed at all, but never over the main window.
TEST_P(BesideOnScreens, NeverOverTheMainWindow) {
    const QRect screen = GetParam().screen;
    const QSize companion(540, 640);
    // On a screen smaller than 1100 by 660 the main window shrinks to fit: at 960 by 512 it fills
    // the whole screen.
    const QSize mainSize = QSize(1100, 660).boundedTo(screen.size());
    for (const QPoint offset : {QPoint(0, 0), QPoint(40, 30), QPoint(screen.width() / 3, 0)}) {
        // The offset may push the window over the edge, so it is fitted first and PlaceBeside
        // starts from a window that is on the screen. At width 1366 the third offset is 455; since
        // 455 + 1100 is too wide, x becomes 266.
        const QRect main = FitOntoScreen(QRect(screen.topLeft() + offset, mainSize), screen);
        const SideBySide at = PlaceBeside(main, companion, screen);
        // Only true makes a demand. For a false case the test would accept a fit as well, as long
        // as the checks below hold.
        if (GetParam().bothFit) {
            EXPECT_TRUE(at.fits) << offset.x();
        }
        if (!at.fits) {
            // A failed placement must have no side effect: the caller can apply at.main in either
            // case without moving the window.
            EXPECT_EQ(at.main, main.topLeft()) << "the main window stays where it is";
            continue;
        }
        const QRect mainThere(at.main, main.size());
        const QRect companionThere(at.companion, companion);
        EXPECT_FALSE(mainThere.intersects(companionThere)) << offset.x();
        EXPECT_TRUE(screen.contains(mainThere)) << offset.x();
        EXPECT_TRUE(screen.contains(companionThere)) << offset.x();
    }
}

// Side by side takes 1100 + 4 + 540 = 1644 pixels, which 1920 offers and 1366 does not. One above
// the other takes 660 + 4 + 640 = 1304, more than the 740 of the smaller screens.
// SecondScreenRightOfFirst starts at x 1920, so it fails code that takes the screen's left edge to
// be 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BesideOnScreens,
    testing::Values(ScreenCase{"Xga", QRect(0, 0, 1024, 740), false},
                    ScreenCase{"Wxga", QRect(0, 0, 1366, 740), false},
                    ScreenCase{"FullHdScaled2", QRect(0, 0, 960, 512), false},
                    ScreenCase{"FullHd", QRect(0, 0, 1920, 1050), true},
                    ScreenCase{"SecondScreenRightOfFirst", QRect(1920, 0, 1920, 1050), true},
                    ScreenCase{"Uhd", QRect(0, 0, 3840, 2110), true}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    QRect frame;
    QRect fitted;
};

class FitOntoScreenTest : public testing::TestWithParam<FitCase> {};

// Fault caught: a window stored on a larger screen, or beyond the screen's edge, put back out of
// reach.
TEST_P(FitOntoScreenTest, ComesBackWithinTheScreen) {
    const QRect screen(0, 0, 1024, 740);
    EXPECT_EQ(FitOntoScreen(GetParam().frame, screen), GetParam().fitted);
}

// Position gives way before size: PastTheRightEdge keeps its width of 500 and moves to 1024 - 500
// = 524, and OnAScreenThatIsGone moves to 1024 - 800 = 224 with its y of 100 unchanged, since 100
// + 600 still fits in 740. Only LargerThanTheScreen is cut down, to the full 1024 by 740 at the
// corner.
INSTANTIATE_TEST_SUITE_P(
    Frames, FitOntoScreenTest,
    testing::Values(
        FitCase{"AsItIs", QRect(10, 20, 500, 400), QRect(10, 20, 500, 400)},
        FitCase{"PastTheRightEdge", QRect(900, 20, 500, 400), QRect(524, 20, 500, 400)},
        FitCase{"AboveTheTop", QRect(10, -50, 500, 400), QRect(10, 0, 500, 400)},
        FitCase{"LargerThanTheScreen", QRect(300, 300, 1920, 1050), QRect(0, 0, 1024, 740)},
        FitCase{"OnAScreenThatIsGone", QRect(2500, 100, 800, 600), QRect(224, 100, 800, 600)}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cam
