// SPDX-License-Identifier: MIT
#include "app/login_status.hpp"

#include <utility>
#include <vector>

#include "app/credential_sources.hpp"
#include "app/credential_words.hpp"
#include "app/exit_status.hpp"
#include "app/messages.hpp"
#include "app/session.hpp"
#include "report/text_columns.hpp"
#include "service/plivex_client.hpp"

namespace plivex::app {

// Collects the session's credential sources, turns them into rows and writes these under a heading
// to the destination chosen by the request. The row from stored_row, when there is one, joins the
// others before column_lines lays them all out together. The exit status tells only whether the
// write succeeded, not whether credentials were found.
int show_login_status(const Request& request, Session& session, Messages& messages) {
  const CredentialSources sources = credential_sources(session);
  std::vector<std::vector<std::string>> rows = credential_rows(sources);
  if (auto stored = stored_row(sources)) {
    rows.push_back(std::move(*stored));
  }
  report::View status{{ui::literal(credentials_heading(sources))}};
  for (report::Block& line : report::column_lines(rows)) {
    status.blocks.push_back(std::move(line));
  }
  if (const files::WriteResult written = messages.destination(request).write(status);
      !written.ok()) {
    messages.say(TextId::write_failed, {written.reason()});
    return k_exit_failure;
  }
  return k_exit_success;
}

}  // namespace plivex::app
