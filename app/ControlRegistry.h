#pragma once
// Finds the controls of the main dialog and its pages by their numeric control ID. Controls are
// added in page-list order, so the first control added with an ID is the one found, as the
// window's lookup rule asks.
//
// Thread: GUI thread only.

#include <QPointer>
#include <QWidget>
#include <unordered_map>
#include <vector>

namespace cam {

class ControlRegistry {
  public:
    // Records `control` under `id` (and sets its ID property). A later control with the same ID
    // does not replace the first.
    void Add(int id, QWidget* control);
    QWidget* Find(int id) const;
    template <class T>
    T* As(int id) const {
        return qobject_cast<T*>(Find(id));
    }
    // Every control in the order it was added.
    const std::vector<QPointer<QWidget>>& all() const { return order_; }

  private:
    std::unordered_map<int, QPointer<QWidget>> byId_;
    std::vector<QPointer<QWidget>> order_;
};

}  // namespace cam
