#pragma once
#include <string>

#include "base/arquivos.hpp"

namespace eng {

// Who and what the game runs on, for the device report and test sign-in.

// A random id of this installation: 32 lower-case hexadecimal digits kept in
// the user data folder ("device.id"), so two clients with their own folders
// on one machine differ. Made on first use; a damaged file gets a new id.
// When the folder cannot be written the id still holds for this run.
std::string device_id(base::Armazem& user_data);

std::string device_model();    // "vendor product" of the machine, or "PC" when it does not say
std::string system_version();  // the system's name and version, with the kernel's
std::string architecture();    // the processor architecture this build runs on: x86_64, arm64-v8a, ...

struct GraphicsAdapter {
    std::string vendor, renderer, version;  // as the driver names them; empty without a GL context
};
// Read from the GL context current on the calling thread.
GraphicsAdapter graphics_adapter();

}  // namespace eng
