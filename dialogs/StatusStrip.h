#pragma once
// The thin bar along the bottom edge of a dialog that shows the state of the camera link: solid
// red while the camera is offline, dark green while it is online. It starts offline. The dialog
// that owns it paints it from OnlineStatusListener::SetStripOnline.
//
// Thread: GUI thread only.

#include <QColor>
#include <QWidget>

namespace cam {

class StatusStrip : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kHeight = 6;

    StatusStrip(int ctrlId, QWidget* parent);

    void SetOnline(bool online);
    bool IsOnline() const { return online_; }
    // The colour the bar is painted in for a state.
    static QColor ColorFor(bool online);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool online_ = false;
};

}  // namespace cam
