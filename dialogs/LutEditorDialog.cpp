/*
 * Builds the window of one LUT channel around a model that it refers to but does not own. Button
 * clicks go either straight to the model or, for reading and writing the table, to the owner's
 * Actions. The model answers through hooks that update the mode text, repaint the plot or bring
 * the window forward. The constructor creates the widgets before it sets the hooks and registers
 * for the link state, since both of these reach into the widgets; the destructor takes both
 * connections back.
 */
#include "dialogs/LutEditorDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "dialogs/BusyWindowList.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/FieldLabel.h"
#include "dialogs/LutPlot.h"
#include "dialogs/StatusStrip.h"
#include "protocol/OnlineStatusRegistry.h"

namespace cam {

namespace {

constexpr double kSuggestedGamma = 2.2;
constexpr int kColumnSpacing = 10;

// The count of points to create: a read-only number with its up-down. The wheel steps it only
// while it has the focus.
class PointCountSpin : public QSpinBox {
  public:
    explicit PointCountSpin(QWidget* parent) : QSpinBox(parent) {
        // The up-down and the number field inside it are separate widgets, so each carries its own
        // control id.
        SetControlId(this, ctrl::LutPointCountSpin);
        SetControlId(lineEdit(), ctrl::LutPointCount);
        setRange(LutEditorDialog::kMinPoints, LutEditorDialog::kMaxPoints);
        setValue(LutEditorDialog::kInitialPoints);
        // With typing shut off, the value changes by steps only.
        lineEdit()->setReadOnly(true);
        setAlignment(Qt::AlignRight);
        // StrongFocus leaves out focus by wheel, which a spin box accepts by default. With the
        // default, turning the wheel over the box would give it the focus and defeat the test in
        // wheelEvent.
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void wheelEvent(QWheelEvent* event) override {
        // An ignored wheel event travels on to the parent widget instead of changing the count
        // unnoticed.
        if (hasFocus())
            QSpinBox::wheelEvent(event);
        else
            event->ignore();
    }
};

// Returns nothing on cancel, so that a cancelled box can't be mistaken for the suggested value.
// The box offers two decimals and steps by 0.1.
std::optional<double> AskGammaBox(QWidget* parent) {
    bool ok = false;
    const double gamma = QInputDialog::getDouble(
        parent, QStringLiteral("Gamma"), QStringLiteral("Gamma (0.1 to 10):"), kSuggestedGamma,
        LutEditorModel::kMinGamma, LutEditorModel::kMaxGamma, 2, &ok, Qt::WindowFlags(), 0.1);
    if (!ok) return std::nullopt;
    return gamma;
}

QLabel* UsageText(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    // The usage texts contain "<<" and ">>"; plain text format keeps the label from testing them
    // for markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

LutEditorDialog::LutEditorDialog(LutEditorModel& model, OnlineStatusRegistry& status,
                                 Actions actions)
    : QDialog(nullptr), model_(model), status_(status), actions_(std::move(actions)) {
    SetControlId(this, kDialogId);
    // Must come first: SetMonochrome uses plot_, ShowMode uses modeText_ and the registration uses
    // strip_, and all three are null until the layout is built.
    BuildLayout();
    SetMonochrome(false);
    SetUpModelHooks();
    ShowMode(model_.mode());
    // Register paints the strip with the current state at once.
    status_.Register(this);
    BusyWindows().Add(this);
}

// The hooks capture this window, so the model must lose them before the window goes; a later
// change in the model would otherwise call into a destroyed object. The registry and the busy list
// were given the same pointer and have to drop it too.
LutEditorDialog::~LutEditorDialog() {
    model_.hooks() = {};  // the tables outlive their windows
    status_.Unregister(this);
    BusyWindows().Remove(this);
}

// Monochrome changes the name of the Green channel only: Green becomes "Monochrome", while Red and
// Blue keep their names whatever the flag says.
QString LutEditorDialog::TitleFor(LutChannel channel, bool monochrome) {
    const char* name = "Green";
    if (monochrome && channel == LutChannel::Green) name = "Monochrome";
    if (channel == LutChannel::Red) name = "Red";
    if (channel == LutChannel::Blue) name = "Blue";
    return QStringLiteral("LUT Setting for ") + QString::fromLatin1(name);
}

// Sets title and curve colour together so that they agree.
void LutEditorDialog::SetMonochrome(bool monochrome) {
    setWindowTitle(TitleFor(model_.channel(), monochrome));
    plot_->SetMonochrome(monochrome);
}

int LutEditorDialog::pointCount() const {
    return count_->value();
}

void LutEditorDialog::SetStripOnline(bool online) {
    strip_->SetOnline(online);
}

// QDialog would answer Return and the keypad's Enter by clicking a default button. Both are
// accepted here and go no further.
void LutEditorDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc hides the window
}

// --- Layout ------------------------------------------------------------------------------------

void LutEditorDialog::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    // The outer layout has no margin so that the status strip reaches the window's edges; the body
    // gets the style's margin instead.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The window takes the size its contents ask for and the operator can't resize it, which suits
    // a plot of fixed pixel size.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* body = new QHBoxLayout;
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    body->setContentsMargins(margin, margin, margin, margin);
    body->setSpacing(kColumnSpacing);
    body->addWidget(BuildLeftColumn());
    body->addWidget(BuildPlotArea());
    body->addWidget(BuildUsageBox(), 0, Qt::AlignTop);
    outer->addLayout(body);
    strip_ = new StatusStrip(ctrl::LutStrip, this);
    outer->addWidget(strip_);
}

QWidget* LutEditorDialog::BuildLeftColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* modeBox = new QGroupBox(QStringLiteral("Current Mode Status"), column);
    auto* modeLayout = new QVBoxLayout(modeBox);
    // Stays empty until the constructor calls ShowMode.
    modeText_ = new QLabel(modeBox);
    SetControlId(modeText_, ctrl::LutModeText);
    modeText_->setAlignment(Qt::AlignCenter);
    modeLayout->addWidget(modeText_);
    layout->addWidget(modeBox);
    layout->addWidget(BuildOperationBox());
    layout->addWidget(BuildConvertBox());
    // The stretch takes up the spare height, so the boxes stay together at the top.
    layout->addStretch(1);
    return column;
}

// The button starts as a child of the dialog and moves to the group box when the box's layout
// takes it in. Clicks still reach the dialog, because the connection names it as the receiver.
QPushButton* LutEditorDialog::AddButton(int ctrlId, const char* caption,
                                        void (LutEditorDialog::*slot)()) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    SetControlId(button, ctrlId);
    button->setAutoDefault(false);  // Enter never presses a button
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

QGroupBox* LutEditorDialog::BuildOperationBox() {
    auto* box = new QGroupBox(QStringLiteral("Operation"), this);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(
        AddButton(ctrl::LutReadTable, "Read Table Data", &LutEditorDialog::ReadTable));
    layout->addWidget(
        AddButton(ctrl::LutWriteTable, "Write Table Data", &LutEditorDialog::WriteTable));
    layout->addWidget(
        AddButton(ctrl::LutClearTable, "Clear Table Data", &LutEditorDialog::ClearTable));
    layout->addWidget(AddButton(ctrl::LutGamma, "Gamma...", &LutEditorDialog::AskGamma));
    return box;
}

QGroupBox* LutEditorDialog::BuildConvertBox() {
    auto* box = new QGroupBox(QStringLiteral("Change To Edit Mode"), this);
    auto* layout = new QGridLayout(box);
    auto* countLabel = new QLabel(QStringLiteral("Edit Point\nCount To Add"), box);
    layout->addWidget(countLabel, 0, 0);
    // The value is read only when "Convert Editable" is clicked; stepping it leaves the model
    // alone.
    count_ = new PointCountSpin(box);
    LabelField(*countLabel, *count_);
    layout->addWidget(count_, 0, 1);
    // The button lies in row 1 and spans both columns, below the label and the count.
    layout->addWidget(
        AddButton(ctrl::LutConvertEditable, "Convert Editable", &LutEditorDialog::ConvertEditable),
        1, 0, 1, 2);
    return box;
}

// The plot covers rows 0 to 2 and columns 1 to 3 of the grid. Column 0 holds the output scale with
// 4095 at the top, row 3 the input scale with 0 at the left, and row 4 the text for the mouse
// position.
QWidget* LutEditorDialog::BuildPlotArea() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    plot_ = new LutPlot(model_, ctrl::LutPlot, area);
    grid->addWidget(plot_, 0, 1, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("4095"), area), 0, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("2048"), area), 1, 0, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("0"), area), 2, 0, Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(new QLabel(QStringLiteral("0"), area), 3, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("2048"), area), 3, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("4095"), area), 3, 3, Qt::AlignRight);
    cursorText_ = new QLabel(area);
    SetControlId(cursorText_, ctrl::LutCursorValue);
    // Reserves the plot's full width, so the layout need not shift when the text appears or
    // vanishes. The plot has to exist by now, as its width is read here.
    cursorText_->setMinimumWidth(plot_->width());
    grid->addWidget(cursorText_, 4, 1, 1, 3, Qt::AlignHCenter);
    connect(plot_, &LutPlot::cursorTextChanged, cursorText_, &QLabel::setText);
    return area;
}

