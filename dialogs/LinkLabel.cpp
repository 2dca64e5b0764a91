/*
 * Shows plain text in a chosen colour and, while its link is on, passes that text to a replaceable
 * opener when the left button goes down.
 */
#include "dialogs/LinkLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

#include "dialogs/ControlIdProperty.h"

namespace cam {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    // Plain text: the text is shown and opened as it stands, never interpreted as markup.
    setTextFormat(Qt::PlainText);
    setOpenExternalLinks(false);
    textColor_ = palette().color(QPalette::WindowText);
}

LinkLabel::LinkLabel(int ctrlId, const QString& text, QWidget* parent) : LinkLabel(parent) {
    SetControlId(this, ctrlId);
    setText(text);
}

void LinkLabel::SetTextColor(const QColor& color) {
    textColor_ = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
    repaint();
}

void LinkLabel::SetUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
    repaint();
}

// fromUserInput also takes text without a scheme, such as a bare host name or an absolute file
// path.
bool LinkLabel::OpenWithDesktop(const QString& text) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(text));
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // An empty std::function throws when called, so opener_ is tested first.
    if (link_ && event->button() == Qt::LeftButton && !text().isEmpty() && opener_) opener_(text());
    QLabel::mousePressEvent(event);
}

}  // namespace cam
