/*
 * Draws the model's curve and turns mouse positions into model positions. A press or move goes to
 * the model first and then refreshes the cursor text; a paint lets the model update its table
 * before anything is drawn. Three coordinate systems meet here: the widget's, the plot's (inside
 * the frame) and the model's, and WidgetPosition and ModelPosition convert between them. hover_
 * carries the last mouse position from the mouse handlers to the paint, which renews the text.
 */
#include "dialogs/LutPlot.h"

#include <QMouseEvent>
#include <QPainter>

#include "dialogs/ControlIdProperty.h"

namespace cam {

LutPlot::LutPlot(LutEditorModel& model, int ctrlId, QWidget* parent)
    : QFrame(parent), model_(model) {
    SetControlId(this, ctrlId);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kEdge);
    // The edge counts on both sides: 256 + 2 * 2 makes a widget of 260 pixels, leaving 256 for the
    // plot.
    setFixedSize(kPlotSize + 2 * kEdge, kPlotSize + 2 * kEdge);
    setMouseTracking(true);  // the value under the mouse shows without a button held
}

QColor LutPlot::CurveColor(LutChannel channel, bool monochrome) {
    if (monochrome) return QColor(128, 128, 128);
    switch (channel) {
        case LutChannel::Red:
            return QColor(255, 0, 0);
        case LutChannel::Green:
            return QColor(0, 255, 0);
        case LutChannel::Blue:
            return QColor(0, 0, 255);
    }
    // Reached only by a value that is none of the three channels.
    return QColor(0, 0, 0);
}

void LutPlot::SetMonochrome(bool monochrome) {
    if (monochrome == monochrome_) return;
    monochrome_ = monochrome;
    update();
}

// The comparison is exact: left and right held together count as Other, and so does either button
// with Shift, Ctrl, Alt or Meta down.
LutMouseButtons LutPlot::ButtonsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    constexpr Qt::KeyboardModifiers kKeys =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (modifiers & kKeys) return LutMouseButtons::Other;
    if (buttons == Qt::LeftButton) return LutMouseButtons::LeftOnly;
    if (buttons == Qt::RightButton) return LutMouseButtons::RightOnly;
    return LutMouseButtons::Other;
}

QPoint LutPlot::WidgetPosition(int x, int y) const {
    return contentsRect().topLeft() + QPoint(x, y);
}

// Takes off the frame, then adds the plot's place in the model's dialog. Widget position (12, 7)
// is plot point (10, 5), which becomes (kPlotLeft + 10, kPlotTop + 5).
QPoint LutPlot::ModelPosition(QPoint widgetPos) const {
    const QPoint plot = widgetPos - contentsRect().topLeft();
    return plot + QPoint(LutEditorModel::kPlotLeft, LutEditorModel::kPlotTop);
}

QString LutPlot::CursorText(QPoint widgetPos) const {
    const QPoint plot = widgetPos - contentsRect().topLeft();
    // Both ends belong to the plot, so 0 and 256 still give a text. The row only decides whether
    // there is one; the values depend on the column.
    if (plot.x() < 0 || plot.x() > kPlotSize || plot.y() < 0 || plot.y() > kPlotSize) return {};
    const int input = LutEditorModel::InputAtPlotX(plot.x());
    const auto output = static_cast<unsigned>(model_.table()[input]);
    return QStringLiteral("in %1 \u2192 out %2").arg(input).arg(output);
}

void LutPlot::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);  // the sunken edge
    model_.OnPaint();           // in Edit Mode the table follows the points
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    // From here on the drawing methods use plot coordinates, with (0, 0) inside the frame.
    painter.translate(contentsRect().topLeft());
    DrawGrid(painter);
    if (model_.mode() == LutEditorMode::Edit) DrawPoints(painter);
    // Drawn last, so the curve lies over the grid and the points.
    DrawCurve(painter);
    // The table under a resting mouse may have changed with this paint.
    if (hover_.x() >= 0) ShowCursorText(CursorText(hover_));
}

void LutPlot::DrawGrid(QPainter& painter) const {
    painter.setPen(QPen(GridColor(), 1, Qt::SolidLine));
    // Whole-number division: 256 / 10 gives 25. Vertical lines stand at 0, 25 and so on to 250;
    // horizontal ones run upwards from 255 to 5.
    const int step = kPlotSize / kGridLines;
    for (int x = 0; x < kPlotSize; x += step) painter.drawLine(x, 0, x, kPlotSize);
    for (int y = kPlotSize - 1; y >= 0; y -= step) painter.drawLine(0, y, kPlotSize, y);
}

void LutPlot::DrawPoints(QPainter& painter) const {
    painter.setPen(QPen(GridColor(), 1, Qt::SolidLine));
    painter.setBrush(Qt::white);
    const LutEditPoints& points = model_.points();
    for (int k = 0; k < points.count(); ++k) {
        const PlotPoint& p = points.point(k);
        painter.drawEllipse(QPoint(p.x, p.y), kPointRadius, kPointRadius);
    }
    painter.setBrush(Qt::NoBrush);
}

void LutPlot::DrawCurve(QPainter& painter) const {
    const std::vector<PlotPoint> line = model_.CurvePolyline();
    QPolygon polygon(static_cast<int>(line.size()));
    for (int i = 0; i < polygon.size(); ++i) polygon[i] = QPoint(line[i].x, line[i].y);
    painter.setPen(QPen(CurveColor(model_.channel(), monochrome_), kCurveWidth, Qt::SolidLine));
    painter.drawPolyline(polygon);
}

// The button just pressed is among the buttons held, so the model takes the press for a move
// at that place: a click adds or deletes a point without the mouse moving.
void LutPlot::mousePressEvent(QMouseEvent* event) {
    mouseMoveEvent(event);
}

void LutPlot::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QPoint at = ModelPosition(pos);
    // The model ignores positions outside the plot and repaints when the points changed.
    model_.OnMouseMove(ButtonsOf(event->buttons(), event->modifiers()), at.x(), at.y());
    // Read after the model has seen the move. If the table changes only with the next paint,
    // paintEvent renews the text from hover_.
    const QString text = CursorText(pos);
    hover_ = text.isEmpty() ? QPoint(-1, -1) : pos;
    ShowCursorText(text);
}

void LutPlot::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    // Without this reset the next paint would bring the text back after the mouse has left.
    hover_ = QPoint(-1, -1);
    ShowCursorText({});
}

void LutPlot::ShowCursorText(const QString& text) {
    // Each paint with the mouse inside comes through here, so an unchanged text must not emit the
    // signal again.
    if (text == cursorText_) return;
    cursorText_ = text;
    emit cursorTextChanged(text);
}

}  // namespace cam
