// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/write_result.hpp"
#include "ui/panel.hpp"
#include "ui/table.hpp"
#include "ui/text.hpp"

namespace plivex::report {

// One block of a view: a table, a panel or styled text, each shown on a line
// of its own.
using Block = std::variant<ui::Table, ui::Panel, ui::Text>;

// Blocks to show: in colour on the dialogue's console, as plain text
// elsewhere. No block at all shows nothing.
struct View {
  std::vector<Block> blocks;
};

// Makes a file by name (a workbook, which its library writes itself);
// errors name `shown_name`.
using MakeFile =
    std::function<files::WriteResult(const std::string& file_name, std::string_view shown_name)>;

// What a format writes: a view, text as it stands in the file, or a binary
// file that a maker writes by name.
using Document = std::variant<View, std::string, MakeFile>;

}  // namespace plivex::report
