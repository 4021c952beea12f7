#pragma once
// A stable sort that takes no buffer, for the short, nearly sorted lists a frame re-sorts
// (bodies by depth, canvases by order): std::stable_sort allocates its temporary.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
  for (std::size_t i = 1; i < items.size(); ++i)
    for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j - 1], items[j]);
}

}  // namespace engine
