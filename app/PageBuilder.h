#pragma once
// Makes the widgets of a page from its table: group frames stacked in up to three columns, one
// grid line per table row (rows marked kSameLine continue the line), labels beside their
// controls, and edits with their up-down controls. Every widget made for a row carries the row's
// control ID and is recorded in the registry.
//
// Thread: GUI thread only.

#include "app/PageTable.h"

class QWidget;

namespace cam {

class ControlRegistry;

// Fills `page` (an empty widget) with the controls of `def`.
void BuildPage(const PageDef& def, QWidget& page, ControlRegistry& controls);

// The per-window user data of an edit: the ID of its up-down control (0 when it has none).
inline constexpr const char* kSpinIdProperty = "spinId";

}  // namespace cam
