// SPDX-License-Identifier: MIT
#include "app/show_config.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/credential_sources.hpp"
#include "app/messages.hpp"
#include "app/period_contract.hpp"
#include "app/session.hpp"
#include "app/setting_warnings.hpp"
#include "config/config_file.hpp"
#include "config/load_settings.hpp"
#include "config/setting_keys.hpp"

namespace plivex::app {
namespace {

using Json = nlohmann::ordered_json;


// What a setting's file is called in the output: its path, or "default".
std::string from_words(const std::optional<std::filesystem::path>& file) {
  return file ? file->string() : command_words(TextId::config_default);
}

// Where a credential comes from, in words: "PLIVEX_EMAIL in the environment".
std::string origin_words(const CredentialOrigin& origin) {
  switch (origin.source) {
    case CredentialSource::environment:
      return command_words(TextId::config_from_environment, {origin.variable});
    case CredentialSource::dotenv:
      return command_words(TextId::config_from_dotenv,
                  {origin.variable, origin.dotenv_file.value_or("").string()});
    case CredentialSource::keyring:
      return command_words(TextId::config_from_keyring, {origin.account.value_or("")});
    case CredentialSource::prompt:
      return command_words(TextId::config_from_prompt);
    case CredentialSource::missing:
      break;
  }
  return command_words(TextId::config_from_nowhere);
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
    case CredentialSource::missing:
      break;
  }
  return "none";
}

std::string keyring_words(const CredentialSources& sources) {
  if (const auto* stored = std::get_if<keyring::StoredIn>(&sources.keyring)) {
    return command_words(TextId::config_keyring_reachable, {stored->collection});
  }
  return command_words(TextId::config_keyring_unavailable,
              {std::get<keyring::Unavailable>(sources.keyring).reason});
}

// "config.json in the working folder over ~/.config/plivex/config.json".
std::string files_words(const std::optional<std::filesystem::path>& user_file) {
  const std::string working = command_words(TextId::config_working_file, {config::CONFIG_FILE});
  return user_file ? command_words(TextId::config_file_over, {working, user_file->string()}) : working;
}

// Lines of cells in columns two blanks apart, the last column unpadded.
std::string columns(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], row[i].size());
    }
  }
  std::string lines;
  for (const auto& row : rows) {
    lines += " ";
    for (std::size_t i = 0; i < row.size(); ++i) {
      lines += " " + row[i];
      if (i + 1 < row.size()) {
        lines += std::string(widths[i] - row[i].size() + 1, ' ');
      }
    }
    lines += '\n';
  }
  return lines;
}

std::string config_text(const config::Config& settings, const CredentialSources& sources,
                        const std::optional<std::filesystem::path>& user_file) {
  std::vector<std::vector<std::string>> rows;
  for (const config::SettingKey& key : config::setting_keys()) {
    rows.push_back({std::string(key.name), config::config_text(key.value(settings)),
                    from_words(key.file(settings))});
  }
  return command_words(TextId::config_settings_heading, {files_words(user_file)}) + "\n" + columns(rows) +
         "\n" + command_words(TextId::config_credentials_heading, {sources.origin}) + "\n" +
         columns({{command_words(TextId::config_email), origin_words(sources.email)},
                  {command_words(TextId::config_password), origin_words(sources.password)},
                  {command_words(TextId::config_keyring), keyring_words(sources)}});
}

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
  Json json = {{"settings", Json::object()}, {"ignored", Json::array()}};
  for (const config::SettingKey& key : config::setting_keys()) {
    json["settings"][std::string(key.name)] = {{"value", key.value(settings)},
                                               {"from", from_words(key.file(settings))}};
  }
  for (const config::IgnoredSetting& ignored : settings.ignored) {
    json["ignored"].push_back(
        {{"key", ignored.key}, {"file", ignored.file.string()}, {"reason", ignored.reason}});
  }
  Json keyring = {{"available", std::holds_alternative<keyring::StoredIn>(sources.keyring)}};
  if (const auto* stored = std::get_if<keyring::StoredIn>(&sources.keyring)) {
    keyring["collection"] = stored->collection;
  } else {
    keyring["reason"] = std::get<keyring::Unavailable>(sources.keyring).reason;
  }
  json["credentials"] = {{"origin", sources.origin},
                         {"email", origin_json(sources.email)},
                         {"password", origin_json(sources.password)},
                         {"keyring", keyring}};
  return json.dump(4, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace

report::Document compose_config(const Composition& composition) {
  Session& session = composition.session;
  const config::Config& settings = session.shell.settings();
  say_ignored_settings(settings, composition.messages);
  const calendar::Date today = calendar::calendar_date(session.shell.now());
  say_calendar_problem(settings, period_contract(settings, {}, settings.balance_from.value, today),
                       composition.messages);
  const CredentialSources sources =
      credential_sources(session.environment, session.keyring, session.client.base_url(),
                         session.asking != Asking::not_a_terminal);
  if (composition.request.format == report::ExportFormat::json) {
    return config_json(settings, sources);
  }
  const ui::EnvLookup env = [&session](const std::string& name) {
    return session.environment.get(name);
  };
  return config_text(settings, sources, config::user_config_path(env));
}

}  // namespace plivex::app
