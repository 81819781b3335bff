#pragma once
#include <string>

namespace eng::detail {

// A linked GL program from vertex and fragment sources, or 0 with the
// compiler's or linker's message in `log`. Needs a current GL context.
unsigned link_program(const std::string& vs, const std::string& fs, std::string& log);

}  // namespace eng::detail
