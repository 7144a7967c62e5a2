// SPDX-License-Identifier: MIT
// The password kept in the desktop keyring: plivex login and logout against a
// real gnome-keyring-daemon on a private session bus, checked from outside
// with secret-tool; where the credentials come from; runs without any Secret
// Service; and a .env file that others can read.
#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"
#include "support/private_keyring.hpp"

namespace plivex::testing::keyring_flow_test {
namespace {

// The account that log_in signs in with and that stored() looks up. The expected messages below
// spell the address out as plain text, so a change here must be made in those strings too.
constexpr const char* k_email = "secret@plivex.example";
// Searched for in screens, files and process memory, so it must be a text that nothing else there
// would contain by chance.
constexpr std::string_view k_password = "Pw-Keyring-5c1d-UNIQUE";
// A distinctive part, found also when the whole is encoded.
constexpr std::string_view k_password_part = "5c1d";
// Must stay the end of k_password: it leaves out the first 11 bytes, "Pw-Keyring-". The memory
// scan explains why the start of the password is not relied on.
constexpr std::string_view k_password_tail = "5c1d-UNIQUE";

// One shift of 7.5 hours, which the CSV report must show as "2026-02-03,7.50", and the accounts
// the service accepts.
nlohmann::json keyring_scenario() {
  nlohmann::json scenario = records_scenario(nlohmann::json::array({
      {{"Date", "2026-02-03T08:00:00"}, {"ActualShiftHours", 7.5}, {"ActualShiftText", "shift"}},
  }));
  // The same e-mail is listed with three passwords, so a sign-in succeeds whichever source the
  // password came from, and the request itself tells which one it was. "wrong" and "changed-since"
  // are absent on purpose: the tests that send them need a refusal.
  scenario["accounts"] = {{{"email", k_email}, {"password", k_password}},
                          {{"email", k_email}, {"password", "from-dotenv"}},
                          {{"email", k_email}, {"password", "from-environment"}},
                          {{"email", "other@plivex.example"}, {"password", "from-dotenv"}}};
  return scenario;
}

// plivex against the fake service with the private keyring's bus in its
// environment, and no credentials of its own.
struct KeyringLaunch {
  // By default the bus has a keyring that is already unlocked, so login can store without a
  // prompt. Offers::nothing gives a bus to connect to but no Secret Service on it.
  explicit KeyringLaunch(PrivateKeyring::Offers offers = PrivateKeyring::Offers::unlocked_keyring)
      : keyring(offers) {
    // Set in the launch's own environment, so it holds for each later run; a test that wants
    // another bus, or none, overwrites or erases it after construction.
    launch.env["DBUS_SESSION_BUS_ADDRESS"] = keyring.bus_address();
  }

  // The service's base URL, which is also the "origin" attribute of the stored item. It ties an
  // entry to this one service, so lookups and expected messages must both take it from here.
  std::string origin() const { return service.base_url(); }
  // What secret-tool finds stored for the account.
  std::string stored() const {
    // Asks with both attributes, origin and e-mail, through a tool other than plivex, so a match
    // shows what is really in the keyring and not what plivex says of it.
    return keyring.secret_tool({"lookup", "origin", origin(), "email", k_email}).output;
  }

