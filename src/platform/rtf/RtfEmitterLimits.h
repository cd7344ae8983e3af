#pragma once

#include <QtGlobal>

#include <cstddef>

namespace rtf {

// Bounds that keep damaged documents from costing more than their size,
// shared by the document's emitter and the text emitter, which must split
// lists and merge cells alike. Merging cells rebuilds a table's grid; adding
// a block to a Qt list touches every block of that list.
constexpr size_t MaxMergeWork = 100 << 18;
constexpr int MaxListItems = 1000;
constexpr int MaxListItemsPastBudget = 20;
constexpr qint64 ListWorkBudget = 4'000'000;
constexpr int MaxLists = 5000;

} // namespace rtf
