/*
 * Small helpers for searching a range from front to back and for joining vectors.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace quilora {

template <class Range, class Value>
bool holds(const Range& range, const Value& value) {
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

// The first element that passes the test, or null.
template <class Range, class Test>
auto find_first(Range& range, Test test) -> decltype(&*std::begin(range)) {
    const auto found = std::find_if(std::begin(range), std::end(range), test);
    // Points into the range itself, so it is valid only while that element stays in place.
    return found == std::end(range) ? nullptr : &*found;
}

template <class T>
void append(std::vector<T>& list, std::vector<T> more) {
    // Moves the elements out of `more`, which is the function's own copy.
    list.insert(list.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
}

}  // namespace quilora
