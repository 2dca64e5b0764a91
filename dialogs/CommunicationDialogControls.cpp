// The controls of the communication window and where they sit: the line, files and flash area
// groups on the left, the message list on the right, the status strip along the bottom edge.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <array>

#include "comm/CommChannel.h"
#include "dialogs/CommunicationDialog.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/FieldLabel.h"
#include "dialogs/LampIcon.h"
#include "dialogs/LogLineDelegate.h"
#include "dialogs/LogListModel.h"
#include "dialogs/StatusStrip.h"
#include "protocol/FlashArea.h"

namespace cam {

namespace {

// Item index = TransportIndex.
constexpr std::array<const char*, 4> kCategories{
    "Com Port", "Camera Link spec. 2000", "Camera Link spec. 2001", "Camera Link spec. ver.1.1"};
// Item index = the channel's baud-rate index.
constexpr std::array<const char*, 3> kBaudRates{"9600bps", "115200bps", "460800bps"};

// In pixels. The window is held at its layout's size hint, so the operator can't drag it larger;
// these two minimums decide how much of the list is seen.
constexpr int kMessageListWidth = 320;
constexpr int kMessageListHeight = 360;
constexpr int kAreaFieldWidth = 110;

// The parent is provisional: the combo moves to the group box once NewGroup installs the layout
// holding it.
QComboBox* NewCombo(int ctrlId, QWidget* parent) {
    auto* combo = new QComboBox(parent);  // not editable: a drop-down list
    SetControlId(combo, ctrlId);
    return combo;
}

// Installing the layout makes the group the parent of the widgets in it, including those of nested
// rows, so controls created with the dialog as parent end up inside the frame. The group then owns
// the layout as well.
QGroupBox* NewGroup(const char* title, QLayout* contents, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    group->setLayout(contents);
    return group;
}

}  // namespace

// The button keeps its own copy of `action`, so a hook passed in directly is fixed when the button
// is built, and replacing it in actions_ later has no effect. An empty action leaves a button that
// does nothing.
QPushButton* CommunicationDialog::NewButton(const char* caption, int ctrlId,
                                            const std::function<void()>& action) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    SetControlId(button, ctrlId);
    button->setAutoDefault(false);  // Enter presses the focused button only
    connect(button, &QPushButton::clicked, this, [action] {
        if (action) action();
    });
    return button;
}

