#pragma once
// The feature pages as data. Each page is a list of rows; a row is one control (with its label
// and, for an edit with spin, its up-down control), a group box that starts a new frame, or a
// text or button that follows on the same line. The page builder makes the widgets from these
// rows, so adding a control is one row here.

#include <optional>
#include <vector>

#include "protocol/CommandIds.h"

namespace cam {

// One entry of a drop-down list. `data` is the item's value; 0 means the item's index is used.
struct ComboItem {
    const char* text;
    int data;
};

enum class RowKind {
    Group,     // group box: id (0 when it has none), label = its caption, column = page column
    Combo,     // drop-down list bound to cmdId
    EditSpin,  // right-aligned edit `id` with up-down control `spinId`, bound to cmdId
    Edit,      // free edit (the microsecond fields)
    Text,      // static text filled by the window, `text` is its starting content ("-")
    Button,    // push button, `text` is its caption
};

// Row flags.
enum RowFlag : unsigned {
    kStartOff = 1u << 0,   // starts disabled (the model configuration enables it)
    kHidden = 1u << 1,     // never shown
    kReadOnly = 1u << 2,   // edit is read-only
    kSameLine = 1u << 3,   // continues the line of the previous row
    kWideLabel = 1u << 4,  // the label spans the whole line above the control
};

struct PageRow {
    RowKind kind;
    int id;             // control ID (the edit of an edit with spin); 0 for an unnamed group
    const char* label;  // caption shown beside the control; nullptr: none
    int labelId;        // control ID of that label; 0 when the label has none
    const char* text;   // own text of a button or text control; nullptr otherwise
    int spinId;         // up-down control of an EditSpin row
    std::vector<ComboItem> items;  // Combo rows
    std::optional<CmdId> cmdId;    // bound command; none when the control is not bound
    unsigned flags;
    int column;  // Group rows: page column 0, 1 or 2
};

struct PageDef {
    int templateId;  // 111..114, 117
    const char* caption;
    bool factoryOnly;
    std::vector<PageRow> rows;
};

// The five pages in tab order: "User A", "User B", "User C", "User D", "Factory A".
const std::vector<PageDef>& FeaturePages();

// Rows of the individual pages (one source file each).
PageDef UserAPage();
PageDef UserBPage();
PageDef UserCPage();
PageDef UserDPage();
PageDef FactoryAPage();

}  // namespace cam
