// SPDX-License-Identifier: MIT
#include "app/show_config.hpp"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/credential_sources.hpp"
#include "app/credential_words.hpp"
#include "app/messages.hpp"
#include "app/period_contract.hpp"
#include "app/session.hpp"
#include "app/setting_warnings.hpp"
#include "config/config_file.hpp"
#include "config/load_settings.hpp"
#include "config/setting_keys.hpp"
#include "report/text_columns.hpp"

namespace plivex::app {
namespace {

using Json = nlohmann::ordered_json;

// What a setting's file is called in the output: its path, or "default".
std::string from_words(const std::optional<std::filesystem::path>& file) {
  return file ? file->string() : command_words(TextId::config_default);
}

// A source's word in the JSON.
const char* source_word(CredentialSource source) {
  switch (source) {
    case CredentialSource::environment:
      return "environment";
    case CredentialSource::dotenv:
      return "dotenv";
    case CredentialSource::keyring:
      return "keyring";
    case CredentialSource::prompt:
      return "prompt";
    // A missing source leaves the switch and shares the final return, so it reads "none". With no
    // default label, a compiler that warns about unhandled enumerators can point here when a
    // source is added.
    case CredentialSource::missing:
      break;
  }
  return "none";
}

// "config.json in the working folder over ~/.config/plivex/config.json".
std::string files_words(const std::optional<std::filesystem::path>& user_file) {
  // The working folder's file is named whether or not it exists, since nothing here looks for it.
  // The "over" form is used only when there is a user file path to put after it.
  const std::string working = command_words(TextId::config_working_file, {config::CONFIG_FILE});
  return user_file ? command_words(TextId::config_file_over, {working, user_file->string()}) : working;
}

// The settings, each with its value and file, and where the credentials
// come from, as lines.
report::View config_text(const config::Config& settings, const CredentialSources& sources,
                         const std::optional<std::filesystem::path>& user_file) {
  std::vector<std::vector<std::string>> rows;
  for (const config::SettingKey& key : config::setting_keys()) {
    rows.push_back({std::string(key.name), config::config_text(key.value(settings)),
                    from_words(key.file(settings))});
  }
  report::View text{
      {ui::literal(command_words(TextId::config_settings_heading, {files_words(user_file)}))}};
  for (report::Block& line : report::column_lines(rows)) {
    text.blocks.push_back(std::move(line));
  }
  text.blocks.emplace_back(ui::literal(""));
  text.blocks.emplace_back(ui::literal(credentials_heading(sources)));
  // The credentials go through a column_lines call of their own, so their rows are laid out apart
  // from the settings' rows above.
  for (report::Block& line : report::column_lines(credential_rows(sources))) {
    text.blocks.push_back(std::move(line));
  }
  return text;
}

// Only "from" is present for every origin. The other members are added when the origin has them,
// so a reader of the JSON has to test for "variable", "file" and "account" instead of expecting an
// empty string or null.
Json origin_json(const CredentialOrigin& origin) {
  Json json = {{"from", source_word(origin.source)}};
  if (!origin.variable.empty()) {
    json["variable"] = origin.variable;
  }
  if (origin.dotenv_file) {
    json["file"] = origin.dotenv_file->string();
  }
  if (origin.account) {
    json["account"] = *origin.account;
  }
  return json;
}

std::string config_json(const config::Config& settings, const CredentialSources& sources) {
  // Both containers are created before the loops, so a run with nothing ignored still prints
  // "ignored" as an empty array and not as null or a missing member. The ordered JSON type keeps
  // members in the order they are inserted, so the settings come out in the order of
  // setting_keys().
  Json json = {{"settings", Json::object()}, {"ignored", Json::array()}};
  for (const config::SettingKey& key : config::setting_keys()) {
    // The value goes in as key.value() gives it, not through config::config_text as in the text
    // form.
    json["settings"][std::string(key.name)] = {{"value", key.value(settings)},
                                               {"from", from_words(key.file(settings))}};
  }
  for (const config::IgnoredSetting& ignored : settings.ignored) {
    // A braced list of pairs that each start with a string becomes one JSON object, so each
    // ignored setting adds a single element with three members.
    json["ignored"].push_back(
        {{"key", ignored.key}, {"file", ignored.file.string()}, {"reason", ignored.reason}});
  }
  Json keyring = {{"available", std::holds_alternative<keyring::StoredIn>(sources.keyring)}};
  if (const auto* stored = std::get_if<keyring::StoredIn>(&sources.keyring)) {
    keyring["collection"] = stored->collection;
  } else {
    // The variant is taken to hold either StoredIn or Unavailable. With a third alternative,
    // std::get would throw here, so this branch has to change along with the type.
    keyring["reason"] = std::get<keyring::Unavailable>(sources.keyring).reason;
  }
  json["credentials"] = {{"origin", sources.origin},
                         {"email", origin_json(sources.email)},
                         {"password", origin_json(sources.password)},
                         {"keyring", keyring}};
  // Paths may hold bytes that are not valid UTF-8, on which dump() throws by default. The replace
  // handler writes the replacement character instead, and the false before it leaves non-ASCII
  // letters unescaped.
  return json.dump(4, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace

report::Document compose_config(const Composition& composition) {
  Session& session = composition.session;
  const config::Config& settings = session.shell.settings();
  say_ignored_settings(settings, composition.messages);
  const calendar::Date today = calendar::calendar_date(session.shell.now());
  // The contract is built here only for its calendar problem, over the stretch from the balance's
  // first day through today.
  say_calendar_problem(settings, period_contract(settings, {}, settings.balance_from.value, today),
                       composition.messages);
  const CredentialSources sources = credential_sources(session);
  if (composition.request.format == report::ExportFormat::json) {
    // The JSON form returns before the user's file path is worked out: only the text heading names
    // that path, while the JSON gives a file for each setting.
    return config_json(settings, sources);
  }
  const ui::EnvLookup env = [&session](const std::string& name) {
    return session.environment.get(name);
  };
  return config_text(settings, sources, config::user_config_path(env));
}

}  // namespace plivex::app
