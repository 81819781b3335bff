#pragma once
#include <string>
#include <string_view>

namespace eng {

// The folder of the player's own files (options, decks, wallet, caches):
// `chosen` when given (--user-data, so two clients can run side by side),
// else "$XDG_DATA_HOME/duelo", else "~/.local/share/duelo". The folder is made
// when missing, readable by its owner only. A folder that cannot be made is
// still answered, with a warning: the game then runs without saving.
std::string user_data_folder(std::string_view chosen = {});

}  // namespace eng
