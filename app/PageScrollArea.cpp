#include "app/PageScrollArea.h"

namespace cam {

PageScrollArea::PageScrollArea(QWidget* page, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(page);
    // A page's background, not the darker one of an empty scroll area, around the groups.
    viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
}

// QScrollArea's own hint is capped at a few dozen lines of text; a page wants all its lines.
QSize PageScrollArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
}

}  // namespace cam
