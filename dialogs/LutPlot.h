#pragma once
// The plot of a LUT editor window: a 256 x 256 client area inside a sunken 2-pixel edge, drawn
// from the editor model on every paint: the grid, in Edit Mode the edit points, then the curve
// in the channel's colour (grey for a monochrome camera). Mouse presses and moves go to the model
// in the model's own (dialog) coordinates, so a click adds or deletes a point as a move with the
// button held does; the text of the curve's input and output under the mouse is offered to the
// window.
//
// Thread: GUI thread only.

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QString>

#include "lut/LutEditorModel.h"

namespace cam {

class LutPlot : public QFrame {
    Q_OBJECT

  public:
    static constexpr int kEdge = 2;
    static constexpr int kPlotSize = LutEditorModel::kPlotSize;
    static constexpr int kGridLines = 10;
    static constexpr int kPointRadius = 4;
    static constexpr int kCurveWidth = 2;

    LutPlot(LutEditorModel& model, int ctrlId, QWidget* parent);

    static QColor GridColor() { return QColor(100, 50, 100); }
    static QColor CurveColor(LutChannel channel, bool monochrome = false);
    // A monochrome camera's one table is drawn grey.
    void SetMonochrome(bool monochrome);
    // Which buttons and keys the model sees in a mouse move.
    static LutMouseButtons ButtonsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

    // The position inside this widget of plot point (x, y), 0..256 each.
    QPoint WidgetPosition(int x, int y) const;
    // The model's dialog coordinates of a position inside this widget.
    QPoint ModelPosition(QPoint widgetPos) const;
    // "in 2048 → out 2051" for the entry under plot column x; empty outside the plot.
    QString CursorText(QPoint widgetPos) const;

  signals:
    // The text of the curve under the mouse changed (empty when the mouse left the plot).
    void cursorTextChanged(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void DrawGrid(QPainter& painter) const;
    void DrawPoints(QPainter& painter) const;
    void DrawCurve(QPainter& painter) const;
    void ShowCursorText(const QString& text);

    LutEditorModel& model_;
    QPoint hover_{-1, -1};  // last mouse position inside the widget, (-1, -1) when outside
    QString cursorText_;
    bool monochrome_ = false;
};

}  // namespace cam
