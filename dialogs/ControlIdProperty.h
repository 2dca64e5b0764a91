#pragma once
// Every control of the tool's windows carries its numeric control ID in a property, so code and
// tests find it by that number.

#include <QObject>
#include <QVariant>

namespace cam {

inline constexpr const char* kCtrlIdProperty = "ctrlId";

inline void SetControlId(QObject* control, int id) {
    control->setProperty(kCtrlIdProperty, id);
}

// The control's ID, 0 when it has none.
inline int ControlId(const QObject* control) {
    return control ? control->property(kCtrlIdProperty).toInt() : 0;
}

// The first child of `root` (depth-first, creation order) with the ID, or nullptr.
template <class T = QObject>
T* FindChildById(const QObject* root, int id) {
    for (T* child : root->findChildren<T*>())
        if (ControlId(child) == id) return child;
    return nullptr;
}

}  // namespace cam
