// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace plivex::ui {

// The xterm-256 palette entry (16-255: the 6x6x6 cube and the grey ramp)
// nearest to the colour. Entries 0-15 are left out: terminals redefine them.
int nearest_extended_index(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The one of the 16 standard colours (xterm's default palette) nearest to the
// colour, 0-15.
int nearest_standard_index(std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace plivex::ui
