// The communication window and the terminal in the whole tool, on a simulated camera behind a
// real pseudo-terminal: what the terminal puts on the wire and what both logs show, the flash
// area buttons on the wire, Store's rule with factory mode, a silent camera, port and line-speed
// changes, the stored port out of range, the start after an unclean end, hiding and showing,
// and saving both logs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/CommWindows.h"
#include "app/FileCommands.h"
#include "dialogs/CommunicationDialog.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/LogListModel.h"
#include "dialogs/TerminalDialog.h"
#include "gui/AppFixture.h"
#include "gui/FakeChooser.h"
#include "lut/LutEditorSet.h"
#include "protocol/ControlIds.h"
#include "support/FileBytes.h"
#include "support/ToolAddress.h"
#include "support/WireLog.h"

namespace cam {
namespace {

using sim::Fault;
using test::AppFixture;
using test::FakeChooser;
using test::SentLines;
using test::TriggerMenu;

// Holds the number of the selected flash area. After writing it, Store writes 1 to 0x01600318 and
// Load writes 1 to 0x01600314.
constexpr uint32_t kAreaRegister = 0x01600310;

// Hands every line to both sinks: the windows, and the recording host the wire checks read.
class TeeLog : public ILogSink {
  public:
    // Keeps references, so both sinks must outlive this object or at least its last line.
    TeeLog(ILogSink& first, ILogSink& second) : first_(first), second_(second) {}
    void AddTerminalLine(const std::string& line) override {
        first_.AddTerminalLine(line);
        second_.AddTerminalLine(line);
    }
    void AddMessage(const std::string& line) override {
        first_.AddMessage(line);
        second_.AddMessage(line);
    }

  private:
    ILogSink& first_;
    ILogSink& second_;
};

// Publishes the model before reading it, then lists the rows from the top, where the newest line
// stands.
QStringList Rows(LogListModel& model) {
    model.Publish();
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) rows << model.Row(r);
    return rows;
}

// The rows without their time stamps.
QStringList Unstamped(const QStringList& rows) {
    // The stamp is nine characters and two blanks, as in "03:04:005  ", so the text starts at
    // index 11.
    QStringList texts;
    for (const QString& row : rows) texts << row.mid(11);
    return texts;
}

// The whole window as the tool runs it: main dialog, file commands, and the communication
// window and terminal logging every line.
class CommWindowsTest : public testing::Test {
  protected:
    explicit CommWindowsTest(const std::string& camera = "color8k") : app_(camera) {}

    ~CommWindowsTest() override {
        // The host's log goes back to the recording host first, because the tee still refers to
        // the windows. comm_ goes before files_, which it was given by reference.
        app_.host.log = &app_.fake;
        comm_.reset();
        files_.reset();
    }

    // Creates the windows beside the main dialog, as the tool does before it connects.
    void MakeWindows() {
        ToolServices services{
            *app_.session, *app_.settings, *app_.factory, app_.host, &app_.progress, {}, {}};
        files_ = std::make_unique<FileCommands>(*app_.dialog, services, chooser_, luts_);
        comm_ = std::make_unique<CommWindows>(*app_.dialog, services, *files_, chooser_);
        // The tee needs the finished window object, so the host's log is switched over last. From
        // here on lines reach both the windows and the recording that SentLines reads.
        tee_ = std::make_unique<TeeLog>(*comm_, app_.fake);
        app_.host.log = tee_.get();
    }
    // Windows, then the main window shown and connected; the communication window shown. The
    // offscreen screen (800 x 600) has no room for both side by side, so it is opened as "Open
    // Communication Dialog" does.
    void Start() {
        MakeWindows();
        app_.ShowAndConnect();
        if (!comm_->ShowCommunicationBeside()) comm_->ShowCommunication();
        // A failed ASSERT leaves just this helper; the calling test would go on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&comm()));
    }

