#pragma once
#include <string>
#include <string_view>

namespace base {
class PastaArmazem;
}
namespace eng {
class PackagedFiles;
}

// What the start-up screen's sources share.
namespace boot {

eng::PackagedFiles* pacote();
base::PastaArmazem* usuario();
// "{{nome}}" in `texto` replaced by `valor`.
std::string preencher(std::string_view texto, std::string_view nome, std::string_view valor);

}  // namespace boot
