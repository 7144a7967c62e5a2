// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace plivex::fake {

// What a generated shift was spent on, as the service describes it.
struct SampleActivity {
  std::string_view text;  // ActualShiftText; may be empty so ActivityName shows
  std::string_view name;  // ActivityName
};

// The activities of the demo data and the benchmarks' records: non-ASCII
// texts, and two without a text of their own.
inline constexpr std::array<SampleActivity, 6> k_sample_activities = {{
    {"Kasse – Æblegården", "Kasse"},
    {"Lager/Ørsted", "Lager"},
    {"Bäckerei", "Bäckerei"},
    {"", "Frugt & grønt"},
    {"Kundeservice – Nørrebro", "Kundeservice"},
    {"", "Opfyldning"},
}};

}  // namespace plivex::fake
