/*
 * Copies the page's description from its table entry, then has the page builder create the
 * controls on this widget and record them.
 */
#include "app/FeaturePage.h"

#include "app/PageBuilder.h"
#include "dialogs/ControlIdProperty.h"

namespace cam {

FeaturePage::FeaturePage(const PageDef& page, ControlRegistry& controls, QWidget* parent)
    : QWidget(parent),
      templateId_(page.templateId),
      factoryOnly_(page.factoryOnly),
      caption_(QString::fromUtf8(page.caption)) {
    SetControlId(this, page.templateId);
    BuildPage(page, *this, controls);
}

}  // namespace cam
