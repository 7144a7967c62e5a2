// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "report/document.hpp"

namespace plivex::report {

// Rows of cells as a view's lines, one block each: each line indented by two
// blanks, the columns two blanks apart and every cell padded to its column's
// width (plain text leaves out the blanks that end a line).
std::vector<Block> column_lines(const std::vector<std::vector<std::string>>& rows);

}  // namespace plivex::report