  // The order of these members matters: they are built as declared, and launch is constructed from
  // service. The constructor's body then needs both keyring and launch.
  FakeServiceProcess service{keyring_scenario()};
  PrivateKeyring keyring;
  PlivexLaunch launch{service, std::nullopt, std::nullopt};
};

// Runs plivex without a terminal with these variables added for the run.
PipedRun run_with(PlivexLaunch& launch, const std::map<std::string, std::string>& variables,
                  const std::vector<std::string>& arguments) {
  // The variables are put into launch.env itself and erased after the run, not put back to an
  // earlier value. A variable that should last for several runs is therefore set on launch.env
  // directly and not passed here under the same name.
  for (const auto& [name, value] : variables) {
    launch.env[name] = value;
  }
  // Standard error is captured apart from standard output, so tests can compare the messages
  // exactly and still look at a report's text on its own.
  PipedRun run = run_piped(launch, "", arguments, /*errors_apart=*/true);
  for (const auto& [name, value] : variables) {
    launch.env.erase(name);
  }
  return run;
}

// The credentials are in the environment for this one run only. When a later run signs in without
// any, they can have come only from what login stored.
PipedRun log_in(PlivexLaunch& launch, std::string_view password) {
  return run_with(launch, {{"PLIVEX_EMAIL", k_email}, {"PLIVEX_PASSWORD", std::string(password)}},
                  {"login"});
}

// The e-mail and password of the last sign-in request.
std::pair<std::string, std::string> last_sign_in(const FakeServiceProcess& service) {
  // Takes the last matching request, so call it right after the run in question: an earlier run's
  // sign-in is returned if the latest run sent none.
  const auto sign_ins = requests_to(service, "/login/application");
  // With no sign-in at all the result is a pair of empty strings, which equals none of the
  // accounts in the scenario.
  if (sign_ins.empty()) {
    return {};
  }
  // The request's body is recorded as a string that itself holds JSON, hence the second parse.
  const auto body = nlohmann::json::parse(sign_ins.back()["body"].get<std::string>());
  return {body["Email"], body["Password"]};
}

// Login in one run, then a report in another with no credentials given: the second run can sign in
// only with what the first one left in the keyring.
TEST(KeyringFlow, LoginStoresAndALaterRunNeedsNoEnvironmentFileOrTerminal) {
  KeyringLaunch k;
  const PipedRun login = log_in(k.launch, k_password);
  EXPECT_EQ(login.exit_code, 0) << login.errors;
  EXPECT_EQ(login.errors, "plivex: stored the password for secret@plivex.example at " +
                              k.origin() + " in the keyring, collection \"Login\"\n");
  EXPECT_EQ(k.stored(), k_password);

  // An empty variable map: neither PLIVEX_EMAIL nor PLIVEX_PASSWORD is set, and no .env file was
  // written.
  const PipedRun report = run_with(
      k.launch, {}, {"report", "--format", "csv", "--from", "2026-02-01", "--to", "2026-02-28"});
  EXPECT_EQ(report.exit_code, 0) << report.errors;
  EXPECT_EQ(report.errors, "");
  EXPECT_NE(report.output.find("2026-02-03,7.50"), std::string::npos) << report.output;
  EXPECT_EQ(last_sign_in(k.service), std::make_pair(std::string(k_email), std::string(k_password)));
  // Two sign-ins: login tries the password against the service as well as storing it, and the
  // report signs in for itself.
  EXPECT_EQ(requests_to(k.service, "/login/application").size(), 2u) << "login's and the report's";
}

// login --status says where each credential would come from and what the
// keyring holds, before and after login and with the keyring locked; it
// signs in to nothing, stores nothing and never shows the password.
TEST(KeyringFlow, LoginStatusSaysWhereTheCredentialsWouldComeFrom) {
  KeyringLaunch k;
  // Runs the command and makes the checks that hold in whatever state the keyring is: status 0,
  // nothing on standard error, and not even a part of the password in the output. The caller
  // compares the text.
  const auto status = [&k](const std::map<std::string, std::string>& variables) {
    const PipedRun run = run_with(k.launch, variables, {"login", "--status"});
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output.find(k_password_part), std::string::npos) << run.output;
    return run.output;
  };
  const std::string heading = "Credentials for " + k.origin() + ":\n";
  // Nothing is stored yet, but the environment names an account, so the last line can speak of
  // that address.
  EXPECT_EQ(status({{"PLIVEX_EMAIL", k_email}}),
            heading +
                "  e-mail    PLIVEX_EMAIL in the environment\n"
                "  password  nowhere: a command without a terminal fails (the dialogue asks)\n"
                "  keyring   reachable, collection \"Login\"\n"
                "  stored    no password for secret@plivex.example\n");
  // Without an e-mail from anywhere there is no account to look up, so the last line speaks of the
  // missing default account instead.
  EXPECT_EQ(status({}), heading +
                            "  e-mail    nowhere: a command without a terminal fails (the dialogue "
                            "asks)\n"
                            "  password  nowhere: a command without a terminal fails (the dialogue "
                            "asks)\n"
                            "  keyring   reachable, collection \"Login\"\n"
                            "  stored    nothing: no default account for this origin\n");
  ASSERT_EQ(log_in(k.launch, k_password).exit_code, 0);
  // Counted after login, whose own sign-in is expected, so that the check at the end covers the
  // two status runs that follow.
  const std::size_t sign_ins = requests_to(k.service, "/login/application").size();
  // Login also made its account the default for the origin: the e-mail now comes from the keyring,
  // while the password in the environment takes precedence over the stored one. The stored
  // password is still reported.
  EXPECT_EQ(status({{"PLIVEX_PASSWORD", "from-environment"}}),
            heading +
                "  e-mail    the keyring, for secret@plivex.example\n"
                "  password  PLIVEX_PASSWORD in the environment\n"
                "  keyring   reachable, collection \"Login\"\n"
                "  stored    a password for secret@plivex.example\n");
  // A locked keyring yields neither the e-mail nor the password, though both are still in it, and
  // the "stored" line is left out because nothing can be said about it.
  k.keyring.lock();
  EXPECT_EQ(status({}), heading +
                            "  e-mail    nowhere: a command without a terminal fails (the dialogue "
                            "asks)\n"
                            "  password  nowhere: a command without a terminal fails (the dialogue "
                            "asks)\n"
                            "  keyring   unavailable: the keyring is locked\n");
  EXPECT_EQ(requests_to(k.service, "/login/application").size(), sign_ins);
  // The bus log would show a call to the desktop's prompter had plivex asked to unlock the
  // keyring.
  EXPECT_EQ(k.keyring.bus_log().find("SystemPrompter"), std::string::npos);
}

// The e-mail in the environment is only a suggestion here: it appears in the prompt, and Enter
// accepts it. The password has to be typed.
TEST(KeyringFlow, LoginAtATerminalAsksWithTheEmailFilledIn) {
  KeyringLaunch k;
  k.launch.env["PLIVEX_EMAIL"] = k_email;
  PtySession plivex({PLIVEX_BINARY, "login"}, k.launch.variables(), k.launch.work_dir.path());
  Flow flow(plivex);
  ASSERT_TRUE(flow.expect("ENTER IDENTIFIER (EMAIL):")) << plivex.screen();
  ASSERT_TRUE(flow.expect(k_email)) << plivex.screen();
  flow.type(keys::enter);
  ASSERT_TRUE(flow.expect("ENTER ACCESS KEY:")) << plivex.screen();
  flow.type(std::string(k_password) + std::string(keys::enter));
  ASSERT_TRUE(flow.expect("plivex: stored the password for secret@plivex.example at ")) << plivex.screen();
  EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0);
  EXPECT_EQ(k.stored(), k_password);
  // The raw output is searched rather than the screen, so a password echoed and then overwritten
  // would be found too.
  EXPECT_EQ(plivex.raw_output().find(k_password_part), std::string::npos);
  EXPECT_EQ(terminal_left_dirty(plivex), "");
}

