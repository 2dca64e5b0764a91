// The status strip and its colours as the online status registry drives them through the
// dialogs that own a strip.
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "dialogs/ControlIdProperty.h"
#include "dialogs/FlashAreaDialog.h"
#include "dialogs/StatusStrip.h"
#include "protocol/ControlIds.h"
#include "protocol/OnlineStatusRegistry.h"

namespace cam {
namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

// The colour actually painted in the middle of the strip.
QColor PaintedColor(QWidget* strip) {
    const QImage image = strip->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(StatusStrip, StartsOfflineAndPaintsRed) {
    StatusStrip strip(1086, nullptr);
    strip.resize(100, StatusStrip::kHeight);
    EXPECT_FALSE(strip.IsOnline());
    EXPECT_EQ(PaintedColor(&strip), kRed);
    EXPECT_EQ(ControlId(&strip), 1086);
}

struct StripCase {
    const char* name;
    std::vector<bool> calls;  // SetOnline arguments in order
    QColor painted;
};

class StripColor : public testing::TestWithParam<StripCase> {};

TEST_P(StripColor, LastStateDecidesTheColour) {
    StatusStrip strip(1064, nullptr);
    strip.resize(100, StatusStrip::kHeight);
    for (bool online : GetParam().calls) strip.SetOnline(online);
    EXPECT_EQ(PaintedColor(&strip), GetParam().painted);
    EXPECT_EQ(strip.IsOnline(), GetParam().painted == kGreen);
}

INSTANTIATE_TEST_SUITE_P(States, StripColor,
                         testing::Values(
                             // a strip that ignored SetOnline stays red
                             StripCase{"OnlineIsGreen", {true}, kGreen},
                             // a strip that only ever turned green would stay green
                             StripCase{"BackOfflineIsRed", {true, false}, kRed},
                             // a repeated broadcast must not toggle
                             StripCase{"RepeatedOnlineStaysGreen", {true, true}, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatusStrip, IsThinAndSpansItsParent) {
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* strip = new StatusStrip(ctrl::SerialNumberStrip, &parent);
    layout->addWidget(strip);
    parent.resize(300, 100);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_EQ(strip->height(), 6);
    EXPECT_EQ(strip->width(), 300);
    EXPECT_EQ(strip->geometry().bottom(), parent.height() - 1);
}

// Dialogs that own a strip, registered with a registry of their own.
class RegistryStrips : public testing::Test {
  protected:
    std::unique_ptr<FlashAreaDialog> OpenDialog() {
        auto dialog = std::make_unique<FlashAreaDialog>(nullptr, FlashAreaDialog::Mode::Load, false,
                                                        registry_);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static QColor StripColorOf(QWidget* dialog) {
        return PaintedColor(FindChildById<StatusStrip>(dialog, FlashAreaDialog::kStripId));
    }

    OnlineStatusRegistry registry_;
};

TEST_F(RegistryStrips, EveryStripIsRedBeforeAnyExchangeAndGreenAfterSetOnline) {
    std::vector<std::unique_ptr<FlashAreaDialog>> dialogs;
    for (int i = 0; i < 3; ++i) dialogs.push_back(OpenDialog());
    for (auto& dialog : dialogs) EXPECT_EQ(StripColorOf(dialog.get()), kRed);

    registry_.SetOnline();
    for (auto& dialog : dialogs) EXPECT_EQ(StripColorOf(dialog.get()), kGreen);

    registry_.SetOffline();
    for (auto& dialog : dialogs) EXPECT_EQ(StripColorOf(dialog.get()), kRed);
}

TEST_F(RegistryStrips, DialogOpenedAfterSetOnlineIsGreenAtOnce) {
    registry_.SetOnline();
    auto dialog = OpenDialog();
    EXPECT_EQ(StripColorOf(dialog.get()), kGreen);
}

TEST_F(RegistryStrips, UnregisterOfATwiceRegisteredDialogRemovesBothEntries) {
    auto dialog = OpenDialog();
    registry_.Register(dialog.get());  // the dialog registered itself once already
    registry_.Unregister(dialog.get());
    registry_.SetOnline();
    EXPECT_EQ(StripColorOf(dialog.get()), kRed);
}

TEST_F(RegistryStrips, DestroyedDialogIsNoLongerTold) {
    auto gone = OpenDialog();
    auto kept = OpenDialog();
    gone.reset();
    // A dialog left registered after its destruction would be called here on freed memory.
    registry_.SetOnline();
    EXPECT_EQ(StripColorOf(kept.get()), kGreen);
}

}  // namespace
}  // namespace cam
