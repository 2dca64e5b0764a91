/*
 * Files controls in an add-ordered list and an ID map, through pointers that turn null when Qt
 * destroys the widget.
 */
#include "app/ControlRegistry.h"

#include "dialogs/ControlIdProperty.h"

namespace cam {

void ControlRegistry::Add(int id, QWidget* control) {
    if (id == 0 || control == nullptr) return;
    SetControlId(control, id);
    order_.emplace_back(control);
    // A control with a duplicate ID stays in the list but isn't found by ID.
    byId_.try_emplace(id, control);
}

QWidget* ControlRegistry::Find(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.data();
}

}  // namespace cam