// Two ways to fail: a password the service refuses, and credentials that are incomplete with no
// terminal to ask on.
TEST(KeyringFlow, AFailedLoginStoresNothing) {
  KeyringLaunch k;
  const PipedRun login = log_in(k.launch, "wrong");
  EXPECT_EQ(login.exit_code, 1);
  EXPECT_EQ(login.errors, "plivex: sign-in failed: invalid credentials; nothing was stored\n");
  // Searched by origin alone, so an entry stored under any e-mail would show up.
  EXPECT_EQ(k.keyring.secret_tool({"search", "--all", "origin", k.origin()}).output, "");

  // Without a terminal, both must come from the environment: nothing is sent.
  const PipedRun half = run_with(k.launch, {{"PLIVEX_EMAIL", k_email}}, {"login"});
  EXPECT_EQ(half.exit_code, 1);
  EXPECT_EQ(half.errors.rfind("plivex: login asks for the e-mail address and the password at a "
                              "terminal, and there is none to ask on",
                              0),
            0u)
      << half.errors;
  // The one request is that of the wrong password; the run with half the credentials ended before
  // it reached the service.
  EXPECT_EQ(requests_to(k.service, "/login/application").size(), 1u);
}

// After logout the account is forgotten with its password, so a command without a terminal fails
// before it sends anything.
TEST(KeyringFlow, LogoutRemovesItAndTheNextRunWithoutATerminalFails) {
  KeyringLaunch k;
  ASSERT_EQ(log_in(k.launch, k_password).exit_code, 0);
  const PipedRun logout = run_with(k.launch, {}, {"logout"});
  EXPECT_EQ(logout.exit_code, 0);
  EXPECT_EQ(logout.errors, "plivex: removed the password stored for secret@plivex.example at " +
                               k.origin() + "\n");
  EXPECT_EQ(k.keyring.secret_tool({"search", "--all", "origin", k.origin()}).output, "");

  const PipedRun profile = run_with(k.launch, {}, {"profile"});
  EXPECT_EQ(profile.exit_code, 1);
  EXPECT_EQ(profile.errors.rfind("plivex: PLIVEX_EMAIL and PLIVEX_PASSWORD must be set", 0), 0u)
      << profile.errors;
  EXPECT_EQ(requests_to(k.service, "/login/application").size(), 1u) << "only login's";

  // The e-mail is given as an option because no other source names an account now. Having nothing
  // to remove is not an error: the status is 0.
  const PipedRun again = run_with(k.launch, {}, {"logout", "--email", k_email});
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.errors, "plivex: nothing to remove: no password is stored for "
                          "secret@plivex.example at " + k.origin() + "\n");
}

