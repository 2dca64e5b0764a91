// The event pump of long operations: timers and painting go on, input reaches only the progress
// window, boxes opened meanwhile and the main window's close box; abandoning cancels.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <thread>

#include "dialogs/ControlIdProperty.h"
#include "dialogs/GuiEventPump.h"
#include "dialogs/ProgressDialog.h"

namespace cam {
namespace {

using namespace std::chrono_literals;

class EventPump : public testing::Test {
  protected:
    void SetUp() override {
        main_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(main_.get());
        button_ = new QPushButton("Reload", main_.get());
        layout->addWidget(button_);
        QObject::connect(button_, &QPushButton::clicked, [this] { ++mainClicks_; });
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        progress_.SetClosePause(0ms);
        pump_.SetMainWindow(main_.get());
    }
    void TearDown() override { progress_.CloseProgress(); }

    // Runs `during` from a timer inside one pump call; false when the timer never fired there.
    bool InsidePump(std::function<void()> during) {
        bool fired = false;
        QTimer::singleShot(0, [&] {
            fired = true;
            during();
        });
        Settle();
        pump_.PumpEvents();
        return fired;
    }
    QPushButton* CancelButton() {
        return FindChildById<QPushButton>(progress_.Window(), ProgressDialog::kCancelId);
    }

    // Lets the pump's frame interval pass without running events.
    static void Settle() {
        std::this_thread::sleep_for(std::chrono::milliseconds(GuiEventPump::kFrameMs + 1));
    }
    std::unique_ptr<QWidget> main_;
    QPushButton* button_ = nullptr;
    int mainClicks_ = 0;
    ProgressDialog progress_;
    GuiEventPump pump_{progress_};
};

TEST_F(EventPump, DuringAnOperationOnlyTheProgressWindowTakesClicks) {
    progress_.ShowProgress(main_.get(), "Now, reading camera settings.");
    ASSERT_NE(CancelButton(), nullptr);
    // The owner is disabled anyway; enable it so the filter, not the state, must hold the click.
    main_->setEnabled(true);
    EXPECT_TRUE(InsidePump([&] { QTest::mouseClick(button_, Qt::LeftButton); }));
    EXPECT_EQ(mainClicks_, 0) << "a click into a busy window starts nothing";
    EXPECT_FALSE(progress_.CancelRequested());

    EXPECT_TRUE(InsidePump([&] { QTest::mouseClick(CancelButton(), Qt::LeftButton); }));
    EXPECT_TRUE(progress_.CancelRequested());
    EXPECT_FALSE(CancelButton()->isEnabled());
    EXPECT_FALSE(pump_.RunAbandoned()) << "a cancel stops the operation, not the tool";

    // Outside the pump, input flows as ever.
    QTest::mouseClick(button_, Qt::LeftButton);
    EXPECT_EQ(mainClicks_, 1);
}

TEST_F(EventPump, BoxOpenedDuringTheOperationTakesItsAnswer) {
    progress_.ShowProgress(main_.get(), "Now, reading camera settings.");
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    EXPECT_TRUE(InsidePump([&] {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        answer = QMessageBox::question(main_.get(), "Confirm", "Are you sure?");
    }));
    EXPECT_EQ(answer, QMessageBox::Yes);
}

TEST_F(EventPump, CloseReachesOnlyTheMainWindow) {
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    progress_.ShowProgress(main_.get(), "Now, reading camera settings.");
    EXPECT_TRUE(InsidePump([&] {
        other.close();
        main_->close();
    }));
    EXPECT_TRUE(other.isVisible());
    EXPECT_FALSE(main_->isVisible());
}

TEST_F(EventPump, AbandonCancelsAndEndsWaits) {
    progress_.ShowProgress(main_.get(), "Now, reading camera lut data. ");
    EXPECT_FALSE(pump_.RunAbandoned());
    pump_.Abandon();
    EXPECT_TRUE(pump_.RunAbandoned());
    EXPECT_TRUE(progress_.CancelRequested());
}

TEST_F(EventPump, WithoutAProgressWindowTimersRunAndNothingIsFiltered) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    Settle();
    pump_.PumpEvents();
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(main_->isEnabled());
}

}  // namespace
}  // namespace cam
