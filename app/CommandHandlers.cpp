/*
 * Sets a handler on the window for each row and keeps the ids, so that the destructor can put
 * empty handlers back; the window must outlive this object.
 */
#include "app/CommandHandlers.h"

#include "app/MainDialog.h"

namespace cam {

CommandHandlers::CommandHandlers(MainDialog& window, std::initializer_list<Row> rows)
    : window_(window) {
    for (const Row& row : rows) {
        window_.SetCommandHandler(row.first, row.second);
        ids_.push_back(row.first);
    }
}

CommandHandlers::~CommandHandlers() {
    for (int id : ids_) window_.SetCommandHandler(id, {});
}

}  // namespace cam
