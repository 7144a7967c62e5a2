// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plivex::ui {

// A console style table: style name to style text ("bold #33ff33"), in order.
// A theme's names are added to, and override, the renderer's built-in names.
using StyleSheet = std::vector<std::pair<std::string, std::string>>;

// A prompt style table: prompt element ("qmark", "answer", ...) to prompt
// style text ("fg:#33ff33 bg:#000000 bold"), in order. Empty: the plain look.
using PromptStyle = std::vector<std::pair<std::string, std::string>>;

}  // namespace plivex::ui
