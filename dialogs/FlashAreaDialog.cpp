/*
 * Builds a small box that lets the operator pick a flash area and turns the choice into the area's
 * number. One table, kAreas, supplies the list and translates the chosen text back, so the number
 * does not depend on the position in the list. Mode and factory mode decide whether the factory
 * area is offered; the mode also sets the title and prompt. OK goes through accept, which records
 * the number before the dialog closes, while Cancel leaves it at -1.
 */
#include "dialogs/FlashAreaDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <array>

#include "dialogs/BusyWindowList.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/FieldLabel.h"
#include "dialogs/StatusStrip.h"

namespace cam {

namespace {

// The text is both what the list shows and the key AreaFromText searches by, so it must be unique
// within the table.
struct AreaRow {
    const char* text;
    int area;
    bool factoryOnly;  // offered for a store only while factory mode is on
};

// In the order of the list.
constexpr std::array<AreaRow, 4> kAreas{{
    {"Factory", 0, true},
    {"User 1", 1, false},
    {"User 2", 2, false},
    {"User 3", 3, false},
}};

// 175 dialog units of an 8 pt dialog font at 96 dpi.
constexpr int kMinimumWidth = 263;

}  // namespace

FlashAreaDialog::FlashAreaDialog(QWidget* parent, Mode mode, bool factoryMode,
                                 OnlineStatusRegistry& status)
    : QDialog(parent), mode_(mode), status_(status) {
    SetControlId(this, kDialogId);
    // Has to come before Register, which calls SetStripOnline at once and so needs strip_.
    BuildControls();
    // Register paints the strip with the current state at once.
    status_.Register(this);
    BusyWindows().Add(this);
    FillAreas(factoryMode);
    SetTexts();
}

// Takes the dialog off both lists before it is gone, so neither keeps a dangling pointer. The
// status registry must outlive the dialog.
FlashAreaDialog::~FlashAreaDialog() {
    status_.Unregister(this);
    BusyWindows().Remove(this);
}

void FlashAreaDialog::BuildControls() {
    prompt_ = new QLabel(this);
    SetControlId(prompt_, kPromptId);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    areas_ = new QComboBox(this);  // a non-editable combo box is a drop-down list
    SetControlId(areas_, kAreaComboId);
    LabelField(*prompt_, *areas_);
    auto* line = new QFrame(this);
    SetControlId(line, kLineId);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* ok = new QPushButton(tr("OK"), this);
    SetControlId(ok, kOkId);
    ok->setDefault(true);
    // accept is virtual, so this connection reaches the override below, which records the area.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    SetControlId(cancel, kCancelId);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* body = new QVBoxLayout;
    body->addWidget(prompt_);
    body->addWidget(areas_);
    body->addWidget(line);
    body->addLayout(buttons);

    // The strip runs along the whole bottom edge, outside the body's margins.
    strip_ = new StatusStrip(kStripId, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    body->setContentsMargins(margin, margin, margin, margin);
    outer->addLayout(body);
    outer->addWidget(strip_);
    setMinimumWidth(kMinimumWidth);
}

// A store without factory mode lists User 1 to User 3, so index 0 is area 1; otherwise index 0 is
// Factory, area 0. The first entry is preselected.
void FlashAreaDialog::FillAreas(bool factoryMode) {
    areas_->clear();
    const bool offerFactory = mode_ == Mode::Load || factoryMode;
    for (const AreaRow& row : kAreas)
        if (!row.factoryOnly || offerFactory) areas_->addItem(QString::fromLatin1(row.text));
    areas_->setCurrentIndex(0);
}

void FlashAreaDialog::SetTexts() {
    if (mode_ == Mode::Load) {
        setWindowTitle(QStringLiteral("Load setting data"));
        prompt_->setText(QStringLiteral("Select the flash memory area to load setting data"));
    } else {
        setWindowTitle(QStringLiteral("Store setting data"));
        prompt_->setText(QStringLiteral("Select the flash memory area to save setting data"));
    }
    prompt_->show();
}

// The match is exact, including case: "User 2" gives 2, "user 2" gives -1.
int FlashAreaDialog::AreaFromText(const QString& text) {
    for (const AreaRow& row : kAreas)
        if (text == QLatin1String(row.text)) return row.area;
    return -1;
}

void FlashAreaDialog::SetStripOnline(bool online) {
    strip_->SetOnline(online);
}

// The number is stored first because QDialog::accept hides the dialog and emits its signals, whose
// receivers may read selectedArea().
void FlashAreaDialog::accept() {
    selectedArea_ = AreaFromText(areas_->currentText());
    QDialog::accept();
}

}  // namespace cam
