#pragma once

#include <filesystem>

namespace engine {

// Where the save file lives unless the player chooses another: `$XDG_DATA_HOME/cabyard/prefs.sqlite3`,
// else `$HOME/.local/share/cabyard/prefs.sqlite3`. A relative XDG_DATA_HOME is ignored, as the base
// directory convention asks; with no home at all the file sits in the working folder. In a browser it is
// `prefs.sqlite3` in the page's persistent storage.
std::filesystem::path DefaultPrefsPath();

}  // namespace engine
