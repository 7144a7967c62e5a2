// SPDX-License-Identifier: MIT
#include "files/files_words.hpp"

#include <cstddef>

namespace plivex::files {
namespace {

using enum FilesWord;

// Keeps the wording in a table indexed directly by the enum's value, so row order must match the
// enum.
struct FilesWordRow {
  FilesWord id;
  std::string_view text;
};

// The texts for fifo and device have no placeholder because they fill the first one of
// refused_special.
constexpr FilesWordRow k_files_word_rows[] = {
    {file_error, "{}: '{}'"},
    {not_regular, "Not a regular file: '{}'"},
    {replaced_while_written, "Replaced by a regular file while being written: '{}'"},
    {nobody_reads_fifo, "Nothing reads from the FIFO: '{}'"},

    {refused_special, "Refusing to write into another user's {} in a shared folder: '{}'"},
    {fifo, "FIFO"},
    {device, "device"},
    {refused_link, "Refusing to follow another user's symbolic link in a shared folder: '{}'"},
};

// refused_link is the last enumerator; one added after it has to take its place here.
static_assert(tables::rows_in_order(k_files_word_rows, refused_link),
              "k_files_word_rows must list every FilesWord once, in order");

}  // namespace

std::string_view files_text(FilesWord id) {
  return k_files_word_rows[static_cast<std::size_t>(id)].text;
}

}  // namespace plivex::files
