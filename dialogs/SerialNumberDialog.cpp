/*
 * Builds a row of one-character edits with a Save button and moves the serial number between them
 * and the camera. The constructor fills chars_ from left to right, and both directions rely on
 * that order: ReadCamera puts one entry into each edit, and Save collects the edits again and
 * writes the composed number inside WithCamera.
 */
#include "dialogs/SerialNumberDialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ControlIdProperty.h"
#include "protocol/CameraSession.h"
#include "protocol/ControlIds.h"
#include "protocol/DeviceInfo.h"
#include "protocol/IdentityWrite.h"

namespace cam {

namespace {

// A field is as wide as its widest character plus the frame and text margins.
int CharFieldWidth(const QLineEdit& edit) {
    // With a W that is 11 pixels wide, the field gets 11 * 2 + 8 = 30 pixels.
    return QFontMetrics(edit.font()).horizontalAdvance(QLatin1Char('W')) * 2 + 8;
}

}  // namespace

SerialNumberDialog::SerialNumberDialog(QWidget* parent, CameraSession& session, bool saveAllowed)
    : DeviceDialog(parent, ctrl::SerialNumberDialogId, ctrl::SerialNumberStrip, session) {
    setWindowTitle(QStringLiteral("Device Serial Number"));
    auto* group = new QGroupBox(QStringLiteral("Device Serial Number"), this);
    auto* row = new QHBoxLayout(group);
    for (int id : ctrl::SerialNumberChars) {
        auto* edit = new QLineEdit(group);
        SetControlId(edit, id);
        edit->setMaxLength(1);
        // Ten one-character fields under one caption: each says which character it holds.
        edit->setAccessibleName(QStringLiteral("Device Serial Number character %1")
                                    .arg(static_cast<int>(chars_.size()) + 1));
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(CharFieldWidth(*edit));
        row->addWidget(edit);
        // Stored only after the accessible name is set: size() + 1 counts the edits stored so far,
        // so the first one is named character 1.
        chars_.push_back(edit);
    }
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    SetControlId(save, ctrl::SerialNumberSave);
    save->setAutoDefault(false);
    save->setVisible(saveAllowed);
    connect(save, &QPushButton::clicked, this, &SerialNumberDialog::Save);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    body().addWidget(group);
    body().addLayout(buttons);
}

void SerialNumberDialog::ReadCamera(const Host& /*host*/) {
    std::string serialNumber;
    // A failed read leaves the edits as they are, which means blank in a newly built dialog.
    if (!ReadTextField(session().command(), cmd::SerialNumber, serialNumber)) return;
    const std::vector<std::string> fields = SerialNumberFields(serialNumber);
    // The index into fields is unchecked, so SerialNumberFields must return at least as many
    // entries as there are edits.
    for (size_t i = 0; i < chars_.size(); ++i)
        chars_[i]->setText(QString::fromStdString(fields[i]));
}

void SerialNumberDialog::Save() {
    std::vector<std::string> fields;
    // An empty edit still adds an empty string, so fields[i] belongs to chars_[i].
    for (const QLineEdit* edit : chars_) fields.push_back(edit->text().toStdString());
    const std::string serialNumber = ComposeSerialNumber(fields);
    WithCamera([this, &serialNumber](const Host& host) {
        SaveSerialNumber(session().command(), host, serialNumber);
    });
}

}  // namespace cam
