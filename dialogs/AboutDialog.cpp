/*
 * Builds the dialog's controls and fills them with what the camera reports. The constructor lays
 * out the header, then the camera data from a table, and records in `fields_` which edit shows
 * which field. ReadCamera passes ShowField on as a callback, and ShowField finds the edit through
 * that list. SetProtected switches the user ID edit, the save button and the two radio buttons
 * together, so it needs them all built first.
 */
#include "dialogs/AboutDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/ControlIdProperty.h"
#include "dialogs/FieldLabel.h"
#include "dialogs/LinkLabel.h"
#include "protocol/CameraSession.h"
#include "protocol/ControlIds.h"
#include "protocol/IdentityWrite.h"

namespace cam {

namespace {

// One row of the grid: the control ID of its edit, the device field shown there and the control ID
// of its label.
struct FieldRow {
    int ctrlId;
    DeviceField field;
    int labelId;  // 0: the label has no ID of its own
};

// The value fields of "Camera Data" from top to bottom; the user ID comes last.
constexpr FieldRow kFieldRows[] = {
    {ctrl::AboutVendorName, DeviceField::VendorName, 0},
    {ctrl::AboutModelName, DeviceField::ModelName, 0},
    {ctrl::AboutSerialNumber, DeviceField::SerialNumber, 0},
    {ctrl::AboutDeviceType, DeviceField::DeviceType, 0},
    {ctrl::AboutScanType, DeviceField::ScanType, 0},
    {ctrl::AboutSensorId, DeviceField::SensorId, 0},
    {ctrl::AboutDeviceVersion, DeviceField::DeviceVersion, ctrl::AboutDeviceVersionLabel},
    {ctrl::AboutFpgaVersion, DeviceField::FpgaVersion, 0},
    {ctrl::AboutFirmwareVersion, DeviceField::FirmwareVersion, 0},
    {ctrl::AboutXmlVersion, DeviceField::XmlVersion, 0},
    {ctrl::AboutUserId, DeviceField::UserId, 0},
};

constexpr int kIconSize = 32;
// Wide enough for a model name or a version text without scrolling.
constexpr int kFieldMinimumWidth = 260;

// With `ctrlId` 0 the label gets no control ID.
QLabel* NewLabel(const QString& text, int ctrlId, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    if (ctrlId) SetControlId(label, ctrlId);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent, CameraSession& session, const QString& webAddress)
    : DeviceDialog(parent, ctrl::AboutDialogId, ctrl::AboutStrip, session) {
    setWindowTitle(QStringLiteral("About This Control"));
    BuildHeader(webAddress);
    BuildCameraData();
    // Must follow BuildCameraData, which creates the four controls switched here.
    SetProtected(true);
    protect_->setFocus();  // not the first read-only field
}

void AboutDialog::BuildHeader(const QString& webAddress) {
    auto* icon = new QLabel(this);
    icon->setPixmap(windowIcon().pixmap(kIconSize, kIconSize));
    auto* title = NewLabel(QString::fromUtf8(kToolTitle), ctrl::AboutTitle, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* version = new QHBoxLayout;
    version->addWidget(NewLabel(QStringLiteral("Version:"), 0, this));
    version->addWidget(NewLabel(QString::fromUtf8(kToolVersion), ctrl::AboutVersion, this));
    version->addStretch(1);
    webAddress_ = new LinkLabel(ctrl::AboutWebAddress, webAddress, this);
    webAddress_->SetLink(true);
    webAddress_->SetTextColor(QColor(0, 0, 255));
    webAddress_->SetUnderline(true);
    webAddress_->SetLinkCursor(QCursor(Qt::PointingHandCursor));

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addLayout(version);
    // Aligned left, the link keeps its own width; otherwise it would stretch over the column, and
    // the empty space beside the text would belong to it too.
    texts->addWidget(webAddress_, 0, Qt::AlignLeft);
    auto* header = new QHBoxLayout;
    header->addWidget(icon, 0, Qt::AlignTop);
    header->addLayout(texts, 1);
    body().addLayout(header);
}

void AboutDialog::BuildCameraData() {
    auto* group = new QGroupBox(QStringLiteral("Camera Data"), this);
    auto* grid = new QGridLayout(group);
    int row = 0;
    // Rows follow the table's order: its eleven entries take rows 0 to 10, which leaves row 11 for
    // the user ID controls.
    for (const FieldRow& r : kFieldRows) {
        const DeviceFieldInfo& info = FieldInfo(r.field);
        QLabel* label = NewLabel(QString::fromUtf8(info.label), r.labelId, group);
        grid->addWidget(label, row, 0);
        // The placeholder stands until ShowField replaces it with the camera's text.
        auto* edit = new QLineEdit(QString::fromUtf8(info.placeholder), group);
        LabelField(*label, *edit);
        SetControlId(edit, r.ctrlId);
        edit->setAlignment(Qt::AlignCenter);
        // The user ID edit is not read-only; what locks it is the enabled state set by
        // SetProtected.
        edit->setReadOnly(r.field != DeviceField::UserId);
        edit->setMinimumWidth(kFieldMinimumWidth);
        grid->addWidget(edit, row++, 1);
        fields_.emplace_back(r.field, edit);
        if (r.field == DeviceField::UserId) userId_ = edit;
    }
    AddUserIdControls(*grid, row);
    body().addWidget(group, 1);
}

void AboutDialog::AddUserIdControls(QGridLayout& grid, int row) {
    // The grid was created on the group box, so this is that box, and the new controls become its
    // children.
    QWidget* group = grid.parentWidget();
    save_ = new QPushButton(QStringLiteral("Save User ID"), group);
    SetControlId(save_, ctrl::AboutSaveUserId);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one and start a write to the camera.
    save_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &AboutDialog::SaveUserId);
    protect_ = new QRadioButton(QStringLiteral("Protect User ID"), group);
    SetControlId(protect_, ctrl::AboutProtectUserId);
    enable_ = new QRadioButton(QStringLiteral("Enable To Edit User ID"), group);
    SetControlId(enable_, ctrl::AboutEnableUserId);
    auto* choice = new QButtonGroup(this);
    choice->addButton(protect_);
    choice->addButton(enable_);
    // The clicked signal comes from a click, not from setChecked, so SetProtected can set both
    // buttons without being called again.
    connect(protect_, &QRadioButton::clicked, this, [this] { SetProtected(true); });
    connect(enable_, &QRadioButton::clicked, this, [this] { SetProtected(false); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(protect_);
    controls->addWidget(enable_);
    controls->addStretch(1);
    controls->addWidget(save_);
    grid.addLayout(controls, row, 0, 1, 2);
}

void AboutDialog::SetProtected(bool on) {
    userId_->setEnabled(!on);
    save_->setEnabled(!on);
    // The button group is exclusive: unchecking its checked button has no effect, but checking the
    // other one unchecks it. As one of the two calls always passes true, exactly one button ends
    // up checked.
    protect_->setChecked(on);
    enable_->setChecked(!on);
}

void AboutDialog::ReadCamera(const Host& host) {
    ReadDeviceInfo(
        session().command(), session().model(), host,
        [this](DeviceField field, const std::string& text) { return ShowField(field, text); });
}

// Shows a field as soon as it is read; false ends the reads once the window has been closed.
bool AboutDialog::ShowField(DeviceField field, const std::string& text) {
    for (auto& [f, edit] : fields_)
        if (f == field) edit->setText(QString::fromUtf8(text));
    return isVisible();
}

void AboutDialog::SaveUserId() {
    // toStdString gives UTF-8, the encoding ShowField expects for the texts it displays.
    const std::string text = userId_->text().toStdString();
    WithCamera([this, &text](const Host& host) {
        // The `cam::` is needed: inside the class the plain name finds the member function, which
        // hides the free one.
        cam::SaveUserId(session().command(), host, text, UserIdSave::RewriteLastWord);
    });
}

}  // namespace cam
