// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/write_result.hpp"
#include "report/document.hpp"
#include "report/labels.hpp"
#include "ui/bar.hpp"
#include "ui/panel.hpp"
#include "workdays/period.hpp"
#include "workdays/summary.hpp"
#include "workdays/work_days.hpp"

namespace plivex::report {

// What a command or the dialogue can write: the table as on screen, lines of
// text (a balance, the settings), or a file format.
enum class ExportFormat { table, text, csv, json, xlsx, ics };

// How a view is laid out: in the theme's words, in lines of `width`
// columns, bars drawn with `glyphs`, panels framed with `border`.
struct Look {
  Labels labels = Labels::normal();
  int width = 80;
  ui::BarGlyphs glyphs = ui::BarGlyphs::blocks;
  ui::PanelBorder border = ui::PanelBorder::rounded;
};

// What the days' writers are given.
struct DaysInput {
  const workdays::Period& period;
  const workdays::WorkDays& days;
  const Look& look;
};

// What the summary's writers are given.
struct SummaryInput {
  const workdays::Summary& summary;
  const Look& look;
};

// One format: its word on the command line (also the file name's
// extension, where it makes a file), its label among the dialogue's export
// formats (empty: not offered there), whether it is binary (never written
// to a terminal), and its writers of worked days and of a summary (nullptr:
// it writes no such thing; an action that writes other things makes its own
// document in the format).
struct FormatRow {
  ExportFormat format;
  std::string_view word;
  std::string_view label;
  bool binary;
  Document (*days)(const DaysInput&);
  Document (*summary)(const SummaryInput&);
};

// Every format, in the order of ExportFormat; the dialogue offers the ones
// with a label, in this order.
std::span<const FormatRow> export_formats();

// The row of `format`.
const FormatRow& format_row(ExportFormat format);

// The format a command-line word names; std::nullopt for any other word.
std::optional<ExportFormat> format_named(std::string_view word);

// The file name offered for an export:
// "plivex_export_<start YYYYMMDD>_<end YYYYMMDD>.<word>".
std::string default_file_name(const workdays::Period& period, ExportFormat format);

// The worked days, or the summary, as `format` writes them.
Document days_document(ExportFormat format, const DaysInput& input);
Document summary_document(ExportFormat format, const SummaryInput& input);

// A view as plain text, each block on a line of its own, laid out for
// `width` columns, no line ending in a blank; empty for a view without
// blocks.
std::string plain_text(const View& view, int width);

// Writes `document` to `path`, replacing any file there in one step (a view
// as plain_text at `width`; a view without blocks writes nothing): a failure
// leaves an existing file as it was and no partial file.
files::WriteResult write_document(const std::string& path, const Document& document, int width);

}  // namespace plivex::report