// The environment beats .env, which beats the keyring, for the e-mail and the
// password each.
TEST(KeyringFlow, TheEnvironmentBeatsDotenvWhichBeatsTheKeyring) {
  KeyringLaunch k;
  // One login serves the whole table; the cases only read the keyring, so their order does not
  // matter.
  ASSERT_EQ(log_in(k.launch, k_password).exit_code, 0);
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string dotenv;  // empty: no file
    std::pair<std::string, std::string> want_sent;  // empty: nothing sent, status 1
  };
  // Each password is a different text, so the one sent names its source. In the second case, for
  // example, the e-mail can come only from the keyring and the password is "from-dotenv": the two
  // are resolved separately. In the last case the stored password belongs to another address and
  // must not be sent for this one.
  const Case cases[] = {
      {"all three", {{"PLIVEX_PASSWORD", "from-environment"}}, "PLIVEX_PASSWORD=from-dotenv\n",
       {k_email, "from-environment"}},
      {".env and the keyring", {}, "PLIVEX_PASSWORD=from-dotenv\n", {k_email, "from-dotenv"}},
      {"the keyring alone", {}, "", {k_email, std::string(k_password)}},
      {"another e-mail from .env, with its password there", {},
       "PLIVEX_EMAIL=other@plivex.example\nPLIVEX_PASSWORD=from-dotenv\n",
       {"other@plivex.example", "from-dotenv"}},
      {"another e-mail from the environment: the keyring has no password for it",
       {{"PLIVEX_EMAIL", "other@plivex.example"}}, "", {}},
  };
  for (const Case& c : cases) {
    // Clears the file of the case before; removing a file that is not there is no error.
    std::filesystem::remove(k.launch.work_dir / ".env");
    if (!c.dotenv.empty()) {
      write_dotenv(k.launch.work_dir / ".env", c.dotenv);
    }
    // A run that should send nothing is judged by this count, as last_sign_in would still return
    // the request of an earlier case.
    const std::size_t sign_ins_before = requests_to(k.service, "/login/application").size();
    const PipedRun run = run_with(k.launch, c.environment, {"profile"});
    if (c.want_sent.first.empty()) {
      EXPECT_EQ(run.exit_code, 1) << c.name;
      EXPECT_EQ(requests_to(k.service, "/login/application").size(), sign_ins_before) << c.name;
      continue;
    }
    EXPECT_EQ(run.exit_code, 0) << c.name << ": " << run.errors;
    EXPECT_EQ(last_sign_in(k.service), c.want_sent) << c.name;
  }
}

