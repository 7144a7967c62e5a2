// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <sstream>
#include <string>

#include "app/dialogue.hpp"
#include "app/dialogue_messages.hpp"
#include "app/environment.hpp"
#include "app/session.hpp"
#include "app/shell.hpp"
#include "service/plivex_client.hpp"
#include "service/recording_transport.hpp"
#include "support/fake_keyring.hpp"
#include "support/shell_on.hpp"
#include "support/scripted_prompter.hpp"
#include "support/temp_dir.hpp"

namespace plivex::app {

using plivex::testing::FakeKeyring;
using plivex::testing::ScriptedPrompter;
using plivex::testing::TempDir;

// The dialogue after start-up (the header, the sign-in, the menu) against a
// recording transport that answers every request with the profile below,
// asking through scripted prompts.
inline constexpr const char* k_profile =
    R"({"UserId": 7, "FirstName": "Åse", "SessionToken": "tok-secret-123", "Token": "",)"
    R"( "Company": {"Name": "Bäckerei"}})";

struct Flow {
  TempDir dir;
  std::ostringstream out;
  ScriptedPrompter prompts;
  FakeKeyring keyring;
  testing::RecordingTransport transport;
  service::PlivexClient client{transport, std::string(testing::k_test_base)};

  Flow() {
    transport.respond = [](const service::HttpRequest&) -> service::TransportResult {
      return service::HttpResponse{200, k_profile};
    };
  }

  std::string run(std::map<std::string, std::string> variables, const char* theme = "fallout") {
    ui::ConsoleOptions options;
    options.out = &out;
    Shell shell =
        plivex::testing::shell_on(nlohmann::ordered_json{{"theme", theme}}, options, prompts,
                                  [] { return calendar::LocalDateTime{}; }, dir / "config.json");
    // The sign-in screen, then the menu once signed in, as start-up runs them.
    Environment environment = Environment::from_map(std::move(variables));
    Session session{shell, client, keyring, environment};
    DialogueMessages messages(shell);
    run_dialogue(session, messages);
    return out.str();
  }
};

}  // namespace plivex::app
