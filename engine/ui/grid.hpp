#pragma once
#include "engine/ui/container.hpp"

namespace eng {

// Children in rows of `columns` cells: each column as wide as its widest
// cell, each row as tall as its tallest; columns holding a child that
// expands horizontally (rows: vertically) share the free room.
// Theme constants "h_separation" and "v_separation".
class GridContainer : public Container {
public:
    explicit GridContainer(int columns = 1, std::string name = "Grid");
    void set_columns(int n);
    int columns() const { return columns_; }

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void arrange_content() override;

private:
    struct Lines {
        std::vector<float> widths, heights;
        std::vector<bool> wide, tall;  // columns and rows that expand
    };
    Lines measure() const;
    int columns_;
};

// Children left to right, wrapping onto a new row when the next one does
// not fit; a row is as tall as its tallest child, and children that expand
// share what is left of their row. Needs the width of its widest child and
// the height of its rows at its current width. Theme constants
// "h_separation" and "v_separation".
class FlowContainer : public Container {
public:
    explicit FlowContainer(std::string name = "Flow");
    void set_alignment(Align a);

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void arrange_content() override;

private:
    float rows_height(float width, bool place);
    Align align_ = Align::Begin;
    float height_ = 0;  // of the rows at the last width
};

}  // namespace eng
