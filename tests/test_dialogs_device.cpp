// The device windows on a simulated camera: "About This Control" with its fields, placeholders,
// user ID protection and save; "Device User ID"; "Device Serial Number" with its ten fields and
// the factory-only "Save". Message boxes go to the fake host, so nothing blocks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "dialogs/AboutDialog.h"
#include "dialogs/BusyWindowList.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/SerialNumberDialog.h"
#include "dialogs/StatusStrip.h"
#include "dialogs/UserIdDialog.h"
#include "gui/Accessible.h"
#include "gui/FindControl.h"
#include "protocol/ControlIds.h"
#include "protocol/DeviceInfo.h"
#include "protocol/IdentityWrite.h"
#include "support/SimFixture.h"
#include "support/ToolAddress.h"
#include "support/WireLog.h"

namespace cam {
namespace {

using test::AccessibleName;

using sim::Fault;
using test::SentLines;
using test::SimFixture;

const QString kWebAddress = QStringLiteral("https://www.example.com/");
// The User ID starts here and its last word is at 0x1C0, as the save test shows: 0x184 + 60 =
// 0x1C0. With that four-byte word the field holds 64 bytes, which is why the refusal tests use 65
// characters.
constexpr uint32_t kUserIdAddress = 0x00000184;
constexpr uint32_t kSerialAddress = 0x00000144;
constexpr int kLoadTimeoutMs = 15000;  // a silent camera takes one read time-out

// Looks for a line edit first and then for a label, so tests can read both kinds by id. A missing
// control is recorded as a failure but does not stop the test; the empty string returned then
// cannot pass for an empty field.
QString TextOf(const QWidget& window, int id) {
    if (auto* edit = FindChildById<QLineEdit>(&window, id)) return edit->text();
    if (auto* label = FindChildById<QLabel>(&window, id)) return label->text();
    ADD_FAILURE() << "no text control " << id;
    return {};
}

// Shows the window and waits until it has read the camera.
void OpenAndRead(DeviceDialog& window) {
    window.show();
    // The wait keeps the event loop running, so timers and paint events are delivered, and it ends
    // as soon as IsLoaded() turns true. The limit must stay longer than one read time-out, or the
    // silent-camera test would give up too early.
    QTRY_VERIFY_WITH_TIMEOUT(window.IsLoaded(), kLoadTimeoutMs);
}

// Works for push buttons and radio buttons alike, through their common base. It sends real mouse
// events, which a disabled button ignores, so the User ID tests must click the enabling radio
// button before the save button.
void Click(const QWidget& window, int id) {
    auto* button = test::FindControl<QAbstractButton>(window, id);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces the text of edit `id` as typed.
void Type(const QWidget& window, int id, const QString& text) {
    auto* edit = test::FindControl<QLineEdit>(window, id);
    ASSERT_NE(edit, nullptr);
    // Selecting everything and pressing Delete empties the field first; without that the
    // keystrokes would be added to the text read from the camera.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// --- About This Control: the fields of each family ---------------------------------------------

struct FamilyCase {
    // Becomes the suffix of the test name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    CameraFamily family;
    const char* version;
    const char* model;
    const char* sensor;
};

// Holds no simulator of its own: the camera family comes from the parameter, so the test body has
// to build the SimFixture itself.
class AboutFields : public testing::TestWithParam<FamilyCase> {};

TEST_P(AboutFields, ShowTitleVersionAndEveryCameraField) {
    const FamilyCase& c = GetParam();
    SimFixture f(c.family, "", c.version);
    ASSERT_TRUE(f.Open());
    // Must come before the window opens, because the fields are filled by the read that follows
    // show().
    f.camera().SetText(kUserIdAddress, "Line 3 left");
    AboutDialog about(nullptr, *f.session, kWebAddress);
    OpenAndRead(about);
    EXPECT_EQ(about.windowTitle(), "About This Control");
    EXPECT_EQ(TextOf(about, ctrl::AboutTitle), "LQ-4100A_TZ-QLK LQ-82000A-QLK Control Tool");
    EXPECT_EQ(TextOf(about, ctrl::AboutVersion), "0.10");
    EXPECT_EQ(TextOf(about, ctrl::AboutWebAddress), kWebAddress);
    // Model, sensor and device version vary with the case; the other eight values are the same for
    // all three families. The device version must equal the one handed to SimFixture above.
    const std::pair<int, QString> expected[] = {
        {ctrl::AboutVendorName, "CamSim"},       {ctrl::AboutModelName, c.model},
        {ctrl::AboutSerialNumber, "SIM0000001"}, {ctrl::AboutDeviceType, "Transmitter"},
        {ctrl::AboutScanType, "Linescan"},       {ctrl::AboutSensorId, c.sensor},
        {ctrl::AboutDeviceVersion, c.version},   {ctrl::AboutFpgaVersion, "2.1.0.4"},
        {ctrl::AboutFirmwareVersion, "1.0.2.0"}, {ctrl::AboutXmlVersion, "1.0.0.1"},
        {ctrl::AboutUserId, "Line 3 left"},
    };
    for (const auto& [id, text] : expected) {
        QLineEdit* edit = test::FindControl<QLineEdit>(about, id);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), text) << id;
        // The mask leaves out the other alignment bits, so a vertical alignment set on the field
        // does not disturb the comparison.
        EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter) << id;
        // Only the User ID may be writable. It is still disabled at first, which is a separate
        // state that UserIdIsProtectedUntilEditingIsEnabled checks.
        EXPECT_EQ(edit->isReadOnly(), id != ctrl::AboutUserId) << id;
    }
    EXPECT_EQ(TextOf(about, ctrl::AboutDeviceVersionLabel), "Device Version");
    EXPECT_TRUE(test::FindControl<StatusStrip>(about, ctrl::AboutStrip)->IsOnline());
}

INSTANTIATE_TEST_SUITE_P(Families, AboutFields,
                         testing::Values(FamilyCase{"Mono8K", CameraFamily::Mono8K, "1.0.0",
                                                    "LQ-4100A-QLK", "SIM-8K-M"},
                                         FamilyCase{"Color8K", CameraFamily::Color8K, "1.2.3",
                                                    "LQ-4100TZ-QLK", "SIM-8K-C"},
                                         FamilyCase{"Mono16K", CameraFamily::Mono16K, "2.0.0",
                                                    "LQ-82000A-QLK", "SIM-16K-M"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- About This Control: behaviour --------------------------------------------------------------

class About : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(f_.Open()); }
    // Returns a window that has finished its read, so whatever a test puts into the camera must be
    // there before this call. The caller keeps the window in a local variable, so it is destroyed
    // before f_ and its session.
    std::unique_ptr<AboutDialog> Open() {
        auto about = std::make_unique<AboutDialog>(nullptr, *f_.session, kWebAddress);
        OpenAndRead(*about);
        return about;
    }
    // The log also holds the traffic of opening the window. Tests therefore take this count just
    // before a click and compare it, or index from it, afterwards.
    size_t SentCount() { return SentLines(f_.fake).size(); }

    SimFixture f_{CameraFamily::Color8K};
};

// Serves two tests: the window before it is shown, and the window after a camera failed to answer.
// Both must show the same texts, with four-part question marks for the version fields.
const std::pair<int, const char*> kPlaceholders[] = {
    {ctrl::AboutVendorName, "?"},
    {ctrl::AboutModelName, "?"},
    {ctrl::AboutSerialNumber, "?"},
    {ctrl::AboutDeviceType, "?"},
    {ctrl::AboutScanType, "?"},
    {ctrl::AboutSensorId, "?"},
    {ctrl::AboutDeviceVersion, "?.?.?.?"},
    {ctrl::AboutFpgaVersion, "?.?.?.?"},
    {ctrl::AboutFirmwareVersion, "?.?.?.?"},
    {ctrl::AboutXmlVersion, "?.?.?.?"},
    {ctrl::AboutUserId, "?"},
};

// Fault caught: a read-only field announced as "?.?.?.?" or "Camera Data" instead of what it
// shows.
TEST(DeviceFieldNames, EveryFieldIsAnnouncedByItsLabel) {
    // The camera is not opened and no window is shown here, so the accessible names must already
    // be in place when the constructors return.
    test::SimFixture f{CameraFamily::Color8K};
    AboutDialog about(nullptr, *f.session, "https://www.example.com/");
    int named = 0;
    for (auto* edit : about.findChildren<QLineEdit*>()) {
        QLabel* label = nullptr;
        // Only direct children of the edit's parent are searched, so a field and its label must
        // share one parent and be tied with setBuddy(). A field without such a label fails the
        // assertion below.
        for (auto* sibling :
             edit->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (sibling->buddy() == edit) label = sibling;
        ASSERT_NE(label, nullptr) << ControlId(edit);
        // The ampersand in a label marks its shortcut letter and is not spoken, so it is removed
        // before comparing: "&Name" would have to be announced as "Name".
        EXPECT_EQ(AccessibleName(edit), label->text().remove('&')) << ControlId(edit);
        ++named;
    }
    // Makes sure the loop really met the fields; with no edits found, it would otherwise pass
    // without checking anything.
    EXPECT_EQ(named, 11);
    UserIdDialog userId(nullptr, *f.session);
    EXPECT_EQ(AccessibleName(test::FindControl<QLineEdit>(userId, ctrl::UserIdEdit)),
              "Device User ID");
    SerialNumberDialog serial(nullptr, *f.session, false);
    // The index counts from zero and the announced position from one, so field 2 is character 3.
    EXPECT_EQ(AccessibleName(test::FindControl<QLineEdit>(serial, ctrl::SerialNumberChars[2])),
              "Device Serial Number character 3");
}

TEST_F(About, PlaceholdersUntilTheCameraIsRead) {
    AboutDialog about(nullptr, *f_.session, kWebAddress);
    for (const auto& [id, text] : kPlaceholders) EXPECT_EQ(TextOf(about, id), text) << id;
    EXPECT_TRUE(SentLines(f_.fake).empty()) << "nothing is read before the window shows";
}

// No camera: the firmware read waits out its time-out and nothing else is read. Meanwhile the
// window repaints and shows the wait cursor.
TEST_F(About, SilentCameraLeavesPlaceholdersAndTheWindowPaints) {
    f_.server->SetFault(Fault::Silent);
    AboutDialog about(nullptr, *f_.session, kWebAddress);
    int paintsWhileBusy = 0;
    bool busyInTimer = false;
    bool waitCursor = false;
    // Counts the window's paint events, but only while a read is in progress. Returning false
    // passes each event on, so the window still paints as usual.
    struct PaintCounter : QObject {
        AboutDialog* window;
        int* count;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && window->IsBusy()) ++*count;
            return false;
        }
    } counter;
    counter.window = &about;
    counter.count = &paintsWhileBusy;
    about.installEventFilter(&counter);
    // The timer can fire only if events are handled while the read waits, so 200 ms has to be
    // shorter than the read time-out. It stores what it sees for the checks after loading, and
    // update() asks for a repaint that the counter can catch. With the window as context, it
    // cannot fire after the window is gone.
    QTimer::singleShot(200, &about, [&] {
        busyInTimer = about.IsBusy();
        const QCursor* cursor = QApplication::overrideCursor();
        waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
        about.update();
    });
    OpenAndRead(about);
    EXPECT_TRUE(busyInTimer) << "no events ran while the read waited";
    EXPECT_TRUE(waitCursor);
    EXPECT_GT(paintsWhileBusy, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor was restored";
    for (const auto& [id, text] : kPlaceholders) EXPECT_EQ(TextOf(about, id), text) << id;
    EXPECT_EQ(TextOf(about, ctrl::AboutVersion), "0.10");
    // Comparing the whole log proves that one unanswered read ends the sequence; trying the
    // remaining fields would cost a further time-out for each.
    EXPECT_EQ(SentLines(f_.fake), std::vector<std::string>{"rd 0x01600088"});
    EXPECT_FALSE(test::FindControl<StatusStrip>(about, ctrl::AboutStrip)->IsOnline());
}

TEST_F(About, CodedFieldsOutsideTheirTables) {
    // Both registers are set before Open(), which reads them. Device type 7 must give the text for
    // unlisted codes, and scan type 2 must give "Areascan3D".
    f_.camera().Set(test::ToolAddress(f_.camera(), cmd::DeviceType), 7);
    f_.camera().Set(test::ToolAddress(f_.camera(), cmd::ScanType), 2);
    auto about = Open();
    EXPECT_EQ(TextOf(*about, ctrl::AboutDeviceType), "Unkown");
    EXPECT_EQ(TextOf(*about, ctrl::AboutScanType), "Areascan3D");
}

// Fault caught: a coded field whose read failed shown as "Unkown", a text the camera never gave.
TEST_F(About, FailedCodedReadsKeepTheirPlaceholders) {
    // Only this one address is refused, so the camera still answers the rest. Unlike a silent
    // camera, a single refused read must not stop the fields after it.
    f_.camera().RefuseReadsOf(test::ToolAddress(f_.camera(), cmd::DeviceType));
    auto about = Open();
    EXPECT_EQ(TextOf(*about, ctrl::AboutDeviceType), "?");
    EXPECT_EQ(TextOf(*about, ctrl::AboutScanType), "Linescan") << "the next field was read";
}

TEST_F(About, UserIdIsProtectedUntilEditingIsEnabled) {
    auto about = Open();
    auto* userId = test::FindControl<QLineEdit>(*about, ctrl::AboutUserId);
    auto* save = test::FindControl<QPushButton>(*about, ctrl::AboutSaveUserId);
    auto* protect = test::FindControl<QRadioButton>(*about, ctrl::AboutProtectUserId);
    auto* enable = test::FindControl<QRadioButton>(*about, ctrl::AboutEnableUserId);
    EXPECT_FALSE(userId->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(protect->isChecked());
    EXPECT_FALSE(enable->isChecked());
    // The two radio buttons exclude each other, and the field and the save button follow them
    // together. Both directions are clicked, so protecting again must undo everything that
    // enabling did.
    Click(*about, ctrl::AboutEnableUserId);
    EXPECT_TRUE(userId->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(protect->isChecked());
    Click(*about, ctrl::AboutProtectUserId);
    EXPECT_FALSE(userId->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(enable->isChecked());
}

TEST_F(About, SaveWritesTheUserIdThenRewritesTheLastWord) {
    // A recognisable value in the last word of the field. The save must read it and write the same
    // 12345 back, so the two final log lines can be told from ordinary text writes.
    f_.camera().Set(kUserIdLastWordAddress, 12345);
    auto about = Open();
    Click(*about, ctrl::AboutEnableUserId);
    Type(*about, ctrl::AboutUserId, "Line 3 left");
    const size_t before = SentCount();
    Click(*about, ctrl::AboutSaveUserId);
    const std::vector<std::string> sent = SentLines(f_.fake);
    // Five lines are expected after the click. The last two, at before + 3 and before + 4, are the
    // read of the last word and its rewrite, and their order matters because the value written is
    // the one just read.
    ASSERT_EQ(sent.size(), before + 5);
    EXPECT_EQ(sent[before + 3], "rd 0x000001C0");
    EXPECT_EQ(sent[before + 4], "wr 0x000001C0 12345");
    EXPECT_EQ(f_.camera().GetText(kUserIdAddress), "Line 3 left");
    ASSERT_EQ(f_.fake.messages.size(), 1u);
    EXPECT_EQ(f_.fake.messages[0].text, "Writing the User ID \"Line 3 left\" has been completed.");
    EXPECT_EQ(f_.fake.messages[0].icon, MessageIcon::Information);
}

struct RefusedCase {
    const char* name;
    QString text;
    const char* message;  // first line
};

// About already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AboutRefuses : public About, public testing::WithParamInterface<RefusedCase> {};

TEST_P(AboutRefuses, NothingIsSent) {
    auto about = Open();
    Click(*about, ctrl::AboutEnableUserId);
    // Sets the text directly, so that the 65 characters and the euro sign reach the save check
    // without depending on keystrokes.
    test::FindControl<QLineEdit>(*about, ctrl::AboutUserId)->setText(GetParam().text);
    const size_t before = SentCount();
    Click(*about, ctrl::AboutSaveUserId);
    EXPECT_EQ(SentCount(), before);
    ASSERT_EQ(f_.fake.messages.size(), 1u);
    const std::string& text = f_.fake.messages[0].text;
    // Only the first line is compared. For a message without a line break, find() returns npos and
    // substr() then takes the whole text.
    EXPECT_EQ(text.substr(0, text.find('\n')), GetParam().message);
    EXPECT_EQ(f_.fake.messages[0].icon, MessageIcon::Error);
}

// The first text is one byte over the 64-byte field. The second ends in the euro sign, three bytes
// in UTF-8 and absent from Latin-1, so it is refused for its content although it is short.
INSTANTIATE_TEST_SUITE_P(
    Texts, AboutRefuses,
    testing::Values(RefusedCase{"SixtyFiveBytes", QString(65, QLatin1Char('u')),
                                "User ID string is too long !!"},
                    RefusedCase{"NoSingleByte", QString::fromUtf8("Cam \xE2\x82\xAC"),
                                "Couldn't write the User ID."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(About, EmptyUserIdWritesNothingAndReportsEmptyQuotes) {
    auto about = Open();
    Click(*about, ctrl::AboutEnableUserId);
    test::FindControl<QLineEdit>(*about, ctrl::AboutUserId)->clear();
    const std::vector<std::string> before = SentLines(f_.fake);
    Click(*about, ctrl::AboutSaveUserId);
    std::vector<std::string> sent = SentLines(f_.fake);
    // Drops the lines logged before the click, leaving only what the save sent. The check below
    // looks at the start address alone, so traffic to the last word would not fail this test.
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(before.size()));
    EXPECT_EQ(test::LinesAt(sent, kUserIdAddress).size(), 0u);
    ASSERT_EQ(f_.fake.messages.size(), 1u);
    EXPECT_EQ(f_.fake.messages[0].text, "Writing the User ID \"\" has been completed.");
}

TEST_F(About, EnterDoesNothingAndEscapeCloses) {
    auto about = Open();
    Click(*about, ctrl::AboutEnableUserId);
    const size_t before = SentCount();
    // A dialog can pass Enter on to a default button, so both the main key and the keypad key are
    // tried from the field, the save button and a radio button. Editing is enabled first;
    // otherwise the disabled controls would prove nothing.
    for (int id : {ctrl::AboutUserId, ctrl::AboutSaveUserId, ctrl::AboutEnableUserId}) {
        QTest::keyClick(test::FindControl<QWidget>(*about, id), Qt::Key_Return);
        QTest::keyClick(test::FindControl<QWidget>(*about, id), Qt::Key_Enter);
    }
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(SentCount(), before);
    EXPECT_TRUE(f_.fake.messages.empty());
    QTest::keyClick(about.get(), Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->result(), QDialog::Rejected);
}

TEST_F(About, WebAddressOpensWithTheDesktopHandler) {
    auto about = Open();
    LinkLabel* link = about->webAddressLabel();
    EXPECT_TRUE(link->IsLink());
    EXPECT_EQ(link->TextColor(), QColor(0, 0, 255));
    EXPECT_TRUE(link->font().underline());
    QString opened;
    // Replaces the opener so that the click records the address instead of starting a browser.
    link->SetOpener([&opened](const QString& text) {
        opened = text;
        return true;
    });
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opened, kWebAddress);
}

TEST_F(About, ReadsAgainOnEveryOpening) {
    // Each pass changes the camera's text and builds a new window. The second must show "second",
    // so nothing may be kept from the first, and the User ID must be protected again.
    for (const char* userId : {"first", "second"}) {
        f_.camera().SetText(kUserIdAddress, userId);
        auto about = Open();
        EXPECT_EQ(TextOf(*about, ctrl::AboutUserId), userId);
        EXPECT_TRUE(test::FindControl<QRadioButton>(*about, ctrl::AboutProtectUserId)->isChecked());
    }
}

// --- Registration, shared by the three windows ---------------------------------------------------

struct WindowCase {
    const char* name;
    // A factory rather than a finished window, because the session exists only once the test has
    // built its fixture. It also hides the different constructor arguments of the three windows.
    std::function<std::unique_ptr<DeviceDialog>(CameraSession&)> make;
    int stripId;
};

class DeviceWindows : public testing::TestWithParam<WindowCase> {};

// No two visible controls overlap, and every text and button is as wide as its text needs.
void ExpectControlsApartAndUnclipped(const QWidget& window) {
    std::vector<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Containers are left out because they naturally overlap their own children. isVisible()
        // is true only in a shown window, so this check has to run after OpenAndRead().
        const bool leaf = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                          qobject_cast<QAbstractButton*>(w) || qobject_cast<StatusStrip*>(w);
        if (leaf && w->isVisible()) controls.push_back(w);
    }
    ASSERT_GT(controls.size(), 2u);
    // Positions are relative to each widget's parent, so they are mapped to the window before
    // controls from different containers are compared.
    const auto frame = [&window](const QWidget* w) {
        return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        // Line edits and status strips are exempt, since the size hint of a line edit does not
        // follow its text.
        if (!qobject_cast<QLineEdit*>(controls[i]) && !qobject_cast<StatusStrip*>(controls[i])) {
            EXPECT_GE(controls[i]->width(), controls[i]->sizeHint().width())
                << ControlId(controls[i]) << " is clipped";
        }
        // Starting at i + 1 compares each pair once and never a control with itself; four controls
        // give six pairs. Controls that merely touch share no pixel and do not count as
        // overlapping.
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(frame(controls[i]).intersects(frame(controls[j])))
                << ControlId(controls[i]) << " overlaps " << ControlId(controls[j]);
    }
}

TEST_P(DeviceWindows, RegisteredWhileTheyLiveWithTheirStrip) {
    SimFixture f(CameraFamily::Mono8K);
    ASSERT_TRUE(f.Open());
    auto window = GetParam().make(*f.session);
    // Kept for the lookup after reset(). By then the window is gone, so the pointer may be
    // compared but not dereferenced.
    QWidget* raw = window.get();
    EXPECT_TRUE(BusyWindows().Contains(raw));
    auto* strip = test::FindControl<StatusStrip>(*window, GetParam().stripId);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->IsOnline()) << "red before the first exchange";
    OpenAndRead(*window);
    EXPECT_TRUE(strip->IsOnline());
    EXPECT_TRUE(window->isModal());
    ExpectControlsApartAndUnclipped(*window);
    window.reset();
    EXPECT_FALSE(BusyWindows().Contains(raw));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DeviceWindows,
    testing::Values(WindowCase{"About",
                               [](CameraSession& s) -> std::unique_ptr<DeviceDialog> {
                                   return std::make_unique<AboutDialog>(nullptr, s, kWebAddress);
                               },
                               ctrl::AboutStrip},
                    WindowCase{"UserId",
                               [](CameraSession& s) -> std::unique_ptr<DeviceDialog> {
                                   return std::make_unique<UserIdDialog>(nullptr, s);
                               },
                               ctrl::UserIdStrip},
                    WindowCase{"SerialNumber",
                               [](CameraSession& s) -> std::unique_ptr<DeviceDialog> {
                                   // Saving is allowed here so that the Save button is visible and
                                   // takes part in the layout check.
                                   return std::make_unique<SerialNumberDialog>(nullptr, s, true);
                               },
                               ctrl::SerialNumberStrip}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Device User ID ----------------------------------------------------------------------------

class UserId : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f_.Open());
        f_.camera().SetText(kUserIdAddress, "Line 3 left");
    }
    SimFixture f_{CameraFamily::Mono8K};
};

TEST_F(UserId, ShowsTheCamerasUserIdAndSavesWithoutTheLastWordStep) {
    UserIdDialog window(nullptr, *f_.session);
    OpenAndRead(window);
    EXPECT_EQ(window.windowTitle(), "Device User ID");
    EXPECT_EQ(TextOf(window, ctrl::UserIdEdit), "Line 3 left");
    Type(window, ctrl::UserIdEdit, "Line 4");
    Click(window, ctrl::UserIdSave);
    EXPECT_EQ(f_.camera().GetText(kUserIdAddress), "Line 4");
    EXPECT_TRUE(test::LinesAt(SentLines(f_.fake), kUserIdLastWordAddress).empty());
    ASSERT_EQ(f_.fake.messages.size(), 1u);
    EXPECT_EQ(f_.fake.messages[0].text, "Writing the User ID \"Line 4\" has been completed.");
}

TEST_F(UserId, UnreadUserIdShowsQuestionMarks) {
    // Set after SetUp() has opened the camera, so only the window's own read fails. Loading must
    // still finish, and this window then shows a row of question marks where About shows a single
    // one.
    f_.server->SetFault(Fault::NoEquals);
    UserIdDialog window(nullptr, *f_.session);
    OpenAndRead(window);
    EXPECT_EQ(TextOf(window, ctrl::UserIdEdit), "????????????????");
}

TEST_F(UserId, TooLongIsRefusedBeforeSending) {
    UserIdDialog window(nullptr, *f_.session);
    OpenAndRead(window);
    test::FindControl<QLineEdit>(window, ctrl::UserIdEdit)->setText(QString(65, QLatin1Char('u')));
    const size_t before = SentLines(f_.fake).size();
    Click(window, ctrl::UserIdSave);
    EXPECT_EQ(SentLines(f_.fake).size(), before);
    ASSERT_EQ(f_.fake.messages.size(), 1u);
    EXPECT_EQ(f_.fake.messages[0].text, "User ID string is too long !!");
    EXPECT_EQ(f_.fake.messages[0].icon, MessageIcon::Error);
}

// --- Device Serial Number ----------------------------------------------------------------------

class SerialNumber : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(f_.Open()); }
    // Puts the number into the simulated camera before the window is built and shown, since the
    // fields are filled from that read.
    std::unique_ptr<SerialNumberDialog> Open(const std::string& serialNumber, bool saveAllowed) {
        f_.camera().SetText(kSerialAddress, serialNumber);
        auto window = std::make_unique<SerialNumberDialog>(nullptr, *f_.session, saveAllowed);
        OpenAndRead(*window);
        return window;
    }
    // Collects the texts in the order of the id list, which is the order of the characters in the
    // serial number.
    QStringList Fields(const QWidget& window) {
        QStringList fields;
        for (int id : ctrl::SerialNumberChars) fields << TextOf(window, id);
        return fields;
    }

    SimFixture f_{CameraFamily::Color8K};
};

TEST_F(SerialNumber, FourCharactersFillFourFieldsAndSaveUnchanged) {
    auto window = Open("AB12", true);
    EXPECT_EQ(window->windowTitle(), "Device Serial Number");
    EXPECT_EQ(Fields(*window), (QStringList{"A", "B", "1", "2", "", "", "", "", "", ""}));
    // Changes the camera behind the window's back, so finding "AB12" afterwards proves that the
    // save wrote the fields. The longer text also shows that no old characters remain after the
    // new number.
    f_.camera().SetText(kSerialAddress, "changed");
    Click(*window, ctrl::SerialNumberSave);
    EXPECT_EQ(f_.camera().GetText(kSerialAddress), "AB12");
    ASSERT_EQ(f_.fake.messages.size(), 1u);
    EXPECT_EQ(f_.fake.messages[0].text, "Completed saving Device Serial ID: AB12.");
    EXPECT_EQ(f_.fake.messages[0].icon, MessageIcon::Information);
}

TEST_F(SerialNumber, TwelveCharactersShowAndSaveTheFirstTen) {
    // Ten fields cannot hold twelve characters, so K and L are not shown. Saving writes only the
    // fields, and the camera's number is cut to ten characters even though nothing was edited.
    auto window = Open("ABCDEFGHIJKL", true);
    EXPECT_EQ(Fields(*window), (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}));
    Click(*window, ctrl::SerialNumberSave);
    EXPECT_EQ(f_.camera().GetText(kSerialAddress), "ABCDEFGHIJ");
}

TEST_F(SerialNumber, TypingTwoCharactersIntoOneFieldKeepsTheFirst) {
    auto window = Open("AB12", true);
    // The field takes one character: X replaces A, Y is dropped and does not move into the next
    // field, so "AB12" becomes "XB12".
    Type(*window, ctrl::SerialNumberChars[0], "XY");
    Click(*window, ctrl::SerialNumberSave);
    EXPECT_EQ(f_.camera().GetText(kSerialAddress), "XB12");
}

TEST_F(SerialNumber, UserModeShowsTheNumberWithoutSave) {
    auto window = Open("AB12", false);
    EXPECT_EQ(Fields(*window)[3], "2");
    EXPECT_TRUE(test::FindControl<QPushButton>(*window, ctrl::SerialNumberSave)->isHidden());
}

TEST_F(SerialNumber, UnreadNumberLeavesTheFieldsEmpty) {
    f_.server->SetFault(Fault::NoEquals);
    auto window = Open("AB12", true);
    // Ten default-constructed strings, which Qt treats as equal to empty ones. The fields must
    // stay blank and not show question marks, as those could be saved as a serial number.
    EXPECT_EQ(Fields(*window), QStringList(10));
}

}  // namespace
}  // namespace cam
