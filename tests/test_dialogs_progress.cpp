// The progress window: its owner is disabled while it is shown and enabled after it closes, the
// window stays usable above the disabled owner, and the closing pause keeps events running.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "dialogs/ControlIdProperty.h"
#include "dialogs/ProgressDialog.h"

namespace cam {
namespace {

using namespace std::chrono_literals;

// A shown top-level window with a button inside; the button is the owner handed to the progress.
class Progress : public testing::Test {
  protected:
    void SetUp() override {
        top_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(top_.get());
        button_ = new QPushButton("Load", top_.get());
        layout->addWidget(button_);
        top_->setGeometry(200, 150, 400, 300);
        top_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top_.get()));
        progress_.SetClosePause(0ms);
    }

    QProgressBar* Bar() const {
        return FindChildById<QProgressBar>(progress_.Window(), ProgressDialog::kProgressId);
    }
    QLabel* Message() const {
        return FindChildById<QLabel>(progress_.Window(), ProgressDialog::kMessageId);
    }

    std::unique_ptr<QWidget> top_;
    QPushButton* button_ = nullptr;
    ProgressDialog progress_;
};

class ProgressOwnerState : public Progress, public testing::WithParamInterface<bool> {};

TEST_P(ProgressOwnerState, OwnerWindowDisabledWhileShownAndEnabledAfterClose) {
    top_->setEnabled(GetParam());
    progress_.ShowProgress(button_, "Now, reading camera settings.");
    ASSERT_TRUE(progress_.IsShown());
    EXPECT_FALSE(top_->isEnabled());
    // The progress window is not a child of the disabled owner, so it is not disabled with it.
    EXPECT_TRUE(progress_.Window()->isWindow());
    EXPECT_EQ(progress_.Window()->parentWidget(), nullptr);
    EXPECT_TRUE(progress_.Window()->isEnabled());

    progress_.CloseProgress();
    EXPECT_FALSE(progress_.IsShown());
    EXPECT_EQ(progress_.Window(), nullptr);
    EXPECT_TRUE(top_->isEnabled());  // also when it was disabled before ShowProgress
}

// An owner disabled before ShowProgress must still be enabled by CloseProgress.
INSTANTIATE_TEST_SUITE_P(Owner, ProgressOwnerState, testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "Enabled" : "AlreadyDisabled");
                         });

TEST_F(Progress, WindowShowsMessageAndEmptyBar) {
    progress_.ShowProgress(button_, "Now, reading camera setting file.");
    QWidget* window = progress_.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Message()->text(), QString("Now, reading camera setting file."));
    EXPECT_EQ(progress_.MessageText(), QString("Now, reading camera setting file."));
    EXPECT_EQ(Bar()->minimum(), 0);
    EXPECT_EQ(Bar()->maximum(), 100);
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->close());  // only CloseProgress ends it
    EXPECT_TRUE(progress_.IsShown());
    progress_.CloseProgress();
}

// Fault caught: a window announced as "camtool" or as nothing, so neither the window list nor a
// screen reader says what runs; or the counts of a LUT transfer renaming it at every entry.
TEST_F(Progress, TitleAndNameAreTheOperation) {
    progress_.ShowProgress(button_, "Now, reading camera settings.");
    QWidget* window = progress_.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString("Now, reading camera settings."));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name),
              QString("Now, reading camera settings."));
    progress_.SetProgressText("Now, reading camera lut data. R 1024");
    EXPECT_EQ(window->windowTitle(), QString("Now, reading camera settings."));
    progress_.CloseProgress();
}

enum class CancelBy { Button, Escape, CloseBox };

std::string NameOf(CancelBy way) {
    switch (way) {
        case CancelBy::Button:
            return "Button";
        case CancelBy::Escape:
            return "Escape";
        case CancelBy::CloseBox:
            return "CloseBox";
    }
    return "?";
}

class ProgressCancel : public Progress, public testing::WithParamInterface<CancelBy> {};

