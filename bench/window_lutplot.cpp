// The LUT editor window's paint in Edit Mode at 16 points: a left-button mouse move of a drag
// sent to the plot, then the plot painted at once (mapping the points and drawing grid, points
// and curve), on the offscreen platform unless another is chosen. A paint must never hold the
// window for more than a few milliseconds.
//
// usage: window_lutplot [RUNS]

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dialogs/LutEditorDialog.h"
#include "dialogs/LutPlot.h"
#include "protocol/OnlineStatusRegistry.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-38s median %7.3f ms   p90 %7.3f ms   max %7.3f ms\n", what, ms[ms.size() / 2],
                ms[ms.size() * 9 / 10], ms.back());
}

void Drag(cam::LutPlot& plot, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), plot.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&plot, &move);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 201;

    cam::OnlineStatusRegistry status;
    cam::LutEditorModel model(cam::LutChannel::Green);
    cam::LutEditorDialog window(model, status, {});
    window.show();
    QApplication::processEvents();
    model.ConvertEditable(cam::LutEditPoints::kSlots);
    cam::LutPlot& plot = *window.plot();
    plot.repaint();

    const cam::PlotPoint a = model.points().point(7), b = model.points().point(8);
    const QPoint held = plot.WidgetPosition((a.x + b.x) / 2, (a.y + b.y) / 2 - 10);
    Drag(plot, held);
    plot.repaint();
    std::vector<double> dragMs, paintMs;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        Drag(plot, held + QPoint(0, run % 2 + 1));
        plot.repaint();
        dragMs.push_back(Millis(start));
        const auto still = Clock::now();
        plot.repaint();
        paintMs.push_back(Millis(still));
    }
    std::printf("LUT editor plot, Edit Mode, %d points, %d runs (%s)\n", model.points().count(),
                runs, qPrintable(QGuiApplication::platformName()));
    Report("mouse move of a drag, then the paint", dragMs);
    Report("a paint with nothing moved", paintMs);
    return 0;
}
