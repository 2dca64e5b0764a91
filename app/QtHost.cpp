#include "app/QtHost.h"

#include <QApplication>
#include <QMessageBox>

namespace cam {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageResult QtMessageSink::Show(const std::string& text, const std::string& caption,
                                  MessageIcon icon, bool yesNo) {
    if (quiet_) return yesNo ? MessageResult::No : MessageResult::Ok;
    QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
    QMessageBox box(BoxIcon(icon),
                    QString::fromStdString(caption.empty() ? kApplicationName : caption),
                    QString::fromStdString(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    const int answer = box.exec();
    if (!yesNo) return MessageResult::Ok;
    return answer == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
}

void QtMessageSink::Notify(const std::string& text, MessageIcon icon) {
    if (quiet_) return;
    QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
    auto* box = new QMessageBox(BoxIcon(icon), QString::fromLatin1(kApplicationName),
                                QString::fromStdString(text), QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    notices_.append(box);
}

void QtMessageSink::WithdrawNotices() {
    for (const QPointer<QWidget>& box : notices_)
        if (box) box->close();
    notices_.clear();
}

}  // namespace cam
