// SPDX-License-Identifier: MIT
#include "keyring/secret_service_keyring.hpp"

#include <chrono>
#include <deque>
#include <utility>

#include "keyring/bus_connection.hpp"
#include "keyring/keyring_words.hpp"
#include "keyring/secret_library.hpp"
#include "keyring/watchdog.hpp"

namespace plivex::keyring {

// A GLib object reference, dropped when this goes. Outside the anonymous
// namespace: Exchange, a member of the exported class, holds one.
template <typename T>
class Ref {
 public:
  Ref(const SecretLibrary& library, T* object) : m_library(library), m_object(object) {}
  ~Ref() {
    if (m_object != nullptr) {
      m_library.object_unref(m_object);
    }
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  T* get() const { return m_object; }

 private:
  const SecretLibrary& m_library;
  T* m_object;
};

namespace {

// The attribute that holds a password's e-mail address.
constexpr const char* k_email = "email";
// The attribute that holds the e-mail address of an origin's default account.
// A name of its own, so that a search for an account's password (as
// "secret-tool lookup origin ... email ..." makes) never finds this item.
constexpr const char* k_default_account = "default_account";

SecretSchema make_schema(const char* name, const char* email_attribute) {
  SecretSchema schema{};
  schema.name = name;
  schema.flags = SECRET_SCHEMA_NONE;
  schema.attributes[0] = {"origin", SECRET_SCHEMA_ATTRIBUTE_STRING};
  schema.attributes[1] = {email_attribute, SECRET_SCHEMA_ATTRIBUTE_STRING};
  return schema;
}

// A password: its attributes are the service's origin and the account's
// e-mail address.
const SecretSchema& password_schema() {
  static const SecretSchema schema = make_schema("com.plivex.Password", k_email);
  return schema;
}

// The default account of an origin: an item with no secret, so that finding
// it needs no secret to be sent, naming the account in an attribute.
const SecretSchema& default_account_schema() {
  static const SecretSchema schema =
      make_schema("com.plivex.DefaultAccount", k_default_account);
  return schema;
}

// A GError to be filled in, freed when this goes.
class Error {
 public:
  explicit Error(const SecretLibrary& library) : m_library(library) {}
  ~Error() { clear(); }
  Error(const Error&) = delete;
  Error& operator=(const Error&) = delete;

  GError** out() {
    clear();
    return &m_error;
  }
  bool is_set() const { return m_error != nullptr; }
  std::string message() const {
    return m_error != nullptr && m_error->message != nullptr
               ? std::string(m_error->message)
               : keyring_words(KeyringWord::unknown_error);
  }

 private:
  void clear() {
    if (m_error != nullptr) {
      m_library.error_free(m_error);
      m_error = nullptr;
    }
  }

  const SecretLibrary& m_library;
  GError* m_error = nullptr;
};

// The attributes an item is searched for or stored with.
class Attributes {
 public:
  // The attributes of `schema` for `origin` and, when given, `email`.
  Attributes(const SecretLibrary& library, const SecretSchema& schema, std::string_view origin,
             std::optional<std::string_view> email)
      : m_library(library), m_table(library.hash_table_new(library.str_hash, library.str_equal)) {
    add(schema.attributes[0].name, origin);
    if (email) {
      add(schema.attributes[1].name, *email);
    }
  }
  ~Attributes() { m_library.hash_table_unref(m_table); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;

  GHashTable* get() const { return m_table; }

 private:
  void add(const char* name, std::string_view value) {
    // The table holds pointers: the values stay here, where a deque never moves them.
    const std::string& kept = m_values.emplace_back(value);
    m_library.hash_table_insert(m_table, const_cast<char*>(name), const_cast<char*>(kept.c_str()));
  }

  const SecretLibrary& m_library;
  std::deque<std::string> m_values;
  GHashTable* m_table;
};

// The items a search found, each released with the list.
class Items {
 public:
  Items(const SecretLibrary& library, GList* list) : m_library(library), m_list(list) {}
  ~Items() {
    for (GList* entry = m_list; entry != nullptr; entry = entry->next) {
      m_library.object_unref(entry->data);
    }
    m_library.list_free(m_list);
  }
  Items(const Items&) = delete;
  Items& operator=(const Items&) = delete;