TEST(KeyringFlow, ARefusedStoredPasswordSaysThatLoginReplacesIt) {
  KeyringLaunch k;
  // Stored by another tool under plivex's schema: a password since changed.
  ASSERT_EQ(k.keyring
                .secret_tool({"store", "--label=old", "xdg:schema", "com.plivex.Password", "origin",
                              k.origin(), "email", k_email},
                             "changed-since")
                .exit_code,
            0);
  // The e-mail comes from the environment, so the keyring has to supply only the password.
  k.launch.env["PLIVEX_EMAIL"] = k_email;
  const PipedRun profile = run_with(k.launch, {}, {"profile"});
  EXPECT_EQ(profile.exit_code, 1);
  EXPECT_EQ(profile.errors,
            "plivex: sign-in failed: invalid credentials\n"
            "plivex: the password stored in the keyring was used: 'plivex login' replaces it\n");
  EXPECT_EQ(last_sign_in(k.service).second, "changed-since");

  // The dialogue must give the same hint in both themes. The first line reads the same in either,
  // and the command's name stays in lower case even in the retro text, so that it can be typed as
  // shown.
  for (const bool retro : {true, false}) {
    choose_theme(k.launch, retro);
    auto plivex = k.launch.start();
    Flow flow(*plivex);
    ASSERT_TRUE(flow.expect("CRITICAL FAILURE: INVALID CREDENTIALS.")) << plivex->screen();
    ASSERT_TRUE(flow.expect(themed(
        retro, "THE PASSWORD STORED IN THE KEYRING WAS USED: 'plivex login' REPLACES IT.",
        "The password stored in the keyring was used: 'plivex login' replaces it.")))
        << plivex->screen();
    // No key was sent: a refused stored password ends the dialogue with status 1 by itself.
    EXPECT_EQ(plivex->wait_exit(k_flow_wait), 1);
  }
}

// Signs in from the keyring, looks through the process's memory at the menu, then exports a file,
// so that the screen, the memory and the written files are all checked for the password.
TEST(KeyringFlow, TheStoredPasswordStaysOutOfOutputFilesAndMemory) {
  KeyringLaunch k;
  const PipedRun login = log_in(k.launch, k_password);
  ASSERT_EQ(login.exit_code, 0);
  EXPECT_EQ(login.errors.find(k_password_part), std::string::npos);

  auto plivex = k.launch.start();
  Flow flow(*plivex);
  ASSERT_TRUE(flow.expect("AUTHENTICATION SUCCESSFUL.")) << plivex->screen();
  // The scan has to wait for the menu: until the sign-in is over, the process still needs the
  // password.
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  // The tail: freeing a block may overwrite its first bytes with the
  // allocator's own records, which would hide an unwiped copy of the whole.
  expect_no_copy_in_memory(*plivex, k_password_tail);
  flow.pick(k_menu_export);
  enter_custom_range(flow, true, "2026-02-01", "2026-02-28");
  ASSERT_TRUE(flow.expect("SELECT EXPORT FORMAT:"));
  flow.pick(0);
  ASSERT_TRUE(flow.expect("ENTER FILENAME:"));
  // Enter accepts the file name that is offered.
  flow.type(keys::enter);
  ASSERT_TRUE(flow.expect("DATA EXPORTED SUCCESSFULLY TO:")) << plivex->screen();
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);

  const std::string shown = plivex->raw_output();
  EXPECT_EQ(shown.find("ENTER ACCESS KEY:"), std::string::npos) << "nothing was asked";
  EXPECT_EQ(shown.find(k_password_part), std::string::npos);
  // Looks through whatever the run left in its working directory, so the export's name need not be
  // known.
  for (const auto& name : file_names(k.launch.work_dir.path())) {
    EXPECT_EQ(read_file(k.launch.work_dir / name).find(k_password_part), std::string::npos)
        << name;
  }
}