// Runs after actions_ is filled and messages_ points to its model: BuildFiles copies two hooks and
// BuildMessages gives the model to the view. The member control pointers are null until their
// Build method has run.
void CommunicationDialog::BuildControls() {
    auto* left = new QVBoxLayout;
    left->addWidget(NewGroup("Line Status", BuildLineStatus(), this));
    left->addWidget(NewGroup("Communication Port", BuildPort(), this));
    left->addWidget(NewGroup("Files", BuildFiles(), this));
    left->addWidget(NewGroup("Current Area", BuildArea(), this));
    left->addWidget(NewGroup("Factory And User Setting In Camera", BuildStore(), this));
    // Takes up the spare height when the message column is the taller one, so the groups stay
    // packed at the top.
    left->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(NewGroup("ControlTool Message", BuildMessages(), this), 1);
    // A nested layout gets no margins from the style by itself, so the usual window margin is put
    // on the body by hand. The style's left margin serves for all four sides.
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    body->setContentsMargins(margin, margin, margin, margin);

    // The strip runs along the whole bottom edge, outside the body's margins.
    strip_ = new StatusStrip(ctrl::CommStrip, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(body, 1);
    outer->addWidget(strip_);
    // Ties the window to its size hint: it can't be resized by hand, but follows when the contents
    // need more or less room.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

QLayout* CommunicationDialog::BuildLineStatus() {
    lamp_ = new QLabel(this);
    SetControlId(lamp_, ctrl::CommLamp);
    // Reserves the lamp's place even without a picture, so the text beside it does not shift when
    // one is set.
    lamp_->setFixedSize(kLampSize, kLampSize);
    lineStatus_ = new QLabel(this);
    SetControlId(lineStatus_, ctrl::CommLineStatus);
    auto* row = new QHBoxLayout;
    row->addWidget(lamp_);
    row->addWidget(lineStatus_, 1);
    return row;
}

QLayout* CommunicationDialog::BuildPort() {
    category_ = NewCombo(ctrl::CommCategory, this);
    for (const char* text : kCategories) category_->addItem(QString::fromLatin1(text));
    category_->setEnabled(false);  // shows the mode; it is not chosen here
    port_ = NewCombo(ctrl::CommPort, this);
    // `activated` reports the operator's choice and not a selection made by code, so selecting the
    // port in use from FillPortList does not reopen the line. Picking the current entry again does
    // call the hook.
    connect(port_, &QComboBox::activated, this, [this](int index) {
        if (actions_.choosePort) actions_.choosePort(index);
    });
    baudRate_ = NewCombo(ctrl::CommBaudRate, this);
    for (const char* text : kBaudRates) baudRate_->addItem(QString::fromLatin1(text));
    // Unlike choosePort, which gets the list index, this hook gets the rate itself: picking
    // "115200bps" passes index 1 through BaudFromIndex first.
    connect(baudRate_, &QComboBox::activated, this, [this](int index) {
        if (actions_.chooseBaudRate) actions_.chooseBaudRate(BaudFromIndex(index));
    });
    auto* baudLabel = new QLabel(QStringLiteral("Baud Rate"), this);
    SetControlId(baudLabel, ctrl::CommBaudRateLabel);

    auto* categoryLabel = new QLabel(QStringLiteral("Category"), this);
    auto* portLabel = new QLabel(QStringLiteral("Port Name"), this);
    auto* grid = new QGridLayout;
    const std::array<std::pair<QLabel*, QComboBox*>, 3> lines{
        {{categoryLabel, category_}, {portLabel, port_}, {baudLabel, baudRate_}}};
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const auto& [label, combo] = lines[static_cast<size_t>(row)];
        // Label and combo are still children of the dialog here. Both move to the same group box
        // later, so they remain siblings, as LabelField requires.
        LabelField(*label, *combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
    }
    grid->setColumnStretch(1, 1);
    return grid;
}

QLayout* CommunicationDialog::BuildFiles() {
    QPushButton* write =
        NewButton("Write To File...", ctrl::CommWriteSettingFile, actions_.writeSettingFile);
    write->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The window's own caption, spelling included.
    QPushButton* read =
        NewButton("Read To FIle....", ctrl::CommReadSettingFile, actions_.readSettingFile);
    read->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    auto* row = new QHBoxLayout;
    row->addWidget(write);
    row->addWidget(read);
    return row;
}

QLayout* CommunicationDialog::BuildArea() {
    currentArea_ = new QLabel(this);
    SetControlId(currentArea_, ctrl::CommCurrentArea);
    currentArea_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // An empty label asks for almost no width, and the window is sized from such requests; the
    // minimum keeps the field readable before an area is shown.
    currentArea_->setMinimumWidth(kAreaFieldWidth);
    auto* row = new QHBoxLayout;
    row->addWidget(currentArea_, 1);
    row->addWidget(NewButton("Get Area", ctrl::CommGetArea, [this] { GetArea(); }));
    return row;
}

QLayout* CommunicationDialog::BuildStore() {
    area_ = NewCombo(ctrl::CommArea, this);
    // The item index is the area number, so the loop has to start at 0 and leave no gaps.
    for (int area = 0; area < kFlashAreaCount; ++area)
        area_->addItem(QString::fromStdString(FlashAreaText(area)));
    // Connected after the loop because the first item added moves the current index from -1 to 0,
    // which would call RefreshStoreButton while store_ is still null. This signal, unlike
    // `activated`, also reports changes made by code, so the button follows those too. The
    // button's first state is not set here.
    connect(area_, &QComboBox::currentIndexChanged, this, &CommunicationDialog::RefreshStoreButton);
    store_ = NewButton("Store", ctrl::CommStore, [this] { Store(); });
    auto* row = new QHBoxLayout;
    row->addWidget(area_, 1);
    row->addWidget(store_);
    row->addWidget(NewButton("Load", ctrl::CommLoad, [this] { Load(); }));
    return row;
}

QLayout* CommunicationDialog::BuildMessages() {
    list_ = new QListView(this);
    SetControlId(list_, ctrl::CommMessages);
    // A list view is not named by the frame it sits in, as a field is.
    list_->setAccessibleName(QStringLiteral("ControlTool Message"));
    // The view does not take ownership of the model, and messages_ stays in use elsewhere, as by
    // the Clear button below.
    list_->setModel(messages_);
    list_->setUniformItemSizes(true);  // the view never measures every line
    // setItemDelegate takes no ownership either; being a child of the list is what gets the
    // delegate deleted.
    list_->setItemDelegate(new LogLineDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A bar that came and went would change the width left for the lines as the list fills or is
    // cleared.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setMinimumSize(kMessageListWidth, kMessageListHeight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // This hook is looked up at each click rather than copied, hence its own check for an empty
    // one.
    buttons->addWidget(NewButton("Write To File", ctrl::CommSaveMessages, [this] {
        if (actions_.saveMessages) actions_.saveMessages();
    }));
    // Empties the model directly, without going through the main window.
    buttons->addWidget(NewButton("Clear", ctrl::CommClearMessages, [this] { messages_->Clear(); }));
    auto* column = new QVBoxLayout;
    column->addWidget(list_, 1);
    column->addLayout(buttons);
    return column;
}

}  // namespace cam
