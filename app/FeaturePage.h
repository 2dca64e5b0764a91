#pragma once
// One feature page inside the main dialog's tab control. Its controls are made from the page's
// table by the page builder; the page itself only knows its template, caption and whether it is
// shown in factory mode only.

#include <QWidget>

#include "app/PageTable.h"

namespace cam {

class ControlRegistry;

class FeaturePage : public QWidget {
  public:
    // Builds the page's controls and records them in `controls`.
    FeaturePage(const PageDef& page, ControlRegistry& controls, QWidget* parent);

    int templateId() const { return templateId_; }
    bool factoryOnly() const { return factoryOnly_; }
    const QString& caption() const { return caption_; }

  private:
    int templateId_;
    bool factoryOnly_;
    QString caption_;
};

}  // namespace cam
