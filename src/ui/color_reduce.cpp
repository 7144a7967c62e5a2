// SPDX-License-Identifier: MIT
#include "ui/color_reduce.hpp"

#include <array>
#include <cstdlib>

namespace plivex::ui {

namespace {

// Maps a 24-bit colour to the nearest entry of a smaller palette by squared RGB distance.
// nearest_extended_index() rounds each channel to a cube level, then lets the 24 greys compete
// with that one cube colour; nearest_standard_index() scans the 16 fixed colours. On a tie the
// candidate tried first wins, so the cube beats an equally near grey.
struct Rgb {
  int r, g, b;
};

constexpr std::array<int, 6> k_cube_levels = {0, 95, 135, 175, 215, 255};

// An entry's position is the index returned to the caller, so the order matters.
constexpr std::array<Rgb, 16> k_standard_palette = {{
    {0, 0, 0},       {205, 0, 0},     {0, 205, 0},     {205, 205, 0},
    {0, 0, 238},     {205, 0, 205},   {0, 205, 205},   {229, 229, 229},
    {127, 127, 127}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {92, 92, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// No square root is taken, since only the order of distances counts; the largest, 3 * 255 * 255 =
// 195075, fits an int.
int distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r;
  const int dg = a.g - b.g;
  const int db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// Index 0-5 of the cube level nearest to one channel; per channel is enough
// because the cube is a grid.
int nearest_level(int channel) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(k_cube_levels[i] - channel) < std::abs(k_cube_levels[best] - channel)) {
      best = i;
    }
  }
  return best;
}

}  // namespace

int nearest_extended_index(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const Rgb want{r, g, b};
  const int ri = nearest_level(r);
  const int gi = nearest_level(g);
  const int bi = nearest_level(b);
  const Rgb cube{k_cube_levels[ri], k_cube_levels[gi], k_cube_levels[bi]};
  // Red is the highest base-6 digit: (255, 135, 0) has levels 5, 2, 0 and gives 16 + 180 + 12 =
  // 208.
  int best_index = 16 + 36 * ri + 6 * gi + bi;
  int best_distance = distance(want, cube);
  for (int i = 0; i < 24; ++i) {
    // Greys run from 8 to 238. For (128, 128, 128) the cube's 135 is 147 away, while i = 12
    // matches exactly and gives 244.
    const int level = 8 + 10 * i;
    const int d = distance(want, Rgb{level, level, level});
    if (d < best_distance) {
      best_distance = d;
      best_index = 232 + i;
    }
  }
  return best_index;
}

int nearest_standard_index(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const Rgb want{r, g, b};
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    if (distance(want, k_standard_palette[i]) < distance(want, k_standard_palette[best])) {
      best = i;
    }
  }
  return best;
}

}  // namespace plivex::ui
