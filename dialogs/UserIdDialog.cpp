/*
 * Shows the user ID in one edit and writes it back on Save. ReadCamera fills the edit with the
 * camera's text or a placeholder, and Save takes the text from the same edit and writes it inside
 * WithCamera. The text is converted from UTF-8 on reading and to UTF-8 on saving.
 */
#include "dialogs/UserIdDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ControlIdProperty.h"
#include "dialogs/FieldLabel.h"
#include "protocol/CameraSession.h"
#include "protocol/ControlIds.h"
#include "protocol/DeviceInfo.h"
#include "protocol/IdentityWrite.h"

namespace cam {

namespace {

constexpr const char* kUnreadUserId = "????????????????";
// Room for a user ID of 64 narrow characters.
constexpr int kEditMinimumWidth = 360;

}  // namespace

UserIdDialog::UserIdDialog(QWidget* parent, CameraSession& session)
    : DeviceDialog(parent, ctrl::UserIdDialogId, ctrl::UserIdStrip, session) {
    setWindowTitle(QStringLiteral("Device User ID"));
    auto* label = new QLabel(QStringLiteral("Device User ID"), this);
    userId_ = new QLineEdit(this);
    SetControlId(userId_, ctrl::UserIdEdit);
    userId_->setMinimumWidth(kEditMinimumWidth);
    LabelField(*label, *userId_);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    SetControlId(save, ctrl::UserIdSave);
    // Keeps Save from becoming the default button by itself, so that Enter in the edit does not
    // start a write.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &UserIdDialog::Save);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(userId_, 1);
    row->addWidget(save);
    body().addLayout(row);
}

void UserIdDialog::ReadCamera(const Host& /*host*/) {
    std::string text;
    // On a failed read the placeholder replaces the edit's content, so an ID from an earlier read
    // is not left showing.
    if (!ReadTextField(session().command(), cmd::UserId, text)) text = kUnreadUserId;
    userId_->setText(QString::fromUtf8(text));
}

void UserIdDialog::Save() {
    const std::string text = userId_->text().toStdString();
    // The lambda holds text by reference, so it must run before Save returns.
    WithCamera([this, &text](const Host& host) {
        SaveUserId(session().command(), host, text, UserIdSave::Plain);
    });
}

}  // namespace cam
