// SPDX-License-Identifier: MIT
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz_targets.hpp"
#include "support/temp_dir.hpp"

namespace plivex::fuzz {

// Names the target in test listings instead of dumping its bytes.
void PrintTo(const FuzzTarget& target, std::ostream* os) { *os << target.name; }

namespace {

namespace fs = std::filesystem;

class CorpusReplay : public ::testing::TestWithParam<FuzzTarget> {};

// Every input a fuzzer once found interesting (and every crash it found,
// kept after the fix) still passes its target's checks.
TEST_P(CorpusReplay, EveryKeptInputPasses) {
  const FuzzTarget target = GetParam();
  const fs::path folder = fs::path(PLIVEX_SOURCE_DIR) / "fuzz" / "corpus" / target.name;
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << folder;
  for (const auto& file : files) {
    const std::string input = plivex::testing::read_file(file);
    try {
      target.body(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    } catch (const PropertyViolation& violation) {
      ADD_FAILURE() << file.filename() << ": " << violation.what();
    }
  }
}

// Every corpus folder belongs to a target, so no kept input goes unreplayed.
TEST(CorpusFolders, EachNamesATarget) {
  const fs::path root = fs::path(PLIVEX_SOURCE_DIR) / "fuzz" / "corpus";
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    const auto targets = fuzz_targets();
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(),
                            [&](const FuzzTarget& target) { return target.name == name; }))
        << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay,
                         ::testing::ValuesIn(fuzz_targets().begin(), fuzz_targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plivex::fuzz
