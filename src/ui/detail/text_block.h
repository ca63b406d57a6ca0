#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/detail/context.h"

namespace quilora::detail {

// A text fitted to a width, by its style's overflow rule.
class TextBlock {
public:
    TextBlock(std::string_view text, const Text& style, float room);
    TextBlock(const TextBlock&) = delete;

    const Demand& demand() const { return demand_; }
    Vec2 size() const { return demand_.size; }
    void draw(Context& ui, Vec2 corner, Color color) const;

private:
    Text style_;
    std::string shortened_;
    std::string_view only_line_;
    // Empty while `only_line_` is all of it.
    std::vector<std::string_view> lines_;
    Demand demand_;
};

}  // namespace quilora::detail