// Fault caught: Esc or the title bar's close button ignored, or closing the window while the
// operation still runs, so that it goes on without a window to stop it.
TEST_P(ProgressCancel, AsksTheOperationToStopAndStaysUntilItHas) {
    progress_.ShowProgress(button_, "Now, reading camera settings.");
    QWidget* window = progress_.Window();
    ASSERT_NE(window, nullptr);
    auto* cancel = FindChildById<QPushButton>(window, ProgressDialog::kCancelId);
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(progress_.CancelRequested());
    switch (GetParam()) {
        case CancelBy::Button:
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        case CancelBy::Escape:
            QTest::keyClick(cancel, Qt::Key_Escape);  // from the focused button up to the window
            break;
        case CancelBy::CloseBox:
            window->windowHandle()->close();  // as the window manager's close button does
            break;
    }
    EXPECT_TRUE(progress_.CancelRequested());
    EXPECT_TRUE(progress_.IsShown()) << "the exchange in flight ends first";
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(Message()->text(), QString("Cancelling..."));
    progress_.CloseProgress();
    EXPECT_FALSE(progress_.IsShown());
    EXPECT_TRUE(top_->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgressCancel,
                         testing::Values(CancelBy::Button, CancelBy::Escape, CancelBy::CloseBox),
                         [](const auto& info) { return NameOf(info.param); });

// Fault caught: the keys stay in the window the operation was started from (a LUT editor, the
// main window), so Esc does not reach the progress window and a reader does not announce it.
TEST_F(Progress, TakesTheKeyboardFocusFromTheWindowItWasOpenedFrom) {
    QWidget editor;
    auto* layout = new QVBoxLayout(&editor);
    auto* read = new QPushButton("Read Table Data", &editor);
    layout->addWidget(read);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    read->setFocus();
    progress_.ShowProgress(read, "Now, reading camera lut data. R");
    QWidget* window = progress_.Window();
    ASSERT_NE(window, nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), window);
    auto* cancel = FindChildById<QPushButton>(window, ProgressDialog::kCancelId);
    QTRY_VERIFY(cancel->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(progress_.CancelRequested());
    progress_.CloseProgress();
    EXPECT_TRUE(editor.isEnabled());
}

TEST_F(Progress, KeptAboveAndCentredOverTheOwner) {
    progress_.ShowProgress(button_, "Now, writing camera lut data. ");
    QWidget* window = progress_.Window();
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), top_->windowHandle());
    const QPoint offset = window->frameGeometry().center() - top_->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
    progress_.CloseProgress();
}

TEST_F(Progress, PositionAndTextFollowWhileShown) {
    progress_.ShowProgress(button_, "Now, reading camera lut data. ");
    progress_.SetProgressPos(40);
    EXPECT_EQ(progress_.Position(), 40);
    EXPECT_EQ(Bar()->value(), 40);
    progress_.SetProgressText("Now, reading camera lut data. R 1024");
    EXPECT_EQ(Message()->text(), QString("Now, reading camera lut data. R 1024"));
    progress_.CloseProgress();
    EXPECT_EQ(progress_.Position(), 100);
}

TEST_F(Progress, SetProgressPosIgnoredWhileNotShown) {
    progress_.SetProgressPos(40);
    EXPECT_EQ(progress_.Position(), 0);
    progress_.ShowProgress(button_, "Now, Storing camera data.");
    EXPECT_EQ(Bar()->value(), 0);
    progress_.CloseProgress();
    progress_.SetProgressPos(30);
    EXPECT_EQ(progress_.Position(), 100);
}

TEST_F(Progress, CloseWithoutShowReturnsAtOnce) {
    ProgressDialog fresh;  // the default pause of one second
    QElapsedTimer timer;
    timer.start();
    fresh.CloseProgress();
    RecordProperty("elapsed_us", std::to_string(timer.nsecsElapsed() / 1000));
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_TRUE(top_->isEnabled());
}

TEST_F(Progress, ClosePausesWithEventsRunningAndTheBarFull) {
    progress_.SetClosePause(50ms);
    progress_.ShowProgress(button_, "Now, reading camera settings.");
    int ticks = 0;
    int positionDuringPause = -1;
    bool shownDuringPause = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        positionDuringPause = Bar() ? Bar()->value() : -1;
        shownDuringPause = progress_.IsShown();
    });
    ticker.start(5);

    QElapsedTimer timer;
    timer.start();
    progress_.CloseProgress();
    const qint64 elapsed = timer.elapsed();
    ticker.stop();
    RecordProperty("elapsed_ms", std::to_string(elapsed));
    RecordProperty("ticks", std::to_string(ticks));

    EXPECT_GE(elapsed, 40);  // a pause, not a fixed measure
    EXPECT_GT(ticks, 0);     // timers keep running: the GUI thread is not asleep
    EXPECT_EQ(positionDuringPause, 100);
    EXPECT_TRUE(shownDuringPause);
    EXPECT_FALSE(progress_.IsShown());
    EXPECT_TRUE(top_->isEnabled());
}

TEST_F(Progress, ShowWithoutOwnerArgumentUsesTheSetOwner) {
    progress_.SetOwner(button_);
    progress_.ShowProgress("Now, reading camera settings.");
    EXPECT_FALSE(top_->isEnabled());
    progress_.CloseProgress();
    EXPECT_TRUE(top_->isEnabled());
}

TEST_F(Progress, SecondShowEndsTheFirstWindow) {
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    progress_.ShowProgress(button_, "first");
    QPointer<QWidget> first = progress_.Window();
    progress_.ShowProgress(&other, "second");
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(top_->isEnabled());  // the first owner is not left disabled
    EXPECT_FALSE(other.isEnabled());
    EXPECT_EQ(Message()->text(), QString("second"));
    progress_.CloseProgress();
    EXPECT_TRUE(other.isEnabled());
}

TEST_F(Progress, OwnerDestroyedWhileShown) {
    progress_.ShowProgress(button_, "Now, reading camera settings.");
    top_.reset();
    progress_.CloseProgress();
    EXPECT_FALSE(progress_.IsShown());
}

TEST(ProgressInstance, OneProcessWideInstance) {
    EXPECT_EQ(&ProgressBar(), &ProgressBar());
    EXPECT_FALSE(ProgressBar().IsShown());
}

}  // namespace
}  // namespace cam
