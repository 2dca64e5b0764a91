// The main window on a simulated camera: start-up, commits of each control class, the key
// filter, the follow-up reads of a commit, the factory sequence, the close and reset flows and
// the model-dependent pages.

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "gui/AppFixture.h"
#include "protocol/ControlIds.h"
#include "support/ToolAddress.h"

namespace cam::test {
namespace {

// Captions in tab order, so that one list comparison checks the number, the names and the order of
// the pages.
QStringList TabCaptions(const QTabWidget& tabs) {
    QStringList captions;
    for (int i = 0; i < tabs.count(); ++i) captions << tabs.tabText(i);
    return captions;
}

TEST(AppWindow, StartUpFillsEveryPageFromTheCamera) {
    AppFixture app;
    // The register is set before the window connects, so 321 in the field can only come from the
    // start-up read.
    app.camera().Set(test::ToolAddress(app.camera(), cmd::Gamma), 321);
    app.ShowAndConnect();
    EXPECT_EQ(app.dialog->windowTitle(), "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool  Ver 0.10");
    EXPECT_EQ(app.Text(ctrl::Gamma), "321");
    EXPECT_EQ(app.Text(ctrl::InternalLineRate),
              QString::number(app.Register(cmd::InternalLineRate)));
    EXPECT_EQ(app.Text(ctrl::InternalLineRateMicros), "100.0000us");  // 8000 ticks of 12.5 ns
    EXPECT_TRUE(app.dialog->strip()->IsOnline());
    EXPECT_EQ(TabCaptions(*app.dialog->tabs()),
              QStringList({"User A", "User B", "User C", "User D"}));
    // The streamed message is evaluated only when the check fails, that is when the list has an
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(app.fake.messages.empty()) << app.fake.messages.front().text;
    EXPECT_TRUE(app.dialog->isEnabled());  // the progress window gave the owner back
}

TEST(AppWindow, EditCommitWritesAndShowsTheMicroseconds) {
    AppFixture app;
    app.ShowAndConnect();
    app.TypeAndLeave(ctrl::ExposureTime, "5000");
    EXPECT_EQ(app.Register(cmd::ExposureTime), 5000);
    EXPECT_EQ(app.Text(ctrl::ExposureTime), "5000");
    // 5000 ticks of 12.5 ns are 62.5 us.
    EXPECT_EQ(app.Text(ctrl::ExposureTimeMicros), "62.5000us");
    // The binding table must hold the new value as well as the field: it is the value a failed
    // step or choice goes back to.
    EXPECT_EQ(app.session->bindings().GetCommittedValue(ctrl::ExposureTime), 5000);
}

// Typing the text already shown and leaving the field runs the whole commit path, but the value
// equals the committed one, so the camera's write count must stand still.
TEST(AppWindow, FocusLeavingWithoutChangeWritesNothing) {
    AppFixture app;
    app.ShowAndConnect();
    const int writes = app.camera().WriteCount();
    app.TypeAndLeave(ctrl::ExposureTime, app.Text(ctrl::ExposureTime));
    EXPECT_EQ(app.camera().WriteCount(), writes);
}

// The requests the window sent since the log held `from` lines.
std::vector<std::string> RequestsSince(const AppFixture& app, size_t from) {
    // The log also holds lines that are not requests. rfind with position 0 tests for the prefix,
    // and substr(4) cuts it off, so "Tx: wr 0x... 4096" is returned as "wr 0x... 4096". The caller
    // takes `from` as the log's size just before the action under test, so the log must not be
    // cleared in between.
    std::vector<std::string> requests;
    for (size_t i = from; i < app.fake.terminal.size(); ++i)
        if (app.fake.terminal[i].rfind("Tx: ", 0) == 0)
            requests.push_back(app.fake.terminal[i].substr(4));
    return requests;
}

// The read request exactly as the log shows it: eight upper-case hex digits with leading zeros.
// The address is looked up for the camera in use, because the tests compare whole strings.
std::string Rd(AppFixture& app, CmdId cmdId) {
    char text[32];
    std::snprintf(text, sizeof text, "rd 0x%08X", test::ToolAddress(app.camera(), cmdId));
    return text;
}

std::string Wr(AppFixture& app, CmdId cmdId, int value) {
    char text[48];
    // The longest text is 25 characters: "wr 0x", eight hex digits, a space and up to eleven
    // characters for a negative int. It fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "wr 0x%08X %d", test::ToolAddress(app.camera(), cmdId), value);
    return text;
}

// A width that was written reads back the width and the line period; leaving the edit after
// Enter finds nothing to send and reads nothing back.
TEST(FollowUp, EnterRereadsAndTheUnchangedFocusOutReadsNothing) {
    AppFixture app;
    app.ShowAndConnect();
    auto* edit = app.Control<QLineEdit>(ctrl::Width);
    // A widget on a hidden tab page does not receive the focus, so its page is brought up first.
    app.ShowPageOf(edit);
    edit->setFocus();
    // With the old text selected, the keys replace it instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, "4096");
    // Both marks are taken after the typing and just before Enter, so the lists below hold only
    // what Enter causes.
    size_t log = app.fake.terminal.size();
    int reads = app.camera().ReadCount();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(RequestsSince(app, log),
              (std::vector<std::string>{Wr(app, cmd::Width, 4096), Rd(app, cmd::Width),
                                        Rd(app, cmd::InternalLineRate)}));
    // Counted at the camera too: the two reads in the log are all the reads that reached it.
    EXPECT_EQ(app.camera().ReadCount() - reads, 2);
    log = app.fake.terminal.size();
    reads = app.camera().ReadCount();
    // Losing the focus commits a second time, now with 4096 already committed, so there is nothing
    // to write and no reason to read back.
    edit->clearFocus();
    EXPECT_EQ(RequestsSince(app, log), std::vector<std::string>{});
    EXPECT_EQ(app.camera().ReadCount() - reads, 0);
}

// A spin step at the end of the range sends nothing and reads nothing; the step back writes
// and reads back as before.
TEST(FollowUp, SpinStepAtTheEndReadsNothing) {
    AppFixture app;
    app.ShowAndConnect();
    auto* spin = app.Control<UpDownControl>(ctrl::WidthSpin);
    // The limit is taken from the spin itself, so the test holds for whatever width range the
    // camera gives.
    const int top = spin->maximum();
    app.TypeAndLeave(ctrl::Width, QString::number(top));
    // Marked after the field was brought to the top, so the requests of that commit are not
    // counted against the step.
    size_t log = app.fake.terminal.size();
    spin->Step(+1);
    EXPECT_EQ(RequestsSince(app, log), std::vector<std::string>{});
    log = app.fake.terminal.size();
    spin->Step(-1);
    EXPECT_EQ(RequestsSince(app, log),
              (std::vector<std::string>{Wr(app, cmd::Width, top - 1), Rd(app, cmd::Width),
                                        Rd(app, cmd::InternalLineRate)}));
}

// The read requests among `requests`.
std::vector<std::string> ReadsOf(const std::vector<std::string>& requests) {
    // Drops the write, whose value depends on the data behind the chosen item; a case in the table
    // states only the reads that follow it.
    std::vector<std::string> reads;
    for (const std::string& r : requests)
        if (r.rfind("rd ", 0) == 0) reads.push_back(r);
    return reads;
}

struct ComboCase {
    int comboId;
    int item;                    // the item chosen, unlike the one shown at start-up
    std::vector<CmdId> rereads;  // the commands read back after the choice was written, in order
};

// GoogleTest finds this overload by argument type and uses it to name the case in a failure;
// without it the struct would be printed as raw bytes.
void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << "combo " << c.comboId << " item " << c.item;
}

// Holds no state: each case builds its own AppFixture, so a choice made in one cannot change the
// start of the next.
class ComboFollowUp : public testing::TestWithParam<ComboCase> {};

// A new item is written and its follow-up reads run; choosing the same item again sends
// nothing, so none of them run again.
TEST_P(ComboFollowUp, RereadsAfterAWriteOnly) {
    const ComboCase& c = GetParam();
    AppFixture app;
    app.ShowAndConnect();
    auto* combo = app.Control<QComboBox>(c.comboId);
    ASSERT_NE(combo, nullptr);
    // Guards the table: an item that is already shown would send nothing, and the reads expected
    // below would then be missing for the wrong reason.
    ASSERT_NE(combo->currentIndex(), c.item);
    size_t log = app.fake.terminal.size();
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it by hand.
    combo->setCurrentIndex(c.item);
    emit combo->activated(c.item);
    std::vector<std::string> expected;
    // The vectors are compared element by element, so the order of the reads in the table counts,
    // not just their presence.
    for (CmdId cmdId : c.rereads) expected.push_back(Rd(app, cmdId));
    EXPECT_EQ(ReadsOf(RequestsSince(app, log)), expected);
    log = app.fake.terminal.size();
    const int reads = app.camera().ReadCount();
    // The index has not moved since the last write, so this is the user picking the item already
    // committed.
    emit combo->activated(c.item);
    EXPECT_EQ(RequestsSince(app, log), std::vector<std::string>{});
    EXPECT_EQ(app.camera().ReadCount(), reads);
}

// On the colour camera.
INSTANTIATE_TEST_SUITE_P(
    FollowUp, ComboFollowUp,
    testing::Values(ComboCase{ctrl::BinningHorizontal,
                              1,
                              {cmd::WidthLimit, cmd::Width, cmd::OffsetX, cmd::InternalLineRate}},
                    ComboCase{ctrl::PixelFormat,
                              0,
                              {cmd::PixelFormat, cmd::ClConfiguration, cmd::DeviceTapGeometry,
                               cmd::InternalLineRate}},
                    ComboCase{ctrl::ClConfiguration,
                              1,
                              {cmd::DeviceTapGeometry, cmd::PixelFormat, cmd::InternalLineRate}},
                    ComboCase{ctrl::DeviceTapGeometry,
                              0,
                              {cmd::ClConfiguration, cmd::PixelFormat, cmd::InternalLineRate}},
                    ComboCase{ctrl::CameraLinkClkFrequency, 1, {cmd::InternalLineRate}},
                    ComboCase{ctrl::LutSelector, 1, {cmd::LutValue}},
                    ComboCase{ctrl::CcmSelector,
                              1,
                              {cmd::CcmA11, cmd::CcmA12, cmd::CcmA13, cmd::CcmA21, cmd::CcmA22,
                               cmd::CcmA23, cmd::CcmA31, cmd::CcmA32, cmd::CcmA33}}));

TEST(AppWindow, FailedWriteOnASilentCameraRevertsTheEdit) {
    AppFixture app;
    app.ShowAndConnect();
    const QString before = app.Text(ctrl::ExposureTime);
    // Set only after connecting, since the start-up needs a camera that answers.
    app.server->SetFault(sim::Fault::Silent);
    app.TypeAndLeave(ctrl::ExposureTime, "7777");
    EXPECT_EQ(app.Text(ctrl::ExposureTime), before);
    // The data behind the field must go back together with the text, or the rejected 7777 would
    // stay in the table while the old value is shown.
    EXPECT_EQ(app.session->bindings().GetDataValue(ctrl::ExposureTime), before.toInt());
    EXPECT_FALSE(app.dialog->strip()->IsOnline());
    EXPECT_TRUE(app.fake.messages.empty());  // no message on this path
}

TEST(AppWindow, GammaOutOfRangeIsNeverWritten) {
    AppFixture app;
    app.ShowAndConnect();
    const QString before = app.Text(ctrl::Gamma);
    const int writes = app.camera().WriteCount();
    // The gamma range ends at 700, so 800 is turned down in the window: the old text returns and
    // the camera's write count does not move.
    app.TypeAndLeave(ctrl::Gamma, "800");
    EXPECT_EQ(app.Text(ctrl::Gamma), before);
    EXPECT_EQ(app.camera().WriteCount(), writes);
    EXPECT_EQ(app.Register(cmd::Gamma), before.toInt());
}

TEST(AppWindow, SpinStepsWriteAndStopAtTheEndOfTheRange) {
    AppFixture app;
    app.ShowAndConnect();
    auto* spin = app.Control<UpDownControl>(ctrl::GammaSpin);
    app.TypeAndLeave(ctrl::Gamma, "699");
    spin->Step(+1);
    EXPECT_EQ(app.Register(cmd::Gamma), 700);
    // Two steps past the end must not add up inside the spin. If it counted on to 702, the step
    // back below would give 701 instead of 699.
    spin->Step(+1);
    spin->Step(+1);
    EXPECT_EQ(app.Register(cmd::Gamma), 700);
    EXPECT_EQ(app.Text(ctrl::Gamma), "700");
    spin->Step(-1);
    EXPECT_EQ(app.Register(cmd::Gamma), 699);
}

TEST(AppWindow, ArrowKeysInTheEditStepTheSpin) {
    AppFixture app;
    app.ShowAndConnect();
    app.TypeAndLeave(ctrl::Gamma, "200");
    auto* edit = app.Control<QLineEdit>(ctrl::Gamma);
    edit->setFocus();
    // Each arrow key is a full step with its own write: 200 goes up to 201, then down through 200
    // to 199, without Enter or a change of focus.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(app.Register(cmd::Gamma), 201);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(app.Register(cmd::Gamma), 199);
}

TEST(AppWindow, FailedSpinStepEndsAtTheCommittedValue) {
    AppFixture app;
    app.ShowAndConnect();
    app.TypeAndLeave(ctrl::Gamma, "300");
    app.server->SetFault(sim::Fault::NoEquals);  // the camera refuses every request
    app.Control<UpDownControl>(ctrl::GammaSpin)->Step(+1);
    EXPECT_EQ(app.Text(ctrl::Gamma), "300");
    // The spin's own position has to return as well as the text; left at 301, it would start the
    // next step from a value the camera never took.
    EXPECT_EQ(app.Control<UpDownControl>(ctrl::GammaSpin)->position(), 300);
    EXPECT_EQ(app.Register(cmd::Gamma), 300);
}

// A camera that clamps a value instead of refusing it: the field, the spin and the table show
// the value the camera kept, not the one typed.
TEST(AppWindow, ValueTheCameraKeptIsShownInsteadOfTheOneTyped) {
    AppFixture app;
    app.ShowAndConnect();
    app.camera().ClampWritesTo(test::ToolAddress(app.camera(), cmd::Gamma), 400);
    app.TypeAndLeave(ctrl::Gamma, "500");
    EXPECT_EQ(app.Register(cmd::Gamma), 400);
    EXPECT_EQ(app.Text(ctrl::Gamma), "400");
    // The committed value is the one read back, 400, not the 500 that was sent; later commits are
    // compared with it.
    EXPECT_EQ(app.session->bindings().GetCommittedValue(ctrl::Gamma), 400);
    // Starts one below the clamp: the first step reaches 400 unaltered, and only the second asks
    // for more than the camera keeps.
    app.TypeAndLeave(ctrl::Gamma, "399");
    app.Control<UpDownControl>(ctrl::GammaSpin)->Step(+1);
    app.Control<UpDownControl>(ctrl::GammaSpin)->Step(+1);  // 401, kept as 400
    EXPECT_EQ(app.Register(cmd::Gamma), 400);
    EXPECT_EQ(app.Text(ctrl::Gamma), "400");
    EXPECT_EQ(app.Control<UpDownControl>(ctrl::GammaSpin)->position(), 400);
}

TEST(AppWindow, ComboWriteRereadsTheLinePeriod) {
    AppFixture app;
    app.ShowAndConnect();
    auto* combo = app.Control<QComboBox>(ctrl::CameraLinkClkFrequency);
    // Changed behind the window's back, so 9000 can reach the field only if the line period is
    // read again after the clock is written.
    app.camera().Set(test::ToolAddress(app.camera(), cmd::InternalLineRate),
                     9000);  // as if the clock moved it
    const int index = combo->findText("65MHz");
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    // The register takes the frequency in MHz, not the index of the item in the list.
    EXPECT_EQ(app.Register(cmd::CameraLinkClkFrequency), 65);
    EXPECT_EQ(app.Text(ctrl::InternalLineRate), "9000");
    // 9000 ticks of 12.5 ns are 112.5 us, so the microseconds field follows the value that was
    // read again.
    EXPECT_EQ(app.Text(ctrl::InternalLineRateMicros), "112.5000us");
}

TEST(AppWindow, FailedComboWriteReturnsToTheCommittedItem) {
    AppFixture app;
    app.ShowAndConnect();
    auto* combo = app.Control<QComboBox>(ctrl::DeviceTapGeometry);
    const QString before = combo->currentText();
    app.server->SetFault(sim::Fault::NoEquals);
    // Any item other than the shown one will do; choosing the shown one would cause no write that
    // could fail.
    const int other = combo->currentIndex() == 0 ? 1 : 0;
    combo->setCurrentIndex(other);
    emit combo->activated(other);
    EXPECT_EQ(combo->currentText(), before);
    app.server->SetFault(sim::Fault::None);
    // The refused write must leave the window and the camera agreeing: the register still holds
    // what the table calls committed.
    EXPECT_EQ(app.Register(cmd::DeviceTapGeometry),
              app.session->bindings().GetCommittedValue(ctrl::DeviceTapGeometry));
}

// One entry in microseconds and the tick count it must become on the given camera. The camera text
// may carry a version after "@", which decides the length of a tick.
struct MicrosCase {
    const char* camera;
    const char* entry;
    int32_t ticks;
};

class LinePeriodEntry : public testing::TestWithParam<MicrosCase> {};

// Typing into the microseconds field writes the line period register in ticks, and the tick field
// beside it must show the same number.
TEST_P(LinePeriodEntry, WritesTheTicksOfTheCamerasClock) {
    AppFixture app(GetParam().camera);
    app.ShowAndConnect();
    app.TypeAndLeave(ctrl::InternalLineRateMicros, GetParam().entry);
    EXPECT_EQ(app.Register(cmd::InternalLineRate), GetParam().ticks);
    EXPECT_EQ(app.Text(ctrl::InternalLineRate), QString::number(GetParam().ticks));
}

// The entry is divided by the tick and the fraction dropped: 100 us / 12.5 ns is 8000, and 100 us
// / 10.4166666667 ns is 9600. 83.3333 us gives 7999.9968 and must be written as 7999, not rounded
// up to 8000. The two mono16k versions sit on either side of the change in tick length.
INSTANTIATE_TEST_SUITE_P(
    Ticks, LinePeriodEntry,
    testing::Values(MicrosCase{"color8k", "100", 8000},        // 12.5 ns tick
                    MicrosCase{"mono16k@2.0.0", "100", 9600},  // 10.4166666667 ns tick
                    MicrosCase{"mono16k@2.0.0", "83.3333", 7999},
                    MicrosCase{"mono16k@1.9.9", "100", 8000}));  // below version 200

// The second entry differs as text, but both come to 8000 ticks, so the comparison has to be made
// on the value and not on what was typed.
TEST(AppWindow, SameMicrosecondsAgainWritesNothing) {
    AppFixture app;
    app.ShowAndConnect();
    app.TypeAndLeave(ctrl::InternalLineRateMicros, "100");
    const int writes = app.camera().WriteCount();
    app.TypeAndLeave(ctrl::InternalLineRateMicros, "100.0000");
    EXPECT_EQ(app.camera().WriteCount(), writes);
    EXPECT_EQ(app.Text(ctrl::InternalLineRateMicros), "100.0000us");
}

// Ctrl+Shift+F12 starts the sequence and the letters follow one by one. They are sent as plain key
// clicks with no Shift key of their own, because a Shift press between the letters cancels the
// sequence.
void TypeFactorySequence(QWidget* target, const char* letters) {
    QTest::keyClick(target, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    for (const char* c = letters; *c; ++c) QTest::keyClick(target, *c);
}

TEST(AppWindow, FactorySequenceShowsAndHidesFactoryA) {
    AppFixture app;
    app.ShowAndConnect();
    QTabWidget& tabs = *app.dialog->tabs();
    // Starts away from the first page, so that index 0 below shows that turning factory mode on
    // changed the page.
    tabs.setCurrentIndex(2);
    QWidget* target = app.Control<QComboBox>(ctrl::LineTriggerMode);
    target->setFocus();
    TypeFactorySequence(target, "WEK");
    EXPECT_EQ(tabs.count(), 5);
    EXPECT_EQ(tabs.tabText(4), "Factory A");
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_TRUE(app.dialog->factoryModeOn());
    EXPECT_TRUE(app.dialog->FactoryPopup()->isEnabled());
    app.Reactivate();
    target->setFocus();
    // The same keys switch the mode off again. The page is taken out of the tabs, not just
    // disabled, so the count falls back to four.
    TypeFactorySequence(target, "WEK");
    EXPECT_EQ(tabs.count(), 4);
    EXPECT_FALSE(app.dialog->FactoryPopup()->isEnabled());
}

TEST(AppWindow, WrongLetterOrShiftCancelsTheSequence) {
    AppFixture app;
    app.ShowAndConnect();
    QWidget* target = app.Control<QComboBox>(ctrl::LineTriggerMode);
    target->setFocus();
    // The wrong second letter ends the sequence, so the K that follows must not complete it.
    TypeFactorySequence(target, "WXK");
    QTest::keyClick(target, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(target, 'W');
    // All three letters are right this time; only the Shift press between W and E spoils the
    // sequence.
    QTest::keyClick(target, Qt::Key_Shift);
    QTest::keyClick(target, 'E');
    QTest::keyClick(target, 'K');
    EXPECT_EQ(app.dialog->tabs()->count(), 4);
    EXPECT_FALSE(app.dialog->factoryModeOn());
}

TEST(AppWindow, AccessCodeComesFromTheSettings) {
    AppFixture app;
    // The fixture's dialog is dropped before the code is changed, and a new one is built on the
    // same session and settings once the file holds the new code.
    app.dialog.reset();
    // The temporary QSettings saves its change when it is destroyed at the end of this statement,
    // so the code is in the file before the new dialog exists.
    QSettings(QString::fromStdString(app.settings->FileName()), QSettings::IniFormat)
        .setValue(kFactoryAccessCodeName, "QOR");
    ToolServices services{
        *app.session, *app.settings, *app.factory, app.host, &app.progress, {}, {}};
    app.dialog = std::make_unique<MainDialog>(services);
    app.ShowAndConnect();
    QWidget* target = app.Control<QComboBox>(ctrl::LineTriggerMode);
    target->setFocus();
    // The code from the settings replaces the usual one instead of being added to it, so WEK must
    // now do nothing.
    TypeFactorySequence(target, "WEK");
    EXPECT_EQ(app.dialog->tabs()->count(), 4);
    TypeFactorySequence(target, "QOR");
    EXPECT_EQ(app.dialog->tabs()->count(), 5);
}

TEST(AppWindow, ColourThenMonoCameraReshapesTheCombos) {
    AppFixture app("color8k");
    app.ShowAndConnect();
    EXPECT_EQ(app.Items(ctrl::ClConfiguration), QStringList({"Base", "EightyBit"}));
    EXPECT_EQ(app.Items(ctrl::LutSelector), QStringList({"Green", "Blue", "Red"}));
    // The trailing space belongs to the item's text, and contains() compares whole strings, so it
    // must stay in both checks.
    EXPECT_TRUE(app.Items(ctrl::DeviceTapGeometry).contains("Geometry_1X1 "));
    app.StartCamera("mono8k");
    // The camera behind the window has been replaced, so the channel is reopened before Reload
    // reads over it. Reload then has to rebuild the lists for the new model.
    ASSERT_TRUE(app.session->channel().Reopen());
    TriggerMenu(*app.dialog, kCmdReload);
    EXPECT_EQ(app.Items(ctrl::ClConfiguration), QStringList({"Base", "Full", "EightyBit"}));
    EXPECT_EQ(app.Items(ctrl::LutSelector), QStringList({"User"}));
    EXPECT_FALSE(app.Items(ctrl::DeviceTapGeometry).contains("Geometry_1X1 "));
    // The register value travels in the item data, not in the index. Index 1 is EightyBit on the
    // colour camera but Full on the mono one, so code that used the index would write the wrong
    // configuration.
    EXPECT_EQ(app.Control<QComboBox>(ctrl::ClConfiguration)->itemData(1).toInt(),
              2);  // "Full" keeps value 2
    // After the lists are rebuilt, the value behind the combo must still match the camera, even
    // though the items have moved.
    EXPECT_EQ(app.dialog->values().GetControlValue(ctrl::ClConfiguration),
              app.Register(cmd::ClConfiguration));
    EXPECT_FALSE(app.Control(ctrl::CcmEnable)->isEnabled());  // colour matrix off on a mono camera
}

TEST(AppWindow, ColourMatrixIsReadOnlyForAUserSet) {
    AppFixture app("color8k");
    app.ShowAndConnect();
    auto* selector = app.Control<QComboBox>(ctrl::CcmSelector);
    // The coefficients are disabled for the item shown at start and become editable once item 1 is
    // chosen.
    EXPECT_FALSE(app.Control(ctrl::CcmA11)->isEnabled());
    // Set after the start-up read, so 1234 appears in the field only if choosing the set reads its
    // coefficients again.
    app.camera().Set(test::ToolAddress(app.camera(), cmd::CcmA11), 1234);
    selector->setCurrentIndex(1);
    emit selector->activated(1);
    EXPECT_TRUE(app.Control(ctrl::CcmA11)->isEnabled());
    EXPECT_EQ(app.Text(ctrl::CcmA11), "1234");
}

}  // namespace
}  // namespace cam::test
