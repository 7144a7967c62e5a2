// SPDX-License-Identifier: MIT
#pragma once

#include <curl/curl.h>

namespace plivex::service {

// The libcurl entry points the transport uses. libcurl is loaded on the first
// request rather than linked: its dependencies (TLS, Kerberos, LDAP, SSH, ...)
// cost more than the rest of start-up together, and a session that ends
// before signing in never needs them.
struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
};

// libcurl, loaded and globally initialised once for the process (thread-safe),
// with memory functions that wipe each block it frees; nullptr when it cannot
// be loaded or initialised.
const CurlLibrary* curl_library();

}  // namespace plivex::service