    CommunicationDialog& comm() { return comm_->communication(); }
    TerminalDialog& terminal() { return comm_->terminal(); }
    template <class T = QWidget>
    T* InComm(int id) {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The id
        // in the message tells which control was missing.
        T* control = FindChildById<T>(&comm(), id);
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }
    void Click(QWidget* root, int id) {
        auto* button = FindChildById<QPushButton>(root, id);
        ASSERT_NE(button, nullptr) << "no button " << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Moves a drop-down list of the communication window one item down, as the arrow key does.
    void ChooseNext(int comboId) {
        // The key needs an active window and a focused list to arrive. It is used instead of
        // setCurrentIndex because a combo box emits activated() for an operator's choice but not
        // for a change made by code.
        comm().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&comm()));
        auto* combo = InComm<QComboBox>(comboId);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
    }
    // `from` is a count taken earlier with SentLines. It is limited to the present size, so a log
    // that has become shorter gives an empty result and not an iterator past the end.
    std::vector<std::string> SentSince(size_t from) const {
        const std::vector<std::string> sent = SentLines(app_.fake);
        return {sent.begin() + static_cast<long>(std::min(from, sent.size())), sent.end()};
    }
    std::string Path(const std::string& name) const {
        return app_.dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // Declared first and so destroyed last: the objects below are built on its dialog, session and
    // settings.
    AppFixture app_;
    LutEditorSet luts_;
    FakeChooser chooser_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<CommWindows> comm_;
    std::unique_ptr<TeeLog> tee_;
};

// --- The terminal and both logs ------------------------------------------------------------------

TEST_F(CommWindowsTest, TerminalPutsTheLineOnTheWireAndBothLogsShowBothDirections) {
    Start();
    EXPECT_FALSE(terminal().isVisible());
    EXPECT_GT(terminal().log().lines().size(), 0u) << "the hidden terminal logged the start";
    app_.camera().Set(kAreaRegister, 2);
    // Both logs are emptied so that the rows compared below belong to this one request.
    terminal().log().Clear();
    comm().messages().Clear();
    // The simulator's record already holds the traffic of the start; the offset cuts it off.
    const size_t wireBefore = app_.server->WireBytes().size();

    app_.dialog->ShowTerminal();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&terminal()));
    auto* edit = FindChildById<QLineEdit>(&terminal(), ctrl::TerminalEdit);
    edit->setFocus();
    QTest::keyClicks(edit, "rd 0x01600310");
    QTest::keyClick(edit, Qt::Key_Return);

    QTRY_COMPARE(terminal().log().lines().size(), size_t{3});  // the receiver took the reply
    // The line typed goes out unchanged with CR LF added, and it stays in the edit field for
    // another use.
    EXPECT_EQ(app_.server->WireBytes().substr(wireBefore), "rd 0x01600310\r\n");
    EXPECT_EQ(edit->text(), QString("rd 0x01600310"));
    const QStringList rows = Rows(terminal().log());
    // One request and two reply lines make the three rows, newest on top, so they read backwards
    // from the prompt to the request.
    EXPECT_EQ(Unstamped(rows), (QStringList{"Rx: OK>", "Rx: 0x01600310=2", "Tx: rd 0x01600310"}));
    for (const QString& row : rows)
        EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\d  ").match(row).hasMatch())
            << row.toStdString();
    // The message list gets the same three lines without time stamp and direction.
    EXPECT_EQ(Rows(comm().messages()), (QStringList{"OK>", "0x01600310=2", "rd 0x01600310"}));
}

// Fault caught: the communication window put over the main window where the screen has no room
// for both; or kept from the operator when the Help menu asks for it.
TEST_F(CommWindowsTest, NeverOverTheMainWindowButOpensOnRequest) {
    MakeWindows();
    app_.ShowAndConnect();
    const QRect screen = app_.dialog->screen()->availableGeometry();
    // Checks the premise: main window, a gap of 4 and the dialog's preferred width must exceed the
    // screen. On a wider screen the window would have room, and the test would prove nothing.
    ASSERT_GT(app_.dialog->frameGeometry().width() + 4 + comm().sizeHint().width(), screen.width());
    EXPECT_FALSE(comm_->ShowCommunicationBeside());
    EXPECT_FALSE(comm().isVisible());
    TriggerMenu(*app_.dialog, kCmdCommunicationDialog);
    EXPECT_TRUE(comm().isVisible());
}

TEST_F(CommWindowsTest, LampFollowsTheLine) {
    // The window exists before the connection is made, so the lamp is seen going from off to on.
    MakeWindows();
    EXPECT_FALSE(comm().lampOnline());
    app_.ShowAndConnect();
    EXPECT_TRUE(comm().lampOnline());
    EXPECT_EQ(FindChildById<QLabel>(&comm(), ctrl::CommLineStatus)->text(), QString("Online"));
}

