// The coloured link label: clicks open its own text only while the link is on.
#include <gtest/gtest.h>

#include <QTest>

#include "dialogs/ControlIdProperty.h"
#include "dialogs/LinkLabel.h"

namespace cam {
namespace {

// Clicks a link label whose opener is replaced by a lambda that records the text, so the tests can
// compare what would be opened. Both click tests keep one order: set the opener, set the link
// state, show the label, wait until it is exposed, then click. The remaining checks cover a text
// that looks like markup and the setters for colour, underline and cursor.
const QString kAddress = QStringLiteral("https://www.example.com/camera");

struct ClickCase {
    const char* name;
    bool link;
    Qt::MouseButton button;
    bool opens;
};

class LabelClick : public testing::TestWithParam<ClickCase> {};

TEST_P(LabelClick, OpensItsOwnTextOnlyWithTheLinkOn) {
    LinkLabel label(1090, kAddress);
    QStringList opened;
    label.SetOpener([&opened](const QString& text) {
        // A list rather than one string, so that a second call from the same click fails the
        // comparison just as a missing call does.
        opened << text;
        return true;
    });
    label.SetLink(GetParam().link);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    QTest::mouseClick(&label, GetParam().button);
    EXPECT_EQ(opened, GetParam().opens ? QStringList{kAddress} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, LabelClick,
    testing::Values(ClickCase{"LinkLeftOpens", true, Qt::LeftButton, true},
                    // a plain label must never start a browser
                    ClickCase{"NoLinkLeftIgnored", false, Qt::LeftButton, false},
                    ClickCase{"LinkRightIgnored", true, Qt::RightButton, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Label, TextIsShownAndOpenedAsPlainText) {
    // Read as rich text this would show just "home" with a file link behind it; the opener must
    // get the whole markup unchanged.
    const QString markup = QStringLiteral("<a href=\"file:///etc/passwd\">home</a>");
    LinkLabel label(1090, markup);
    QString opened;
    label.SetOpener([&opened](const QString& text) {
        opened = text;
        return true;
    });
    label.SetLink(true);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(opened, markup);
    EXPECT_EQ(ControlId(&label), 1090);
}

TEST(Label, AppearanceSetters) {
    LinkLabel label(1090, kAddress);
    EXPECT_EQ(label.TextColor(), label.palette().color(QPalette::WindowText));
    label.SetTextColor(QColor(0, 0, 255));
    EXPECT_EQ(label.TextColor(), QColor(0, 0, 255));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));

    label.SetUnderline(true);
    EXPECT_TRUE(label.font().underline());
    label.SetUnderline(false);
    EXPECT_FALSE(label.font().underline());

    label.SetLinkCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace cam
