// What the pages show beyond plain bound values, and the ranges and enablings that follow other
// controls, on the window with a simulated camera.

#include <QPushButton>

#include "gui/AppFixture.h"
#include "protocol/ControlIds.h"
#include "support/ToolAddress.h"

namespace cam::test {
namespace {

// One button press: the registers filled beforehand and the texts expected afterwards. A text of
// "-" marks a control the press must leave unread.
struct ReadCase {
    const char* what;
    int button;
    std::vector<std::pair<CmdId, int32_t>> registers;  // command, value put into the camera
    std::vector<std::pair<int, const char*>> texts;    // control, text expected
};

class OnDemandRead : public testing::TestWithParam<ReadCase> {};

TEST_P(OnDemandRead, ShowsTheCamerasValue) {
    AppFixture app;
    app.ShowAndConnect();
    // Filled after connecting, so the values cannot come from the read made on connection; only
    // the button press can bring them to the page.
    for (auto [cmdId, value] : GetParam().registers)
        app.camera().Set(test::ToolAddress(app.camera(), cmdId), value);
    // click() runs the connected slots before it returns, so the texts can be compared straight
    // away.
    app.Control<QPushButton>(GetParam().button)->click();
    for (auto [id, text] : GetParam().texts)
        EXPECT_EQ(app.Text(id), QString::fromUtf8(text)) << GetParam().what << " " << id;
}

// Registers expected to stay unread are filled as well: the trigger rate holds 7 and one counter
// holds 6, yet both must show "-", which an empty register could not prove. The counters get
// different values so that two swapped addresses would show. The -1 checks that a limit is shown
// signed, and 1200 becoming "1.200V" checks the scaling. Tests are named by index because the
// descriptions contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Buttons, OnDemandRead,
    testing::Values(ReadCase{"line time",
                             ctrl::LinetimeMinMaxRead,
                             {{cmd::LinetimeMin, 111}, {cmd::LinetimeMax, 22222}},
                             {{ctrl::LinetimeMin, "111"}, {ctrl::LinetimeMax, "22222"}}},
                    ReadCase{"exposure limits",
                             ctrl::ExposureTimeMinMaxRead,
                             {{cmd::ExposureTimeMin, 5}, {cmd::ExposureTimeMax, -1}},
                             {{ctrl::ExposureTimeMin, "5"}, {ctrl::ExposureTimeMax, "-1"}}},
                    // the external trigger rate is read on Mono8K cameras only
                    ReadCase{
                        "line rate on colour",
                        ctrl::MeasuredLineRateRead,
                        {{cmd::MeasuredLineRate, 9999}, {cmd::MeasuredExtTriggerRate, 7}},
                        {{ctrl::MeasuredLineRate, "9999"}, {ctrl::MeasuredExtTriggerRate, "-"}}},
                    ReadCase{"measured exposure",
                             ctrl::MeasuredExposureTimeRead,
                             {{cmd::MeasuredExposureTime, 4321}},
                             {{ctrl::MeasuredExposureTime, "4321"}}},
                    ReadCase{"temperature",
                             ctrl::DeviceTemperatureRead,
                             {{cmd::DeviceTemperature, 2345}},
                             {{ctrl::DeviceTemperature, "34.5\u00B0C"}}},
                    ReadCase{"voltage",
                             ctrl::DeviceVoltageRead,
                             {{cmd::DeviceVoltage, 1200}},
                             {{ctrl::DeviceVoltage, "1.200V"}}},
                    ReadCase{"counters on colour",
                             ctrl::CounterRead,
                             {{cmd::ExtTriggerDropped, 1},
                              {cmd::ExtTriggerCount, 2},
                              {cmd::InputExtTriggerCount, 3},
                              {cmd::SolCount, 4},
                              {cmd::EolCount, 5},
                              {cmd::AxidgtvalidCount, 6},
                              {cmd::CameratvalidCount, 7}},
                             {{ctrl::ExtTriggerDropped, "1"},
                              {ctrl::ExtTriggerCount, "2"},
                              {ctrl::InputExtTriggerCount, "3"},
                              {ctrl::SolCount, "4"},
                              {ctrl::EolCount, "5"},
                              {ctrl::AxidgtvalidCount, "-"},
                              {ctrl::CameratvalidCount, "7"}}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(AppDisplay, Mono16KCountersSkipTheInputTriggerCount) {
    AppFixture app("mono16k");
    app.ShowAndConnect();
    app.camera().Set(test::ToolAddress(app.camera(), cmd::ExtTriggerCount), 41);
    // Given a value so that the "-" expected below means the counter was skipped, not that it had
    // nothing to show.
    app.camera().Set(test::ToolAddress(app.camera(), cmd::InputExtTriggerCount), 43);
    app.Control<QPushButton>(ctrl::CounterRead)->click();
    EXPECT_EQ(app.Text(ctrl::ExtTriggerCount),
              "41");  // through the Mono16K address of the trigger count
    EXPECT_EQ(app.Text(ctrl::InputExtTriggerCount), "-");
    EXPECT_FALSE(app.Control(ctrl::InputExtTriggerCount)->isEnabled());
}

TEST(AppDisplay, CountersReadAlwaysAreReadBeforeACameraIsIdentified) {
    AppFixture app;
    // Must come before connecting: the silent camera makes the identification fail and leaves the
    // family unidentified.
    app.server->SetFault(sim::Fault::Silent);
    app.ShowAndConnect();  // the identification times out: no family yet
    ASSERT_EQ(app.session->model().family, CameraFamily::Unidentified);
    // The camera answers again but nothing reconnects, so the button works with a reachable camera
    // whose family is still unknown.
    app.server->SetFault(sim::Fault::None);
    app.camera().Set(test::ToolAddress(app.camera(), cmd::ExtTriggerDropped), 39);
    app.camera().Set(test::ToolAddress(app.camera(), cmd::InputExtTriggerCount), 43);
    app.Control<QPushButton>(ctrl::CounterRead)->click();
    EXPECT_EQ(app.Text(ctrl::ExtTriggerDropped), "39");    // "always"
    EXPECT_EQ(app.Text(ctrl::InputExtTriggerCount), "-");  // Mono8K and Color8K only
}

TEST(AppDisplay, PixelFormatShowsItsBitsPerPixel) {
    AppFixture app("mono8k");
    app.ShowAndConnect();
    auto* combo = app.Control<QComboBox>(ctrl::PixelFormat);
    const int index = combo->findText("Mono10P");
    // findText gives -1 when the entry is missing; stopping here keeps the test from selecting
    // nothing and failing later for a less clear reason.
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // test emits it to run the page's handler. The other combo box tests here do the same.
    emit combo->activated(index);
    EXPECT_EQ(app.Register(cmd::PixelFormat), 0x010A0046);
    EXPECT_EQ(app.Text(ctrl::PixelSizeA), "Bpp10");
}

TEST(AppDisplay, BinningNarrowsTheWidthAndOffsetRanges) {
    AppFixture app;
    app.ShowAndConnect();
    auto* combo = app.Control<QComboBox>(ctrl::BinningHorizontal);
    combo->setCurrentIndex(1);  // "2 * 1binning"
    emit combo->activated(1);
    // Read from the camera after the binning change, so the ranges are compared with the limit now
    // in force and not with a fixed number.
    const int limit = app.Register(cmd::WidthLimit);
    EXPECT_EQ(app.Control<UpDownControl>(ctrl::WidthSpin)->minimum(), 32);
    EXPECT_EQ(app.Control<UpDownControl>(ctrl::WidthSpin)->maximum(), limit);
    // The largest offset leaves room for the smallest width of 32: with a limit of 4096, for
    // example, it would be 4064.
    EXPECT_EQ(app.Control<UpDownControl>(ctrl::OffsetXSpin)->maximum(), limit - 32);
}

TEST(AppDisplay, BlackLevelModeSetsTheBlackLevelRange) {
    AppFixture app;
    app.ShowAndConnect();
    auto* mode = app.Control<QComboBox>(ctrl::BlackLevelMode);
    auto* spin = app.Control<UpDownControl>(ctrl::BlackLevelSpin);
    // Pins the range before the change, so the minimum of 0 below is shown to come from the mode
    // and not from the start.
    EXPECT_EQ(spin->minimum(), -4095);
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    EXPECT_EQ(spin->minimum(), 0);
    EXPECT_EQ(spin->maximum(), 4095);
}

TEST(AppDisplay, ColourLutSelectorReadsTheValueAtTheIndex) {
    AppFixture app("color8k");
    app.ShowAndConnect();
    // The index goes in first, because choosing the table reads the entry at the index then shown.
    app.TypeAndLeave(ctrl::LutIndex, "10");
    auto* selector = app.Control<QComboBox>(ctrl::LutSelector);
    const int blue = selector->findText("Blue");
    ASSERT_GE(blue, 0);
    // Stored only after the index was typed, so 2468 can reach the page only through the read that
    // the selector starts. The position of "Blue" in the list also serves as the table number in
    // the camera.
    app.camera().SetLutEntry(blue, 10, 2468);
    selector->setCurrentIndex(blue);
    emit selector->activated(blue);
    EXPECT_EQ(app.Text(ctrl::LutValue), "2468");
    EXPECT_TRUE(app.Control(ctrl::LutValue)->isEnabled());
}

TEST(AppDisplay, MonoLutSelectorOffUserDisablesIndexAndValue) {
    AppFixture app("mono8k");
    app.ShowAndConnect();
    EXPECT_TRUE(app.Control(ctrl::LutIndex)->isEnabled());
    auto* selector = app.Control<QComboBox>(ctrl::LutSelector);
    ASSERT_EQ(selector->count(), 1);  // "User" only
    // With a single entry, clearing the selection is the only way to be off "User".
    selector->setCurrentIndex(-1);
    // Called directly, since changing the index from code emits no activated signal. It has to
    // follow the change, as it is the cleared selection that must disable both fields.
    app.dialog->modelConfiguration().UpdateLutEnabling();
    EXPECT_FALSE(app.Control(ctrl::LutIndex)->isEnabled());
    EXPECT_FALSE(app.Control(ctrl::LutValue)->isEnabled());
}

TEST(AppDisplay, Mono16KNewFirmwareUsesTheFastTickAndDropsMono12P) {
    AppFixture app("mono16k@2.0.0");
    app.ShowAndConnect();
    EXPECT_FALSE(app.Items(ctrl::PixelFormat).contains("Mono12P"));
    // Changed in the camera behind the window's back; the reload below is what makes the page read
    // it.
    app.camera().Set(test::ToolAddress(app.camera(), cmd::InternalLineRate), 8000);
    TriggerMenu(*app.dialog, kCmdReload);
    // 8000 ticks shown as 83.3333us means 96 ticks per microsecond, and 96,000,000 / 8000 gives
    // the 12000 Hz expected next. A different tick would put both texts off.
    EXPECT_EQ(app.Text(ctrl::InternalLineRateMicros), "83.3333us");
    EXPECT_EQ(app.Text(ctrl::InternalLineRateHz), "12000.0000hz");
}

}  // namespace
}  // namespace cam::test
