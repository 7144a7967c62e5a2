// SPDX-License-Identifier: MIT
#include "config/themes.hpp"

#include "config/config_words.hpp"

namespace plivex::config {

// Keeps the themes in one table that is built on the first call and shared by later ones, with
// lookup by key as a scan over it. Pointers and views into the table therefore stay valid until
// the program's static objects are destroyed.
const std::array<Theme, 2>& THEMES() {
  // Being a local static, the table is initialised once even when threads race to the first call,
  // and the header texts are fetched only then.
  static const std::array<Theme, 2> themes{{
      {
          RETRO_THEME,
          {
              {"info", "bold green"},
              {"warning", "bold yellow"},
              {"error", "bold red"},
              {"success", "bold green"},
              {"dim", "dim green"},
              {"highlight", "bold #33ff33"},
              {"table.header", "bold #33ff33"},
              {"table.title", "bold #33ff33"},
          },
          {
              {"qmark", "fg:#33ff33 bold"},
              {"question", "fg:#33ff33 bold"},
              {"answer", "fg:#ffb000 bold"},
              {"pointer", "fg:#33ff33 bold"},
              {"highlighted", "fg:#000000 bg:#33ff33 bold"},
              {"selected", "fg:#33ff33"},
              {"separator", "fg:#004400"},
              {"instruction", "fg:#004400 italic"},
              {"text", "fg:#ffb000"},
              {"disabled", "fg:#004400 italic"},
          },
          config_text(ConfigWord::retro_header),
          config_text(ConfigWord::retro_welcome),
      },
      {
          NORMAL_THEME,
          {
              {"info", "blue"},
              {"warning", "yellow"},
              {"error", "red"},
              {"success", "green"},
              {"dim", "dim white"},
              {"highlight", "bold blue"},
              {"table.header", "bold magenta"},
              {"table.title", "bold cyan"},
          },
          {},
          config_text(ConfigWord::normal_header),
          config_text(ConfigWord::normal_welcome),
      },
  }};
  return themes;
}

// The key must match exactly, including case: "normal" finds its theme, "Normal" gives nullptr.
const Theme* find_theme(std::string_view key) {
  for (const Theme& theme : THEMES()) {
    if (theme.key == key) {
      return &theme;
    }
  }
  return nullptr;
}

}  // namespace plivex::config