// No Secret Service to reach: the sign-in is as it always was, without a
// word about a keyring; only login and logout say that it is unavailable,
// and a command without credentials that it is locked, when it is.
TEST(KeyringFlow, WithoutASecretServiceEverythingIsAsBefore) {
  struct Case {
    const char* name;
    // A function and not a ready object, so each case's bus and keyring start only when its turn
    // comes and are gone before the next.
    std::function<std::unique_ptr<KeyringLaunch>()> make;
    // What login and logout say; empty: not run, as they would wait out
    // their longer bound (the keyring's own tests cover it).
    std::string want_reason_start;
    // How a command without credentials and without a terminal fails.
    std::string want_missing_start = "plivex: PLIVEX_EMAIL and PLIVEX_PASSWORD must be set";
  };
  // Declared outside the cases because the launch keeps only the bus's address: the bus itself
  // must live on after the function that creates it returns.
  std::unique_ptr<SilentBus> silent;
  const Case cases[] = {
      {"no session bus",
       [] {
         auto k = std::make_unique<KeyringLaunch>(PrivateKeyring::Offers::nothing);
         // The constructor has already set the address of the private bus; without this line the
         // case would be the same as the next one.
         k->launch.env.erase("DBUS_SESSION_BUS_ADDRESS");
         return k;
       },
       "no session bus to reach it on"},
      {"a bus without a Secret Service",
       [] { return std::make_unique<KeyringLaunch>(PrivateKeyring::Offers::nothing); },
       "no Secret Service on the session bus: "},
      {"a bus that never answers",
       [&silent] {
         silent = std::make_unique<SilentBus>();
         auto k = std::make_unique<KeyringLaunch>(PrivateKeyring::Offers::nothing);
         k->launch.env["DBUS_SESSION_BUS_ADDRESS"] = silent->address();
         return k;
       },
       ""},
      {"a locked keyring that holds the password",
       [] {
         auto k = std::make_unique<KeyringLaunch>();
         // EXPECT and not ASSERT, since this function returns a value and ASSERT can be used only
         // where nothing is returned. The login must come before the lock, as storing needs an
         // open keyring.
         EXPECT_EQ(log_in(k->launch, k_password).exit_code, 0);
         k->keyring.lock();
         return k;
       },
       "the keyring is locked",
       "plivex: the keyring is locked, so the password stored with 'plivex login' cannot be "
       "read (plivex never asks to unlock it): unlock it in your desktop session"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto k = c.make();
    // Taken after make(), because the locked case has already signed in once to store its
    // password.
    const std::size_t sign_ins_before = requests_to(k->service, "/login/application").size();
    auto plivex = k->launch.start();
    Flow flow(*plivex);
    ASSERT_TRUE(flow.expect("ENTER IDENTIFIER (EMAIL):")) << plivex->screen();
    flow.type(keys::ctrl_c);
    ASSERT_TRUE(flow.expect("ENTER ACCESS KEY:")) << plivex->screen();
    flow.type(keys::ctrl_c);
    EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
    const std::string shown = without_escapes(plivex->raw_output());
    // Both spellings are searched for, as the retro theme writes its texts in capitals.
    EXPECT_EQ(shown.find("KEYRING"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("keyring"), std::string::npos) << shown;

    const PipedRun profile = run_with(k->launch, {}, {"profile"});
    EXPECT_EQ(profile.exit_code, 1);
    // Only the start is compared: the rest of the message differs with what is missing. The locked
    // case has a start of its own, because there the user can do something about it.
    EXPECT_EQ(profile.errors.rfind(c.want_missing_start, 0), 0u) << profile.errors;
    EXPECT_EQ(requests_to(k->service, "/login/application").size(), sign_ins_before);

    for (const char* command : {"login", "logout"}) {
      // Leaves the loop before the first command, so the silent bus runs neither login nor logout.
      if (c.want_reason_start.empty()) {
        break;
      }
      // Full and valid credentials are given, so the failure can be due only to the keyring and
      // not to a missing password.
      const PipedRun run = run_with(
          k->launch, {{"PLIVEX_EMAIL", k_email}, {"PLIVEX_PASSWORD", std::string(k_password)}},
          {command});
      EXPECT_EQ(run.exit_code, 1) << command;
      EXPECT_EQ(run.errors.rfind("plivex: the keyring is unavailable: " + c.want_reason_start, 0),
                0u)
          << command << ": " << run.errors;
    }
    // The count is unchanged although login had a password the service accepts: the keyring is
    // checked before the sign-in, not after it.
    EXPECT_EQ(requests_to(k->service, "/login/application").size(), sign_ins_before)
        << "login asks nothing of a keyring it cannot use";
    EXPECT_EQ(k->keyring.bus_log().find("SystemPrompter"), std::string::npos)
        << "no unlock prompt was ever asked for";
  }
}

// Unlike a file that others can write, which is ignored, one that they can only read is still
// used, with a warning. No private keyring is needed, as both credentials are in the file.
TEST(KeyringFlow, ADotenvOthersCanReadIsWarnedAboutYetUsed) {
  FakeServiceProcess service(keyring_scenario());
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  using std::filesystem::perms;
  // These permissions are 0644: the owner reads and writes, the group and others read.
  write_dotenv(launch.work_dir / ".env",
               std::string("PLIVEX_EMAIL=") + k_email + "\nPLIVEX_PASSWORD=from-dotenv\n",
               perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  const std::string path = (launch.work_dir / ".env").string();
  for (const bool retro : {true, false}) {
    choose_theme(launch, retro);
    auto plivex = launch.start();
    Flow flow(*plivex);
    ASSERT_TRUE(flow.expect(
        retro ? "WARNING: " + path +
                    " CAN BE READ BY GROUP OR OTHERS AND HOLDS THE PASSWORD: RUN chmod 600 " +
                    path + ", OR USE 'plivex login' INSTEAD."
              : "Warning: " + path +
                    " can be read by group or others and holds the password: run chmod 600 " +
                    path + ", or use 'plivex login' instead."))
        << plivex->screen();
    // Reaching the menu without a prompt shows that the file's e-mail and password were used in
    // spite of the warning.
    ASSERT_TRUE(flow.expect(themed(retro, "SELECT ACTION:", "What would you like to do?")))
        << plivex->screen();
    flow.pick(k_menu_leave);
    EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  }
  // The same warning without a terminal: it goes to standard error with the "plivex: " prefix and
  // no full stop, and the command still ends with status 0.
  const PipedRun profile = run_piped(launch, "", {"profile"}, /*errors_apart=*/true);
  EXPECT_EQ(profile.exit_code, 0);
  EXPECT_EQ(profile.errors, "plivex: warning: " + path +
                                " can be read by group or others and holds the password: run "
                                "chmod 600 " + path + ", or use 'plivex login' instead\n");
}

}  // namespace
}  // namespace plivex::testing::keyring_flow_test
