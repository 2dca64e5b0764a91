#include "dialogs/BusyFeedback.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <algorithm>

namespace cam {

namespace {

const char* const kWaitingText = "Waiting for the camera to answer...";
constexpr int kTextMargin = 8;

}  // namespace

BusyFeedback::BusyFeedback() {
    idle_.setSingleShot(true);
    idle_.setInterval(kIdleAfter);
    connect(&idle_, &QTimer::timeout, this, &BusyFeedback::OnIdle);
}

BusyFeedback::~BusyFeedback() {
    if (busy_ && QCoreApplication::instance()) QApplication::restoreOverrideCursor();
    if (QCoreApplication::instance()) delete label_;
}

void BusyFeedback::Working() {
    if (!busy_) Begin();
    idle_.start();
    if (!label_ && since_.elapsed() >= kTextAfter.count()) ShowText();
}

QLabel* BusyFeedback::TextLabel() const {
    return label_ && label_->isVisible() ? label_.data() : nullptr;
}

void BusyFeedback::Begin() {
    busy_ = true;
    since_.start();
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// The text floats over the window's lower left corner rather than taking a row of its own, so
// the pages do not move when it comes and goes.
void BusyFeedback::ShowText() {
    if (!window_) return;
    label_ = new QLabel(QString::fromLatin1(kWaitingText), window_);
    label_->setObjectName(QStringLiteral("busyText"));
    label_->setAccessibleName(label_->text());
    label_->setAutoFillBackground(true);
    label_->setFrameShape(QFrame::StyledPanel);
    label_->setMargin(4);
    // The window is disabled while it waits; the text must stay readable all the same.
    QPalette palette = label_->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Window})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    label_->setPalette(palette);
    PlaceText();
    label_->show();
    label_->raise();
    QAccessibleEvent shown(label_, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

void BusyFeedback::PlaceText() {
    label_->adjustSize();
    const int y = window_->height() - label_->height() - kTextMargin;
    label_->move(kTextMargin, std::max(0, y));
}

void BusyFeedback::OnIdle() {
    // A wait whose events run longer than kIdleAfter (a box opened from the progress window)
    // is still part of the work.
    if (pumping_ > 0) return idle_.start();
    End();
}

void BusyFeedback::End() {
    busy_ = false;
    idle_.stop();
    QApplication::restoreOverrideCursor();
    delete label_;
}

}  // namespace cam
