/*
 * Sends typed lines through the session's channel and shows a time-stamped log in a list view. The
 * constructor creates the log model first, then the controls that use it, and registers for the
 * link state after that. Send hands the line to the history and the channel but adds nothing to
 * the log itself; lines enter the log through AddLine. Showing and hiding the window switch the
 * model's live state, and a resize places the controls again from the TerminalLayout table.
 */
#include "dialogs/TerminalDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QValidator>

#include "comm/TimeStamp.h"
#include "dialogs/BusyWindowList.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/LogLineDelegate.h"
#include "dialogs/LogListModel.h"
#include "dialogs/StatusStrip.h"
#include "dialogs/TerminalLayout.h"
#include "protocol/CameraSession.h"
#include "protocol/ControlIds.h"

namespace cam {

namespace {

// A line goes to the camera one byte per character, so only Latin-1 characters can be typed.
class Latin1Validator : public QValidator {
  public:
    using QValidator::QValidator;
    // Invalid makes the edit refuse the whole change, so a paste that contains one euro sign
    // (U+20AC) inserts nothing, while an e with acute accent (U+00E9) passes. Empty input is
    // Acceptable.
    State validate(QString& input, int& /*pos*/) const override {
        for (QChar c : input)
            if (c.unicode() > 0xFF) return Invalid;
        return Acceptable;
    }
};

// Matches the height the layout table gives the strip: its top lies 12 pixels and its bottom 4
// pixels above the client area's lower edge, 12 - 4 = 8.
constexpr int kStripHeight = 8;

}  // namespace

TerminalDialog::TerminalDialog(QWidget* parent, CameraSession& session, std::function<void()> save)
    : QDialog(parent), session_(session), save_(std::move(save)), clock_(UtcMillisNow) {
    SetControlId(this, ctrl::TerminalDialogId);
    setWindowTitle(QStringLiteral("RS-232C TERMINAL"));
    setModal(false);
    setSizeGripEnabled(true);
    log_ = new LogListModel(kLogCapacity, this);
    log_->SetLive(false);  // hidden until shown
    BuildControls();
    setMinimumSize(kMinimumSize);
    resize(kStartSize);
    // Registered after BuildControls, because SetStripOnline uses strip_ without a null check.
    session_.status().Register(this);
    BusyWindows().Add(this);
}

TerminalDialog::~TerminalDialog() {
    // Both registrations end here, before the QDialog destructor deletes the child widgets, strip_
    // among them. The session is used here too, so it must outlive the dialog.
    session_.status().Unregister(this);
    BusyWindows().Remove(this);
}

void TerminalDialog::BuildControls() {
    edit_ = new QLineEdit(this);
    SetControlId(edit_, ctrl::TerminalEdit);
    edit_->setValidator(new Latin1Validator(edit_));
    edit_->installEventFilter(this);
    edit_->setAccessibleName(QStringLiteral("Line to send"));
    list_ = new QListView(this);
    SetControlId(list_, ctrl::TerminalLog);
    list_->setModel(log_);
    list_->setAccessibleName(QStringLiteral("Terminal log"));
    list_->setUniformItemSizes(true);  // the view never measures every line
    list_->setItemDelegate(new LogLineDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const auto button = [this](const char* caption, int ctrlId, auto action) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        SetControlId(b, ctrlId);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    button("Close", ctrl::TerminalClose, [this] { hide(); });
    // As the default button, Send is also pressed by Enter in the edit.
    button("Send", ctrl::TerminalSend, [this] { Send(); })->setDefault(true);
    button("Clear", ctrl::TerminalClear, [this] { log_->Clear(); });
    // With no save function the click does nothing; calling an empty std::function would throw.
    button("Save", ctrl::TerminalSave, [this] {
        if (save_) save_();
    });
    strip_ = new StatusStrip(ctrl::TerminalStrip, this);
    // Replaces the 6 pixels fixed by the StatusStrip constructor, which would otherwise limit the
    // height that PlaceControls can give it.
    strip_->setFixedHeight(kStripHeight);
}

void TerminalDialog::AddLine(const std::string& text) {
    log_->Add(TerminalTimeStamp(clock_()), text);
}

void TerminalDialog::Send() {
    const QString text = edit_->text();
    // The history keeps UTF-8 while the channel gets Latin-1: an e with acute accent takes two
    // bytes in the history and the single byte E9 on the line.
    history_.Add(text.toStdString());
    // The validator lets only Latin-1 characters into the edit.
    const QByteArray bytes = text.toLatin1();
    session_.channel().Write(std::string(bytes.constData(), static_cast<size_t>(bytes.size())) +
                             "\r\n");
    // The line stays, selected: the next typed line replaces it, Enter sends it again.
    edit_->selectAll();
    edit_->setFocus(Qt::OtherFocusReason);
}

void TerminalDialog::SetStripOnline(bool online) {
    strip_->SetOnline(online);
}

void TerminalDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceControls();
}

void TerminalDialog::PlaceControls() {
    for (const TerminalPlacement& placement : TerminalLayout())
        if (auto* control = FindChildById<QWidget>(this, placement.ctrlId))
            control->setGeometry(PlaceIn(placement, size()));
}

// Up and Down in the edit walk the lines sent before.
bool TerminalDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const std::string current = edit_->text().toStdString();
            const std::string shown =
                key == Qt::Key_Up ? history_.Older(current) : history_.Newer(current);
            edit_->setText(QString::fromStdString(shown));
            // The key is used up here, so the edit does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The list is told of new lines only while it can be seen.
void TerminalDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    log_->SetLive(true);
}

void TerminalDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    log_->SetLive(false);
}

}  // namespace cam
