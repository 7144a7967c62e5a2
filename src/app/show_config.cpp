// SPDX-License-Identifier: MIT
#include "app/show_config.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/credential_sources.hpp"
#include "app/output_target.hpp"
#include "app/period_contract.hpp"
#include "app/session.hpp"
#include "app/setting_warnings.hpp"
#include "config/config_file.hpp"
#include "config/load_settings.hpp"
#include "config/setting_keys.hpp"

namespace plivex::app {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* k_default = "default";

// What a setting's file is called in the output: its path, or "default".
std::string from_words(const std::optional<std::filesystem::path>& file) {
  return file ? file->string() : k_default;
}


// Where a credential comes from, in words: "PLIVEX_EMAIL in the environment".
std::string origin_words(const CredentialOrigin& origin) {
  switch (origin.source) {
    case CredentialSource::environment:
      return origin.variable + " in the environment";
    case CredentialSource::dotenv:
      return origin.variable + " in " + origin.dotenv_file.value_or("").string();
    case CredentialSource::keyring:
      return "the keyring, for " + origin.account.value_or("");
    case CredentialSource::prompt:
      return "asked for at the terminal";
    case CredentialSource::missing:
      break;
  }
  return "nowhere: a command without a terminal fails (the dialogue asks)";
}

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
    return "reachable, collection \"" + stored->collection + "\"";
  }
  return "unavailable: " + std::get<keyring::Unavailable>(sources.keyring).reason;
}

// "config.json in the working folder over ~/.config/plivex/config.json".
std::string files_words(const std::optional<std::filesystem::path>& user_file) {
  std::string words = std::string(config::CONFIG_FILE) + " in the working folder";
  return user_file ? words + " over " + user_file->string() : words;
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
  std::string text;
  for (const auto& row : rows) {
    text += " ";
    for (std::size_t i = 0; i < row.size(); ++i) {
      text += " " + row[i];
      if (i + 1 < row.size()) {
        text += std::string(widths[i] - row[i].size() + 1, ' ');
      }
    }
    text += '\n';
  }
  return text;
}

std::string config_text(const config::Config& settings, const CredentialSources& sources,
                        const std::optional<std::filesystem::path>& user_file) {
  std::vector<std::vector<std::string>> rows;
  for (const config::SettingKey& key : config::setting_keys()) {
    rows.push_back({std::string(key.name), config::config_text(key.value(settings)),
                    from_words(key.file(settings))});
  }
  return "Settings (" + files_words(user_file) + "):\n" + columns(rows) + "\nCredentials for " +
         sources.origin + ":\n" +
         columns({{"e-mail", origin_words(sources.email)},
                  {"password", origin_words(sources.password)},
                  {"keyring", keyring_words(sources)}});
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

int show_config(const CommandLine& command, const Environment& environment,
                const ServiceSetup& setup, const ui::StandardStreams& streams,
                const DotenvWarnings& dotenv) {
  const ui::EnvLookup env = [&environment](const std::string& name) {
    return environment.get(name);
  };
  const calendar::Date today = calendar::calendar_date(local_now());
  const config::Config settings = config::load_settings(env, today);
  say_all_ignored_settings(settings);
  say_calendar_problem(settings,
                       period_contract(settings, {}, settings.balance_from.value, today));
  const std::unique_ptr<keyring::Keyring> keyring = open_keyring(env);
  const CredentialSources sources = credential_sources(environment, dotenv, *keyring,
                                                       setup.base_url, streams.input_is_terminal);
  const std::string text = command.line_format == LineFormat::json
                               ? config_json(settings, sources)
                               : config_text(settings, sources, config::user_config_path(env));
  return OutputTarget::standard_output(streams).write_text(text).ok() ? k_exit_success
                                                                      : k_exit_failure;
}

}  // namespace plivex::app
