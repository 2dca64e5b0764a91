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

}  // namespace cam