TEST_F(CommWindowsTest, HidingAndShowingAgainKeepEverything) {
    Start();
    InComm<QComboBox>(ctrl::CommArea)->setCurrentIndex(3);
    const QStringList messages = Rows(comm().messages());
    ASSERT_FALSE(messages.isEmpty());
    // Closing hides the window without destroying it, so the references to its list and controls
    // remain usable.
    comm().close();
    EXPECT_FALSE(comm().isVisible());
    TriggerMenu(*app_.dialog, kCmdCommunicationDialog);
    EXPECT_TRUE(comm().isVisible());
    EXPECT_EQ(Rows(comm().messages()), messages);
    EXPECT_EQ(InComm<QComboBox>(ctrl::CommArea)->currentIndex(), 3);
    EXPECT_TRUE(app_.fake.messages.empty()) << "the command has its window now";
}

TEST_F(CommWindowsTest, FactoryPageTerminalButtonShowsTheTerminal) {
    Start();
    // The Terminal button sits on a page of factory mode, which is therefore switched on before
    // that page is shown.
    app_.dialog->ToggleFactoryMode();
    auto* button = app_.Control<QPushButton>(ctrl::Terminal);
    app_.ShowPageOf(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(terminal().isVisible());
    EXPECT_TRUE(app_.fake.messages.empty());
}

// --- Flash areas on the wire ---------------------------------------------------------------------

TEST_F(CommWindowsTest, GetAreaReadsTheAreaRegister) {
    Start();
    // Set directly in the simulated camera, without traffic, so the one line expected below is the
    // button's own read.
    app_.camera().Set(kAreaRegister, 2);
    const size_t sent = SentLines(app_.fake).size();
    Click(&comm(), ctrl::CommGetArea);
    EXPECT_EQ(SentSince(sent), std::vector<std::string>{"rd 0x01600310"});
    EXPECT_EQ(InComm<QLabel>(ctrl::CommCurrentArea)->text(), QString("User 2 Data"));
    // With this fault the reply gives no usable value. The label must then drop "User 2 Data" and
    // not go on showing the area of the earlier read.
    app_.server->SetFault(Fault::NoEquals);
    Click(&comm(), ctrl::CommGetArea);
    EXPECT_EQ(InComm<QLabel>(ctrl::CommCurrentArea)->text(), QString("Unkown"));
}

TEST_F(CommWindowsTest, StoreThenLoadGoThroughTheAreaRegisters) {
    Start();
    const uint32_t exposure = test::ToolAddress(app_.camera(), cmd::ExposureTime);
    // The value 4321 is stored to area 2, overwritten with 1000 in the camera, and must be back
    // after Load.
    app_.camera().Set(exposure, 4321);
    InComm<QComboBox>(ctrl::CommArea)->setCurrentIndex(2);
    size_t sent = SentLines(app_.fake).size();
    Click(&comm(), ctrl::CommStore);
    // The order matters: the area is selected first, then the store command acts on the selected
    // area.
    EXPECT_EQ(SentSince(sent), (std::vector<std::string>{"wr 0x01600310 2", "wr 0x01600318 1"}));
    EXPECT_EQ(app_.MessageTexts(),
              std::vector<std::string>{"Completed to store current setting data!"});
    EXPECT_FALSE(app_.progress.IsShown());
    // The progress is hidden again by now; the text it kept shows that it was used for this store.
    EXPECT_EQ(app_.progress.MessageText(), QString("Now, Storing camera data."));
    EXPECT_TRUE(comm().isEnabled());

    // Without this change the field would show 4321 even if Load had done nothing.
    app_.camera().Set(exposure, 1000);
    sent = SentLines(app_.fake).size();
    Click(&comm(), ctrl::CommLoad);
    const std::vector<std::string> load = SentSince(sent);
    // Guards the two indexes below and asks for at least one more request, the start of the
    // reading that follows a load.
    ASSERT_GE(load.size(), 3u);
    EXPECT_EQ(load[0], "wr 0x01600310 2");
    EXPECT_EQ(load[1], "wr 0x01600314 1");
    EXPECT_EQ(app_.Text(ctrl::ExposureTime), QString("4321")) << "the camera was read again";
    // The main window's field can show 4321 only if it was refreshed from the camera after the
    // load.
    EXPECT_EQ(app_.fake.messages.size(), 1u) << "Load shows no box";
}

TEST_F(CommWindowsTest, StoreFollowsFactoryModeSwitchedInTheMainWindow) {
    Start();
    auto* store = InComm<QPushButton>(ctrl::CommStore);
    // Area 0 can be stored in factory mode only. The mode is switched in the main window, and the
    // button here has to follow at once in both directions.
    InComm<QComboBox>(ctrl::CommArea)->setCurrentIndex(0);
    EXPECT_FALSE(store->isEnabled());
    app_.dialog->ToggleFactoryMode();
    EXPECT_TRUE(store->isEnabled());
    app_.dialog->ToggleFactoryMode();
    EXPECT_FALSE(store->isEnabled());
    // Area 1 needs no factory mode, which is off again at this point.
    InComm<QComboBox>(ctrl::CommArea)->setCurrentIndex(1);
    EXPECT_TRUE(store->isEnabled());
}

TEST_F(CommWindowsTest, StoreAgainstASilentCameraClosesTheProgressAndShowsNoBox) {
    Start();
    // The lamp must be on beforehand, or its being off at the end would say nothing.
    ASSERT_TRUE(comm().lampOnline());
    app_.server->SetFault(Fault::Silent);
    const size_t sent = SentLines(app_.fake).size();
    Click(&comm(), ctrl::CommStore);  // waits out the 5000 ms of the area write
    // The area write failed, so the store command must not follow: it could act on an area the
    // operator did not choose.
    EXPECT_EQ(SentSince(sent), std::vector<std::string>{"wr 0x01600310 1"}) << "no store command";
    EXPECT_TRUE(app_.fake.messages.empty());
    EXPECT_FALSE(app_.progress.IsShown());
    // The window is usable again after the failure, not left disabled as during the operation.
    EXPECT_TRUE(comm().isEnabled());
    EXPECT_FALSE(comm().lampOnline());
    EXPECT_FALSE(app_.session->status().IsOnline());
}

// --- The line: port and speed --------------------------------------------------------------------

TEST_F(CommWindowsTest, AnotherPortReopensIdentifiesAndReadsTheCameraThere) {
    Start();
    // A camera of another family than the first, so the changed model proves that the new port was
    // identified anew.
    sim::SimServer other(test::SimConfigFrom("mono16k@2.0.0"));
    ASSERT_TRUE(other.Start());
    // Ports are mapped by their COM number from 1, while GetPortIndex counts from 0: COM2 is index
    // 1.
    app_.session->MapComPort(2, other.SlavePath());
    ChooseNext(ctrl::CommPort);  // COM2
    EXPECT_EQ(app_.session->channel().GetPortIndex(), 1);
    EXPECT_EQ(app_.session->model().family, CameraFamily::Mono16K);
    // This camera was started just now, so its counter holds no older reads. Identification begins
    // with a single read; more than 50 means that the settings were read too.
    EXPECT_GT(other.camera().ReadCount(), 50) << "read in full";
    EXPECT_TRUE(app_.fake.messages.empty());

    // COM3 leads nowhere: the port's own message, and nothing is sent or read.
    app_.session->MapComPort(3, Path("no-such-port"));
    const size_t sent = SentLines(app_.fake).size();
    ChooseNext(ctrl::CommPort);
    EXPECT_EQ(app_.session->channel().GetPortIndex(), 2);
    ASSERT_EQ(app_.fake.messages.size(), 1u) << "why the port did not open, and nothing else";
    EXPECT_EQ(app_.fake.messages[0].text, "Failed to initialize COM3 port!\ncannot open " +
                                              Path("no-such-port") + ": No such file or directory");
    EXPECT_TRUE(SentSince(sent).empty());
    // Nothing was identified on COM3, so the model of the last camera reached stays in force.
    EXPECT_EQ(app_.session->model().family, CameraFamily::Mono16K);
    // The list keeps the operator's choice although the port did not open.
    EXPECT_EQ(InComm<QComboBox>(ctrl::CommPort)->currentText(), QString("COM3"));
    other.Stop();
}

TEST_F(CommWindowsTest, LineSpeedChangesTheComputersSideOnlyThenIdentifiesAndReads) {
    Start();
    // Both counters are noted because the start has already read from this camera.
    const int writes = app_.camera().WriteCount();
    const int reads = app_.camera().ReadCount();
    // One step down the list, from 9600 to 115200. The simulated camera goes on answering, so a
    // full reading can follow.
    ChooseNext(ctrl::CommBaudRate);
    EXPECT_EQ(app_.session->channel().GetBaudRate(), 115200);
    EXPECT_EQ(InComm<QComboBox>(ctrl::CommBaudRate)->currentText(), QString("115200bps"));
    EXPECT_EQ(app_.camera().WriteCount(), writes) << "the camera's own rate is not written";
    EXPECT_GT(app_.camera().ReadCount(), reads + 50) << "identified and read in full";

    // A camera that no longer answers: the identification fails and nothing more is read.
    app_.server->SetFault(Fault::Silent);
    const size_t sent = SentLines(app_.fake).size();
    ChooseNext(ctrl::CommBaudRate);
    EXPECT_EQ(app_.session->channel().GetBaudRate(), 460800);
    EXPECT_EQ(InComm<QComboBox>(ctrl::CommBaudRate)->currentText(), QString("460800bps"));
    const std::vector<std::string> tried = SentSince(sent);
    // The silent camera gets the model name read and nothing else; a reload would have to wait for
    // one unanswered request after another.
    ASSERT_EQ(tried.size(), 1u) << "one identification read, no reload";
    EXPECT_EQ(test::AddressOf(tried[0]), test::ToolAddress(app_.camera(), cmd::ModelName));
    EXPECT_FALSE(comm().lampOnline());
}

TEST_F(CommWindowsTest, WheelOverAnUnfocusedListChangesNoLine) {
    Start();
    for (const int id : {ctrl::CommPort, ctrl::CommBaudRate}) {
        auto* combo = InComm<QComboBox>(id);
        const QPoint centre = combo->rect().center();
        // An angle of -120 is one notch downwards, which would move a list from item 0 to item 1.
        // The event goes straight to the list, which was never given the focus.
        QWheelEvent wheel(centre, combo->mapToGlobal(centre), QPoint(0, 0), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        EXPECT_EQ(combo->currentIndex(), 0) << id;
    }
    EXPECT_EQ(app_.session->channel().GetPortIndex(), 0);
    EXPECT_EQ(app_.session->channel().GetBaudRate(), 9600);
}

TEST_F(CommWindowsTest, StoredPortOutOfRangeReopensOnComOne) {
    // Index 20 lies outside the 16 ports of the list, 0 to 15. It is set before the windows are
    // made, because making them is what corrects it.
    app_.session->channel().SetPortIndex(Transport::ComPort, 20);
    MakeWindows();
    auto* ports = InComm<QComboBox>(ctrl::CommPort);
    EXPECT_EQ(ports->count(), 16);
    EXPECT_EQ(ports->currentText(), QString("COM1"));
    EXPECT_EQ(app_.session->channel().GetPortIndex(), 0);
    EXPECT_TRUE(app_.session->serial().IsOpen()) << "reopened at once";
}

TEST_F(CommWindowsTest, UncleanPreviousEndShowsTheComPort) {
    ASSERT_FALSE(app_.settings->PreviousShutdownWasClean());  // a fresh settings file
    // Another transport is selected first, so finding the COM port afterwards shows that creating
    // the windows switched it.
    app_.session->channel().SetMode(Transport::CameraLink2001);
    MakeWindows();
    EXPECT_EQ(app_.session->channel().GetMode(), Transport::ComPort);
    EXPECT_EQ(InComm<QComboBox>(ctrl::CommCategory)->currentText(), QString("Com Port"));
    EXPECT_EQ(InComm<QComboBox>(ctrl::CommPort)->itemText(0), QString("COM1"));
}

// --- Saving the logs -----------------------------------------------------------------------------

TEST_F(CommWindowsTest, MessageListSavesOldestFirstThenSaysDone) {
    Start();
    comm().messages().Clear();
    for (const char* line : {"first", "second"}) comm().AddMessage(line);
    // No extension is given, so the file name checked below shows that the default one was added.
    chooser_.path = Path("messages");
    Click(&comm(), ctrl::CommSaveMessages);
    ASSERT_EQ(chooser_.calls.size(), 1u);
    EXPECT_EQ(chooser_.calls[0].request.defaultExtension, "txt");
    EXPECT_EQ(chooser_.calls[0].request.filter, "txt file (*.txt)");
    // The file runs in order of arrival, the reverse of the list on screen, and ends its lines
    // with CR LF.
    EXPECT_EQ(test::ReadBytes(Path("messages.txt")), "first\r\nsecond\r\n");
    // The done line is added after the writing, which is why it is missing from the file just
    // saved.
    EXPECT_EQ(Rows(comm().messages()).front(), QString("Writing file has been done!"));
    // Again with no traffic between: the second file ends with the line the first save added.
    chooser_.path = Path("again.txt");
    Click(&comm(), ctrl::CommSaveMessages);
    EXPECT_EQ(test::ReadBytes(Path("again.txt")),
              "first\r\nsecond\r\nWriting file has been done!\r\n");
    // Replace answered No: nothing written.
    app_.fake.answer = MessageResult::No;
    // The chooser still returns again.txt, which exists, so the question comes up. Had the file
    // been written, it would hold the second done line too.
    Click(&comm(), ctrl::CommSaveMessages);
    EXPECT_EQ(test::ReadBytes(Path("again.txt")),
              "first\r\nsecond\r\nWriting file has been done!\r\n");
    // Two messages and one done line for each of the two completed saves make four.
    EXPECT_EQ(comm().messages().lines().size(), 4u) << "no done line for a save declined";
}

TEST_F(CommWindowsTest, TerminalLogSavesNewestFirstAsCsv) {
    Start();
    terminal().log().Clear();
    // A fixed clock makes the stamps predictable: 1714996984005 ms lies 184 s and 5 ms past a full
    // hour, which gives 03:04:005 as minutes, seconds and milliseconds.
    terminal().SetClock([] { return int64_t{1714996984005}; });
    terminal().AddLine("Tx: rd 0x01600310");
    terminal().AddLine("Rx: OK>");
    chooser_.path = Path("terminal");
    Click(&terminal(), ctrl::TerminalSave);
    ASSERT_EQ(chooser_.calls.size(), 1u);
    EXPECT_EQ(chooser_.calls[0].request.defaultExtension, "csv");
    EXPECT_EQ(chooser_.calls[0].request.filter, "CSV file (*.csv)");
    // Unlike the message list, the terminal is saved as it is shown, with the newest line first
    // and the time stamps kept.
    EXPECT_EQ(test::ReadBytes(Path("terminal.csv")),
              "03:04:005  Rx: OK>\r\n03:04:005  Tx: rd 0x01600310\r\n");
    // The name already has its extension, so the same file is written again.
    chooser_.path = Path("terminal.csv");
    Click(&terminal(), ctrl::TerminalSave);  // replace: Yes
    // The first save's done line is now the newest and leads the file. Stamp 11, text 28 and line
    // end 2 make the 41 characters compared.
    EXPECT_EQ(test::ReadBytes(Path("terminal.csv")).substr(0, 41),
              "03:04:005  Writing file has been done !\r\n");
}

TEST_F(CommWindowsTest, FileButtonsRunTheSettingFileCommands) {
    Start();
    chooser_.path = Path("camera.cam");
    Click(&comm(), ctrl::CommWriteSettingFile);
    ASSERT_EQ(chooser_.calls.size(), 1u);
    EXPECT_EQ(chooser_.calls[0].request.defaultExtension, "cam");
    EXPECT_TRUE(std::filesystem::exists(Path("camera.cam")));
    const int writes = app_.camera().WriteCount();
    // The chooser still names camera.cam, so the file written above is the one read back; the
    // higher write count shows its values being sent.
    Click(&comm(), ctrl::CommReadSettingFile);
    EXPECT_EQ(chooser_.calls.size(), 2u);
    EXPECT_GT(app_.camera().WriteCount(), writes) << "the file went to the camera";
    EXPECT_TRUE(app_.fake.messages.empty());
}

}  // namespace
}  // namespace cam
