/*
 * Builds the editors in the order editor() expects when indexing by channel.
 */
#include "lut/LutEditorSet.h"

namespace cam {

LutEditorSet::LutEditorSet()
    : editors_{LutEditorModel(LutChannel::Red), LutEditorModel(LutChannel::Green),
               LutEditorModel(LutChannel::Blue)} {}

}  // namespace cam
