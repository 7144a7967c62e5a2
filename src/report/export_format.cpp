// SPDX-License-Identifier: MIT
#include "report/export_format.hpp"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <sstream>

#include <fmt/format.h>

#include "files/atomic_file.hpp"
#include "report/csv_writer.hpp"
#include "report/json_writer.hpp"
#include "report/report_view.hpp"
#include "report/summary_export.hpp"
#include "report/summary_notes.hpp"
#include "report/summary_view.hpp"
#include "report/summary_workbook.hpp"
#include "report/xlsx_writer.hpp"
#include "tables/table_rows.hpp"
#include "ui/color_mode.hpp"
#include "ui/panel_render.hpp"
#include "ui/render.hpp"
#include "ui/table_render.hpp"

namespace plivex::report {
namespace {

// "YYYYMMDD".
std::string compact_date(calendar::LocalDateTime date_time) {
  // The casts hand fmt plain numbers, and the zero padding keeps every part at its width: 5 March
  // 2024 gives 20240305.
  const std::chrono::year_month_day date{calendar::calendar_date(date_time)};
  return fmt::format("{:04}{:02}{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

// `lines` with the blanks that end each of them taken off: a table pads its
// cells to its width, which a pipe, a file or a terminal has no use for.
std::string without_trailing_blanks(std::string_view lines) {
  std::string out;
  out.reserve(lines.size());
  std::size_t start = 0;
  while (start <= lines.size()) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    std::string_view line = lines.substr(start, end - start);
    // A line of blanks alone goes whole: npos + 1 is 0.
    line.remove_suffix(line.size() - (line.find_last_not_of(' ') + 1));
    out += line;
    if (end < lines.size()) {
      out += '\n';
    }
    start = end + 1;
  }
  return out;
}

// What a stream writer writes, as text.
template <typename Data>
std::string text_of(void (*write)(std::ostream&, const Data&), const Data& data) {
  std::ostringstream out;
  write(out, data);
  return std::move(out).str();
}

// The workbook `fill` makes, made by name.
MakeFile workbook(FillWorkbook fill) {
  return [fill = std::move(fill)](const std::string& file_name, std::string_view shown_name) {
    return make_workbook(file_name, fill, shown_name);
  };
}

// The report as on screen: the table, newest day first, and its summary;
// nothing at all for a period without a worked day.
Document days_table(const DaysInput& in) {
  if (in.days.empty()) {
    return View{};
  }
  ui::Panel panel = summary_panel(in.period, in.days, in.look.labels);
  panel.border = in.look.border;
  return View{{report_table(in.days, in.look.labels), std::move(panel)}};
}

Document days_csv(const DaysInput& in) { return text_of(write_csv, in.days); }
Document days_json(const DaysInput& in) { return text_of(write_json, in.days); }
// A workbook is made when the document is written, after its writer's input
// may be gone: it keeps its own copy.
Document days_xlsx(const DaysInput& in) {
  auto days = std::make_shared<const workdays::WorkDays>(in.days);
  return workbook([days](lxw_workbook* book, std::string_view shown_name) {
    return days_workbook(*days)(book, shown_name);
  });
}

// The summary's table with its bars and the lines under it, dim; nothing for
// a period without a worked day, whose every row would be zero.
Document summary_table_view(const SummaryInput& in) {
  if (in.summary.days == 0) {
    return View{};
  }
  View view{{summary_table(in.summary, in.look.labels, {in.look.width, in.look.glyphs})}};
  for (const std::string& note : summary_notes(in.summary, in.look.labels)) {
    view.blocks.emplace_back(ui::literal(note, {"dim"}));
  }
  return view;
}

Document summary_csv(const SummaryInput& in) { return text_of(write_summary_csv, in.summary); }
Document summary_json(const SummaryInput& in) { return text_of(write_summary_json, in.summary); }
Document summary_xlsx(const SummaryInput& in) {
  auto summary = std::make_shared<const workdays::Summary>(in.summary);
  return workbook([summary](lxw_workbook* book, std::string_view shown_name) {
    return summary_workbook(*summary)(book, shown_name);
  });
}

constexpr FormatRow k_formats[] = {
    {ExportFormat::table, "table", "", false, days_table, summary_table_view},
    {ExportFormat::text, "text", "", false, nullptr, nullptr},
    {ExportFormat::csv, "csv", "CSV", false, days_csv, summary_csv},
    {ExportFormat::json, "json", "JSON", false, days_json, summary_json},
    {ExportFormat::xlsx, "xlsx", "XLSX", true, days_xlsx, summary_xlsx},
    {ExportFormat::ics, "ics", "", false, nullptr, nullptr},
};

// A format without its row would be a hole in every list built from the
// table: each value of ExportFormat has its row, at its own place.
static_assert(tables::rows_in_order(k_formats, ExportFormat::ics, &FormatRow::format));

}  // namespace

std::span<const FormatRow> export_formats() { return k_formats; }

const FormatRow& format_row(ExportFormat format) {
  return k_formats[static_cast<std::size_t>(format)];
}

std::optional<ExportFormat> format_named(std::string_view word) {
  for (const FormatRow& row : k_formats) {
    if (row.word == word) {
      return row.format;
    }
  }
  return std::nullopt;
}

std::string default_file_name(const workdays::Period& period, ExportFormat format) {
  return "plivex_export_" + compact_date(period.start) + "_" + compact_date(period.end) + "." +
         std::string(format_row(format).word);
}

Document days_document(ExportFormat format, const DaysInput& input) {
  return format_row(format).days(input);
}

Document summary_document(ExportFormat format, const SummaryInput& input) {
  return format_row(format).summary(input);
}

std::string plain_text(const View& view, int width) {
  // Without colour the styles' looks do not matter.
  const ui::StyleSheet styles;
  std::string text;
  for (const Block& block : view.blocks) {
    std::string lines;
    if (const auto* table = std::get_if<ui::Table>(&block)) {
      lines = ui::render_table(*table, styles, ui::ColorMode::none, width);
    } else if (const auto* panel = std::get_if<ui::Panel>(&block)) {
      lines = ui::render_panel(*panel, styles, ui::ColorMode::none);
    } else {
      lines = ui::render(std::get<ui::Text>(block), styles, ui::ColorMode::none);
    }
    text += without_trailing_blanks(lines) + '\n';
  }
  return text;
}

files::WriteResult write_document(const std::string& path, const Document& document, int width) {
  if (const auto* make = std::get_if<MakeFile>(&document)) {
    // The maker writes by name: into the new file, before it takes the target's.
    return files::replace_file_with(
        path, [&](int, const std::string& file_name) { return (*make)(file_name, path); });
  }
  if (const auto* view = std::get_if<View>(&document)) {
    return view->blocks.empty() ? files::WriteResult::written()
                                : files::replace_file(path, plain_text(*view, width));
  }
  return files::replace_file(path, std::get<std::string>(document));
}

}  // namespace plivex::report