  template <typename Visit>
  void each(Visit visit) const {
    for (GList* entry = m_list; entry != nullptr; entry = entry->next) {
      visit(static_cast<SecretItem*>(entry->data));
    }
  }
  bool any_locked() const {
    bool locked = false;
    each([&](SecretItem* item) { locked = locked || m_library.item_get_locked(item) != FALSE; });
    return locked;
  }

 private:
  const SecretLibrary& m_library;
  GList* m_list;
};

// The e-mail address an item of `schema` names; empty when it names none.
std::string email_of(const SecretLibrary& library, const SecretSchema& schema, SecretItem* item) {
  GHashTable* attributes = library.item_get_attributes(item);
  const auto* email = static_cast<const char*>(
      library.hash_table_lookup(attributes, schema.attributes[1].name));
  std::string found = email != nullptr ? email : "";
  library.hash_table_unref(attributes);
  return found;
}

std::string seconds(std::chrono::milliseconds wait) {
  return keyring_words(wait.count() == 1000 ? KeyringWord::one_second : KeyringWord::seconds,
                       wait.count() / 1000);
}

}  // namespace

// One bounded exchange with the Secret Service: every call in it takes the
// cancellable, which a watchdog cancels once the wait has passed.
class SecretServiceKeyring::Exchange {
 public:
  Exchange(const SecretLibrary& library, std::chrono::milliseconds wait)
      : library(library),
        wait(wait),
        m_deadline(std::chrono::steady_clock::now() + wait),
        m_cancellable(library, library.cancellable_new()),
        m_watchdog(wait, [this] { this->library.cancellable_cancel(m_cancellable.get()); }) {}

  const SecretLibrary& library;
  const std::chrono::milliseconds wait;

  GCancellable* cancellable() const { return m_cancellable.get(); }
  // Whether the wait has passed: by the clock too, since a call that gave up
  // at its own deadline may return before the watchdog's thread has run.
  bool timed_out() const {
    return library.cancellable_is_cancelled(m_cancellable.get()) != FALSE ||
           std::chrono::steady_clock::now() >= m_deadline;
  }

