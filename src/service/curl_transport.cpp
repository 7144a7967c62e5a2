// SPDX-License-Identifier: MIT
#include "service/curl_transport.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "service/curl_library.hpp"

namespace plivex::service {

namespace {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_library()->easy_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_library()->slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

struct BodySink {
  std::string body;
  std::size_t limit = 0;
  bool over_limit = false;
};

// Returning less than offered makes libcurl abort with CURLE_WRITE_ERROR.
std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t bytes = size * count;
  if (bytes > sink->limit - sink->body.size()) {
    sink->over_limit = true;
    return 0;
  }
  sink->body.append(data, bytes);
  return bytes;
}

bool append_header(HeaderList& headers, const std::string& line) {
  curl_slist* grown = curl_library()->slist_append(headers.get(), line.c_str());
  if (grown == nullptr) {
    return false;
  }
  static_cast<void>(headers.release());  // grown is the same list, or its new head
  headers.reset(grown);
  return true;
}

bool has_line_break(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

TransportFailure classify_curl_error(int curl_code) {
  switch (static_cast<CURLcode>(curl_code)) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      return TransportFailure::connection;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
      return TransportFailure::tls;
    case CURLE_OPERATION_TIMEDOUT:
      return TransportFailure::timeout;
    default:
      return TransportFailure::other;
  }
}

CurlTransport::CurlTransport(std::optional<std::string> ca_bundle, std::size_t max_response_bytes)
    : m_ca_bundle(std::move(ca_bundle)), m_max_response_bytes(max_response_bytes) {}

TransportResult CurlTransport::send(const HttpRequest& request) {
  const CurlLibrary* libcurl = curl_library();
  if (libcurl == nullptr) {
    return TransportError(TransportFailure::other, "libcurl cannot be loaded");
  }
  EasyHandle handle{libcurl->easy_init()};
  if (!handle) {
    return TransportError(TransportFailure::other, "out of memory");
  }
  CURL* curl = handle.get();

  HeaderList headers;
  for (const auto& [name, value] : request.headers) {
    if (has_line_break(name) || has_line_break(value)) {
      return TransportError(TransportFailure::other, "a header holds a line break");
    }
    // "Name;" is libcurl's spelling of a header with an empty value.
    std::string line = name;
    line += value.empty() ? ";" : ": ";
    line += value;
    if (!append_header(headers, line)) {
      return TransportError(TransportFailure::other, "out of memory");
    }
  }
  if (request.method == "POST") {
    // No 100-continue round trip for larger bodies.
    if (!append_header(headers, "Expect:")) {
      return TransportError(TransportFailure::other, "out of memory");
    }
  }

  BodySink sink;
  sink.limit = m_max_response_bytes;
  const auto timeout = request.timeout.count() > 0 ? request.timeout : k_default_request_timeout;
  const auto connect_timeout = std::min(timeout, k_connect_timeout);

  char error_text[CURL_ERROR_SIZE] = {};
  libcurl->easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
  libcurl->easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  libcurl->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  libcurl->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  libcurl->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  libcurl->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  libcurl->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (m_ca_bundle) {
    libcurl->easy_setopt(curl, CURLOPT_CAINFO, m_ca_bundle->c_str());
  }
  libcurl->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  libcurl->easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  libcurl->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect_timeout.count()));
  libcurl->easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  libcurl->easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_body);
  libcurl->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (request.method == "POST") {
    libcurl->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    libcurl->easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
  } else if (request.method != "GET") {
    libcurl->easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  const CURLcode code = libcurl->easy_perform(curl);
  if (sink.over_limit) {
    return TransportError(TransportFailure::too_large,
                          "the answer is larger than " +
                              std::to_string(m_max_response_bytes / 1024) + " KiB");
  }
  if (code != CURLE_OK) {
    std::string detail = error_text;
    if (detail.empty()) {
      detail = libcurl->easy_strerror(code);
    }
    return TransportError(classify_curl_error(code), std::move(detail));
  }
  long status = 0;
  libcurl->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return HttpResponse{status, std::move(sink.body)};
}

}  // namespace plivex::service