QGroupBox* LutEditorDialog::BuildUsageBox() {
    auto* box = new QGroupBox(QStringLiteral("Usage Descritption"), this);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(UsageText("<< Add edit point >>\n  Left mouse click\n  on LUT line", box));
    layout->addWidget(
        UsageText("<< Delete edit point >>\n  Right mouse click\n  at edit point", box));
    layout->addWidget(UsageText(
        "<< Move LUT line >>\n  Move with keeping left\n  mouse click on\n  edit point.", box));
    return box;
}

// --- The model and the buttons -----------------------------------------------------------------

void LutEditorDialog::SetUpModelHooks() {
    LutEditorHooks& hooks = model_.hooks();
    hooks.modeChanged = [this](LutEditorMode mode) { ShowMode(mode); };
    // update() only queues a paint, and several requests can merge into one; repaint() in the next
    // hook paints before it returns.
    hooks.repaint = [this] { plot_->update(); };
    hooks.drawCurve = [this] { plot_->repaint(); };
    // A transfer asks after every entry. While its progress window stands over this window (which
    // it disables), the progress window keeps the keys, so that Esc reaches its Cancel.
    hooks.activate = [this] {
        if (isVisible() && isEnabled() && !isActiveWindow()) activateWindow();
    };
}

// Any mode other than Edit is shown as "View Mode".
void LutEditorDialog::ShowMode(LutEditorMode mode) {
    modeText_->setText(mode == LutEditorMode::Edit ? QStringLiteral("Edit Mode")
                                                   : QStringLiteral("View Mode"));
}

// Without a readTable action the click does nothing.
void LutEditorDialog::ReadTable() {
    if (actions_.readTable) actions_.readTable(*this);
}

void LutEditorDialog::WriteTable() {
    // Has to run before the action: points moved since the last paint might otherwise be missing
    // from the table that is sent.
    model_.OnPaint();  // in Edit Mode the camera gets the curve of the points as shown
    if (actions_.writeTable) actions_.writeTable(*this);
}

void LutEditorDialog::ClearTable() {
    model_.ClearTableData();
}

void LutEditorDialog::ConvertEditable() {
    // The up-down's range keeps this count between kMinPoints and kMaxPoints.
    model_.ConvertEditable(count_->value());
}

void LutEditorDialog::AskGamma() {
    // An askGamma action replaces the built-in box. If either returns nothing, the table stays as
    // it is.
    const std::optional<double> gamma =
        actions_.askGamma ? actions_.askGamma(this) : AskGammaBox(this);
    if (gamma) model_.ApplyGamma(*gamma);
}

}  // namespace cam
