#pragma once
// Short constructors for the rows of the page tables, so that each row of a page reads as one
// line: what the control is, its IDs, its caption and its command.

#include <initializer_list>
#include <utility>
#include <vector>

#include "app/PageTable.h"

namespace cam::pagerows {

constexpr std::nullopt_t kUnbound = std::nullopt;  // cmdId of a control no binding row names

// Items listed without values: the selected index is the value, so every item's data is 0.
inline std::vector<ComboItem> Indexed(std::initializer_list<const char*> texts) {
    std::vector<ComboItem> items;
    for (const char* t : texts) items.push_back({t, 0});
    return items;
}

// A frame with `caption` in page column `column`; `id` 0 for a group the code never names.
inline PageRow Group(const char* caption, int column, int id = 0) {
    return {RowKind::Group, id, caption, 0, nullptr, 0, {}, kUnbound, 0, column};
}

inline PageRow Combo(int id, const char* label, std::vector<ComboItem> items, CmdId cmdId,
                     int labelId = 0, unsigned flags = 0) {
    return {RowKind::Combo, id, label, labelId, nullptr, 0, std::move(items), cmdId, flags, 0};
}

inline PageRow EditSpin(int id, int spinId, const char* label, CmdId cmdId, int labelId = 0,
                        unsigned flags = 0) {
    return {RowKind::EditSpin, id, label, labelId, nullptr, spinId, {}, cmdId, flags, 0};
}

// A free edit without label (the microsecond fields beside a tick count).
inline PageRow Edit(int id, unsigned flags) {
    return {RowKind::Edit, id, nullptr, 0, nullptr, 0, {}, kUnbound, flags, 0};
}

// A display the window fills later; it shows "-" until then.
inline PageRow Text(int id, const char* label, int labelId = 0, unsigned flags = 0) {
    return {RowKind::Text, id, label, labelId, "-", 0, {}, kUnbound, flags, 0};
}

inline PageRow Button(int id, const char* text, unsigned flags = 0) {
    return {RowKind::Button, id, nullptr, 0, text, 0, {}, kUnbound, flags, 0};
}

// A button with its own caption line in front of it ("Field Rset" ... "Execute").
inline PageRow LabelledButton(int id, const char* label, int labelId, const char* text,
                              unsigned flags = 0) {
    return {RowKind::Button, id, label, labelId, text, 0, {}, kUnbound, flags, 0};
}

// Adds the rows of one group (or several) to a page.
inline void Append(std::vector<PageRow>& rows, std::vector<PageRow> more) {
    for (auto& r : more) rows.push_back(std::move(r));
}

}  // namespace cam::pagerows
