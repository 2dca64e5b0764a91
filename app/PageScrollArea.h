#pragma once
// The frame a feature page sits in on its tab: it asks for the whole page as its size, so the
// window opens as large as the pages where the screen allows, but it may be made smaller than
// the page, which then scrolls. So the main window fits small screens and large scale factors.
//
// Thread: GUI thread only.

#include <QScrollArea>

namespace cam {

class PageScrollArea : public QScrollArea {
  public:
    // A window this small still shows the tabs, a few lines of a page and the status strip.
    static constexpr QSize kMinimumPageView{320, 160};

    PageScrollArea(QWidget* page, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return kMinimumPageView; }
};

}  // namespace cam
