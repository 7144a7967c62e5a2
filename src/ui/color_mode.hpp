// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::ui {

// How many colours the output may use; `none` writes no escape codes at all.
enum class ColorMode { none, standard, extended, truecolor };

}  // namespace plivex::ui
