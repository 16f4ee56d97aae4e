#pragma once

#include <string>
#include <vector>

namespace engine {

// Every key the preference store holds, in order: for tools that show the whole store (the
// inspector). Kept apart from Prefs.h, which nearly every file includes.
[[nodiscard]] std::vector<std::string> StoredPrefsKeys();

} // namespace engine
