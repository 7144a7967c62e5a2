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
  decltype(&curl_easy_pause) easy_pause;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_setopt) multi_setopt;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_wakeup) multi_wakeup;
  // nullptr in a libcurl too old to have it (before 7.83).
  decltype(&curl_easy_header) easy_header;
};

// libcurl, loaded and globally initialised once for the process (thread-safe),
// with memory functions that wipe each block it frees; nullptr when it cannot
// be loaded or initialised.
const CurlLibrary* curl_library();

}  // namespace plivex::service
