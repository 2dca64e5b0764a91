#include "app/PageBuilder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "app/ControlRegistry.h"
#include "app/UpDownControl.h"
#include "app/WheelGuard.h"
#include "dialogs/FieldLabel.h"

namespace cam {

namespace {

constexpr int kColumns = 3;
constexpr int kSpacerColumn = 12;  // an empty stretching grid column keeps the lines left-aligned

class Builder {
  public:
    Builder(QWidget& page, ControlRegistry& controls) : page_(page), controls_(controls) {
        auto* row = new QHBoxLayout(&page_);
        row->setContentsMargins(6, 6, 6, 6);
        for (auto& column : columns_) {
            column = new QVBoxLayout;
            row->addLayout(column);
        }
        row->addStretch(1);
    }
    ~Builder() {
        for (auto* column : columns_) column->addStretch(1);
    }

    void Add(const PageRow& row) {
        if (row.kind == RowKind::Group) return StartGroup(row);
        if (row.flags & kHidden) return AddHidden(row);
        Grid();  // opens the frame of rows before any group, which starts its lines afresh
        if (!(row.flags & kSameLine)) {
            ++line_;
            col_ = 0;
        }
        QLabel* label = row.label ? MakeLabel(row) : nullptr;
        if (label) Place(label, row.flags & kWideLabel ? 2 : 1);
        QWidget* control = MakeControl(row);
        if (row.kind != RowKind::EditSpin) Place(control, 1);  // the edit with spin places itself
        if (label) NameByLabel(row, *label, *control);
    }

  private:
    void StartGroup(const PageRow& row) {
        auto* box = new QGroupBox(QString::fromUtf8(row.label ? row.label : ""), &page_);
        controls_.Add(row.id, box);
        if (row.flags & kStartOff) box->setEnabled(false);
        columns_[static_cast<size_t>(std::clamp(row.column, 0, kColumns - 1))]->addWidget(box);
        OpenGrid(*box);
    }

    void OpenGrid(QWidget& frame) {
        grid_ = new QGridLayout(&frame);
        grid_->setHorizontalSpacing(6);
        grid_->setVerticalSpacing(3);
        grid_->setColumnStretch(kSpacerColumn, 1);
        line_ = -1;
        col_ = 0;
    }

    // Rows before the first group go into a frame without border in the first column.
    QGridLayout& Grid() {
        if (!grid_) {
            auto* frame = new QWidget(&page_);
            columns_[0]->addWidget(frame);
            OpenGrid(*frame);
        }
        return *grid_;
    }

    void Place(QWidget* widget, int span) {
        Grid().addWidget(widget, line_, col_, 1, span);
        col_ += span;
    }

    void AddHidden(const PageRow& row) {
        QLabel* label = row.label ? MakeLabel(row) : nullptr;
        if (label) label->hide();
        QWidget* control = MakeControl(row);
        control->hide();
        if (row.kind == RowKind::EditSpin) controls_.Find(row.spinId)->hide();
        if (label) NameByLabel(row, *label, *control);
    }

    // A field is announced by its label. The label and the field are siblings in the group's
    // grid, which is where Qt looks for a buddy's label. A display text shows a value, not its
    // name, so it is given the label's text as its name as well.
    void NameByLabel(const PageRow& row, QLabel& label, QWidget& control) {
        if (row.kind == RowKind::Button) return;  // a button is announced by its own caption
        LabelField(label, control);
        if (row.kind == RowKind::Text) control.setAccessibleName(label.text());
        // The arrows of an edit with spin step the same value.
        if (row.kind == RowKind::EditSpin)
            controls_.Find(row.spinId)->setAccessibleName(label.text());
    }

    QLabel* MakeLabel(const PageRow& row) {
        auto* label = new QLabel(QString::fromUtf8(row.label), &page_);
        controls_.Add(row.labelId, label);
        if (row.flags & kStartOff) label->setEnabled(false);
        return label;
    }

    QWidget* MakeControl(const PageRow& row) {
        QWidget* control = nullptr;
        switch (row.kind) {
            case RowKind::Combo:
                control = MakeCombo(row);
                break;
            case RowKind::EditSpin:
                return MakeEditSpin(row);
            case RowKind::Edit:
                control = MakeEdit(row);
                break;
            case RowKind::Text:
                control = MakeText(row);
                break;
            case RowKind::Button:
                control = MakeButton(row);
                break;
            case RowKind::Group:
                break;
        }
        controls_.Add(row.id, control);
        if (row.flags & kStartOff) control->setEnabled(false);
        return control;
    }

    QWidget* MakeCombo(const PageRow& row) {
        auto* combo = new QComboBox(&page_);
        for (const ComboItem& item : row.items)
            combo->addItem(QString::fromUtf8(item.text), item.data);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumWidth(120);
        GuardWheel(combo);
        return combo;
    }

    QLineEdit* MakeEdit(const PageRow& row) {
        auto* edit = new QLineEdit(&page_);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(row.kind == RowKind::Edit ? 104 : 86);
        edit->setReadOnly(row.flags & kReadOnly);
        return edit;
    }

    // The edit and its up-down control sit side by side in one grid cell but stay two controls,
    // both children of the grid's frame like the label; a hidden row's stay children of the
    // page. Returns the edit.
    QLineEdit* MakeEditSpin(const PageRow& row) {
        QLineEdit* edit = MakeEdit(row);
        auto* spin = new UpDownControl(row.spinId, &page_);
        spin->SetBuddy(edit);
        edit->setProperty(kSpinIdProperty, row.spinId);
        if (!(row.flags & kHidden)) {
            auto* line = new QHBoxLayout;
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(0);
            line->addWidget(edit);
            line->addWidget(spin);
            line->addStretch(1);
            Grid().addLayout(line, line_, col_);
            ++col_;
        }
        controls_.Add(row.id, edit);
        controls_.Add(row.spinId, spin);
        if (row.flags & kStartOff) {
            edit->setEnabled(false);
            spin->setEnabled(false);
        }
        return edit;
    }

    QWidget* MakeText(const PageRow& row) {
        auto* text = new QLabel(QString::fromUtf8(row.text ? row.text : "-"), &page_);
        text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        text->setMinimumWidth(110);
        // As tall as an edit, so lines with texts keep the spacing of the other lines.
        text->setMinimumHeight(QLineEdit().sizeHint().height());
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return text;
    }

    QWidget* MakeButton(const PageRow& row) {
        auto* button = new QPushButton(QString::fromUtf8(row.text ? row.text : ""), &page_);
        // Enter never presses a page button; only a click or Space does.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }

    QWidget& page_;
    ControlRegistry& controls_;
    std::array<QVBoxLayout*, kColumns> columns_{};
    QGridLayout* grid_ = nullptr;
    int line_ = -1;
    int col_ = 0;
};

}  // namespace

void BuildPage(const PageDef& def, QWidget& page, ControlRegistry& controls) {
    Builder builder(page, controls);
    for (const PageRow& row : def.rows) builder.Add(row);
}

}  // namespace cam
