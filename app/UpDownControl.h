#pragma once
// The up-down control of an edit with spin: two arrow buttons beside a buddy edit. Before each
// step it asks its delta handler with the current position and the proposed step; the handler
// may change both (a vetoed write sets the position back to the committed value and the step to
// 0). The position then moves by the step, limited to the 32-bit range, and is written into the
// buddy as a plain decimal number. The arrow keys in the buddy step it too.
//
// Thread: GUI thread only.

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace cam {

class UpDownControl : public QWidget {
    Q_OBJECT

  public:
    // Called before every step: `position` and `delta` may be changed by the handler.
    using DeltaHandler = std::function<void(UpDownControl& spin, int& position, int& delta)>;

    UpDownControl(int ctrlId, QWidget* parent);

    void SetBuddy(QLineEdit* buddy);
    QLineEdit* buddy() const { return buddy_; }
    void SetRange(int minValue, int maxValue);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    // Sets the position (limited to the range) and writes it into the buddy.
    void SetPosition(int position);
    int position() const { return pos_; }
    // Takes the buddy's text as the position when it is a decimal integer within the range;
    // otherwise the position stays as it was. Returns the position.
    int SyncFromBuddy();
    void SetDeltaHandler(DeltaHandler handler) { handler_ = std::move(handler); }
    // Called after the position moved, so follow-up reads show over the new position.
    void SetStepDoneHandler(std::function<void(UpDownControl&)> handler) {
        doneHandler_ = std::move(handler);
    }
    // One step up (+1) or down (-1), as a click on an arrow does.
    void Step(int direction);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolButton* MakeArrow(Qt::ArrowType arrow, int direction);

    QLineEdit* buddy_ = nullptr;
    DeltaHandler handler_;
    std::function<void(UpDownControl&)> doneHandler_;
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
};

}  // namespace cam
