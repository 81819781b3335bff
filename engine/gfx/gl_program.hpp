#pragma once
#include <cstddef>
#include <string>

namespace eng::detail {

// A linked GL program from vertex and fragment sources, or 0 with the
// compiler's or linker's message in `log`. Needs a current GL context.
unsigned link_program(const std::string& vs, const std::string& fs, std::string& log);

// Data handed to shaders as an RGBA float texture, `texels` texels an item
// and `per_row` items a row.
struct FloatRows {
    unsigned tex = 0;
    int capacity = 0;  // rows allocated
};

// Makes room for `items` (rows grow to a power of two) and leaves the texture
// bound to the active unit. Answers true when it was made anew, so everything
// must be uploaded again.
bool reserve_float_rows(FloatRows& rows, size_t items, int per_row, int texels);
// Uploads `items` items of `texels` * 4 floats each into the bound texture.
void upload_float_rows(const float* data, size_t items, int per_row, int texels);

}  // namespace eng::detail
