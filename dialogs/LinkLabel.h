#pragma once
// A static text with its own text colour, font and optional link behaviour. With the link on, a
// left click opens the label's own text (a web address or a file name) with the desktop's default
// handler. Only the text the program set is ever opened; the label shows it as plain text.
//
// Thread: GUI thread only.

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QString>
#include <functional>

namespace cam {

class LinkLabel : public QLabel {
    Q_OBJECT

  public:
    // Opens a text; true when a handler took it.
    using Opener = std::function<bool(const QString&)>;

    explicit LinkLabel(QWidget* parent = nullptr);
    LinkLabel(int ctrlId, const QString& text, QWidget* parent = nullptr);

    void SetLink(bool on) { link_ = on; }
    bool IsLink() const { return link_; }
    // Stores the colour and redraws the label at once.
    void SetTextColor(const QColor& color);
    QColor TextColor() const { return textColor_; }
    void SetUnderline(bool on);
    // The cursor shown while the mouse is over the label.
    void SetLinkCursor(const QCursor& cursor) { setCursor(cursor); }
    // Replaces the desktop's default handler (tests).
    void SetOpener(Opener opener) { opener_ = std::move(opener); }

    // The desktop's default handler for a web address or a file name.
    static bool OpenWithDesktop(const QString& text);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool link_ = false;
    QColor textColor_;
    Opener opener_ = &LinkLabel::OpenWithDesktop;
};

}  // namespace cam