 private:
  std::chrono::steady_clock::time_point m_deadline;
  Ref<GCancellable> m_cancellable;
  Watchdog m_watchdog;  // last: stopped before the cancellable goes
};

SecretServiceKeyring::SecretServiceKeyring(std::optional<std::string> bus_address)
    : m_bus_address(std::move(bus_address)) {}

SecretServiceKeyring::~SecretServiceKeyring() = default;

std::unique_ptr<SecretServiceKeyring::Exchange> SecretServiceKeyring::begin(
    std::chrono::milliseconds wait) {
  if (m_unavailable) {
    return nullptr;
  }
  if (!m_bus_address) {
    m_unavailable = Unavailable{keyring_words(KeyringWord::no_session_bus)};
    return nullptr;
  }
  const SecretLibrary* library = secret_library();
  if (library == nullptr) {
    m_unavailable = Unavailable{keyring_words(KeyringWord::libsecret_missing)};
    return nullptr;
  }
  return std::make_unique<Exchange>(*library, wait);
}

Unavailable SecretServiceKeyring::fail(Exchange& exchange, std::string reason) {
  if (auto cut_off = m_connection ? m_connection->cut_off_reason() : std::nullopt) {
    reason = std::move(*cut_off);
  } else if (exchange.timed_out()) {
    reason = keyring_words(KeyringWord::no_answer_within, seconds(exchange.wait));
  }
  m_unavailable = Unavailable{std::move(reason)};
  return *m_unavailable;
}

ServiceConnection* SecretServiceKeyring::connect(Exchange& exchange) {
  if (m_connection) {
    return m_connection.get();
  }
  std::string failure;
  m_connection = ServiceConnection::open(exchange.library, *m_bus_address, exchange.cancellable(),
                                         exchange.wait, failure);
  if (!m_connection) {
    fail(exchange, std::move(failure));
  }
  return m_connection.get();
}

std::optional<std::string> SecretServiceKeyring::default_account(std::string_view origin) {
  const auto exchange = begin(k_lookup_wait);
  ServiceConnection* connection = exchange ? connect(*exchange) : nullptr;
  if (connection == nullptr) {
    return std::nullopt;
  }
  const SecretLibrary& library = exchange->library;
  Error error(library);
  const Attributes attributes(library, default_account_schema(), origin, std::nullopt);
  // Without SECRET_SEARCH_UNLOCK: a locked keyring is never asked to prompt.
  const Items items(library, library.service_search_sync(
                                 connection->service(), &default_account_schema(),
                                 attributes.get(), SECRET_SEARCH_ALL, exchange->cancellable(),
                                 error.out()));
  std::optional<std::string> account;
  items.each([&](SecretItem* item) {
    if (!account && library.item_get_locked(item) == FALSE) {
      if (std::string email = email_of(library, default_account_schema(), item);
          !email.empty()) {
        account = std::move(email);
      }
    }
  });
  if (exchange->timed_out()) {
    fail(*exchange, "");
  }
  return account;
}

StoredPassword SecretServiceKeyring::find_password(std::string_view origin,
                                                   std::string_view email,
                                                   std::string& password) {
  const auto exchange = begin(k_lookup_wait);
  ServiceConnection* connection = exchange ? connect(*exchange) : nullptr;
  if (connection == nullptr) {
    return StoredPassword::none;
  }
  const SecretLibrary& library = exchange->library;
  Error error(library);
  const Attributes attributes(library, password_schema(), origin, email);
  const Items items(
      library, library.service_search_sync(
                   connection->service(), &password_schema(), attributes.get(),
                   static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS),
                   exchange->cancellable(), error.out()));
  StoredPassword found = StoredPassword::none;
  items.each([&](SecretItem* item) {
    if (found != StoredPassword::none || library.item_get_locked(item) != FALSE) {
      return;
    }
    SecretValue* value = library.item_get_secret(item);
    if (value == nullptr) {
      return;
    }
    gsize length = 0;
    const gchar* secret = library.value_get(value, &length);
    found = length > k_longest_password ? StoredPassword::too_long : StoredPassword::found;
    if (found == StoredPassword::found) {
      // Reserved first, so no copy is left behind in a buffer given up.
      password.reserve(length);
      password.assign(secret, length);
    }
    // The value's memory is libsecret's own, wiped when the last reference goes.
    library.value_unref(value);
  });
  if (exchange->timed_out()) {
    fail(*exchange, "");
  }
  return found;
}

std::variant<StoredIn, Unavailable> SecretServiceKeyring::default_collection(
    Exchange& exchange, ServiceConnection& connection, std::string& path) {
  const SecretLibrary& library = exchange.library;
  Error error(library);
  const Ref<SecretCollection> collection(
      library,
      library.collection_for_alias_sync(connection.service(), SECRET_COLLECTION_DEFAULT,
                                        SECRET_COLLECTION_NONE, exchange.cancellable(),
                                        error.out()));
  if (collection.get() == nullptr) {
    if (error.is_set()) {
      return fail(exchange, keyring_words(KeyringWord::cannot_read, error.message()));
    }
    // Creating one would need a prompt.
    return Unavailable{keyring_words(KeyringWord::no_default_collection)};
  }
  // Unlocking it would need a prompt.
  if (library.collection_get_locked(collection.get()) != FALSE) {
    return Unavailable{keyring_words(KeyringWord::locked), true};
  }
  path = library.proxy_get_object_path(reinterpret_cast<GDBusProxy*>(collection.get()));
  gchar* label = library.collection_get_label(collection.get());
  StoredIn stored_in{label != nullptr && *label != '\0' ? label : path};
  library.free(label);
  return stored_in;
}

std::variant<StoredIn, Unavailable> SecretServiceKeyring::destination() {
  const auto exchange = begin(k_change_wait);
  ServiceConnection* connection = exchange ? connect(*exchange) : nullptr;
  if (connection == nullptr) {
    return *m_unavailable;
  }
  std::string path;
  return default_collection(*exchange, *connection, path);
}

namespace {

// Deletes the items of `schema` with these attributes, adding the e-mail of
// each to `removed`; why it could not, or std::nullopt.
std::optional<std::string> delete_items(const SecretLibrary& library, SecretService* service,
                                        GCancellable* cancellable, const SecretSchema& schema,
                                        std::string_view origin,
                                        std::optional<std::string_view> email, Removed* removed) {
  Error error(library);
  const Attributes attributes(library, schema, origin, email);
  const Items items(library, library.service_search_sync(service, &schema, attributes.get(),
                                                         SECRET_SEARCH_ALL, cancellable,
                                                         error.out()));
  if (error.is_set()) {
    return keyring_words(KeyringWord::cannot_search, error.message());
  }
  // Deleting a locked item would need a prompt.
  if (items.any_locked()) {
    return keyring_words(KeyringWord::locked);
  }
  std::optional<std::string> failure;
  items.each([&](SecretItem* item) {
    if (failure) {
      return;
    }
    std::string named = email_of(library, schema, item);
    if (library.item_delete_sync(item, cancellable, error.out()) == FALSE) {
      failure = keyring_words(KeyringWord::cannot_remove, error.message());
    } else if (removed != nullptr) {
      removed->push_back(std::move(named));
    }
  });
  return failure;
}

// Stores one item in the collection at `path`; why it could not, or
// std::nullopt.
std::optional<std::string> store_item(const SecretLibrary& library, SecretService* service,
                                      GCancellable* cancellable, const SecretSchema& schema,
                                      std::string_view origin, std::string_view email,
                                      const std::string& path, const std::string& label,
                                      std::string_view secret) {
  Error error(library);
  const Attributes attributes(library, schema, origin, email);
  // libsecret copies the secret into memory of its own, wiped when freed.
  SecretValue* value =
      library.value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
  const gboolean stored =
      library.service_store_sync(service, &schema, attributes.get(), path.c_str(),
                                 label.c_str(), value, cancellable, error.out());
  library.value_unref(value);
  if (stored == FALSE) {
    return keyring_words(KeyringWord::cannot_store, error.message());
  }
  return std::nullopt;
}

}  // namespace

std::variant<StoredIn, Unavailable> SecretServiceKeyring::store(std::string_view origin,
                                                                std::string_view email,
                                                                std::string_view password) {
  const auto exchange = begin(k_change_wait);
  ServiceConnection* connection = exchange ? connect(*exchange) : nullptr;
  if (connection == nullptr) {
    return *m_unavailable;
  }
  std::string path;
  auto where = default_collection(*exchange, *connection, path);
  if (std::holds_alternative<Unavailable>(where)) {
    return where;
  }
  const SecretLibrary& library = exchange->library;
  SecretService* service = connection->service();
  GCancellable* cancellable = exchange->cancellable();
  // The same attributes replace the item stored before.
  std::optional<std::string> failure =
      store_item(library, service, cancellable, password_schema(), origin, email, path,
                 keyring_words(KeyringWord::password_item, email, origin), password);
  // The origin has one default account: the one named before goes first.
  if (!failure) {
    failure = delete_items(library, service, cancellable, default_account_schema(), origin,
                           std::nullopt, nullptr);
  }
  if (!failure) {
    failure = store_item(library, service, cancellable, default_account_schema(), origin, email,
                         path, keyring_words(KeyringWord::default_account_item, origin), "");
  }
  if (failure) {
    return fail(*exchange, std::move(*failure));
  }
  return where;
}

std::variant<Removed, Unavailable> SecretServiceKeyring::remove(
    std::string_view origin, std::optional<std::string_view> email) {
  const auto exchange = begin(k_change_wait);
  ServiceConnection* connection = exchange ? connect(*exchange) : nullptr;
  if (connection == nullptr) {
    return *m_unavailable;
  }
  const SecretLibrary& library = exchange->library;
  Removed removed;
  std::optional<std::string> failure =
      delete_items(library, connection->service(), exchange->cancellable(), password_schema(),
                   origin, email, &removed);
  if (!failure) {
    failure = delete_items(library, connection->service(), exchange->cancellable(),
                           default_account_schema(), origin, email, nullptr);
  }
  if (failure) {
    return fail(*exchange, std::move(*failure));
  }
  return removed;
}

}  // namespace plivex::keyring
