// SPDX-License-Identifier: MIT
#include "service/curl_transfer.hpp"

#include <algorithm>
#include <string>

namespace plivex::service {
namespace {

bool has_line_break(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// Whole seconds for libcurl's stall check, rounded up: it counts in seconds.
long stall_seconds(std::chrono::milliseconds stall) {
  return static_cast<long>(std::chrono::ceil<std::chrono::seconds>(stall).count());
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
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return TransportFailure::connection;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
      return TransportFailure::tls;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return TransportFailure::certificate;
    case CURLE_OPERATION_TIMEDOUT:
      return TransportFailure::timeout;
    default:
      return TransportFailure::other;
  }
}

CurlTransfer::CurlTransfer(const CurlLibrary& curl, CURL* handle, std::size_t max_response_bytes)
    : m_curl(curl), m_handle(handle), m_max_response_bytes(max_response_bytes) {}

CurlTransfer::~CurlTransfer() {
  m_curl.easy_cleanup(m_handle);
  m_curl.slist_free_all(m_headers);
}

std::variant<std::unique_ptr<CurlTransfer>, TransportError> CurlTransfer::make(
    const CurlLibrary& curl, const HttpRequest& request, const TransferSettings& settings) {
  CURL* handle = curl.easy_init();
  if (handle == nullptr) {
    return TransportError(TransportFailure::other, "out of memory");
  }
  std::unique_ptr<CurlTransfer> transfer(
      new CurlTransfer(curl, handle, settings.max_response_bytes));

  for (const auto& [name, value] : request.headers) {
    if (has_line_break(name) || has_line_break(value)) {
      return TransportError(TransportFailure::other, "a header holds a line break");
    }
    // "Name;" is libcurl's spelling of a header with an empty value.
    std::string line = name;
    line += value.empty() ? ";" : ": ";
    line += value;
    if (!transfer->append_header(line)) {
      return TransportError(TransportFailure::other, "out of memory");
    }
  }
  // No 100-continue round trip for larger bodies.
  if (request.method == "POST" && !transfer->append_header("Expect:")) {
    return TransportError(TransportFailure::other, "out of memory");
  }

  const auto timeout = request.timeout.count() > 0 ? request.timeout : k_default_request_timeout;
  const auto connect_timeout = std::min(timeout, k_connect_timeout);

  curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer->m_error_text);
  curl.easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (settings.ca_bundle) {
    curl.easy_setopt(handle, CURLOPT_CAINFO, settings.ca_bundle->c_str());
  }
  // HTTP/2 when the server offers it through ALPN, else HTTP/1.1; a new
  // request waits for a connection being set up rather than opening its own,
  // so that requests share one HTTP/2 connection.
  curl.easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
  curl.easy_setopt(handle, CURLOPT_PIPEWAIT, 1L);
  curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect_timeout.count()));
  if (request.stall_timeout.count() > 0) {
    // Less than a byte a second for that long: a service that went silent,
    // told apart from a large answer arriving slowly.
    curl.easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stall_seconds(request.stall_timeout));
  }
  curl.easy_setopt(handle, CURLOPT_HTTPHEADER, transfer->m_headers);
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::write_body);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, transfer.get());
  if (request.method == "POST") {
    curl.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl.easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
  } else if (request.method != "GET") {
    curl.easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  return transfer;
}

TransportResult CurlTransfer::outcome(CURLcode code) {
  if (m_over_limit) {
    return TransportError(TransportFailure::too_large,
                          "the answer is larger than " +
                              std::to_string(m_max_response_bytes / 1024) + " KiB");
  }
  if (code != CURLE_OK) {
    std::string detail = m_error_text;
    if (detail.empty()) {
      detail = m_curl.easy_strerror(code);
    }
    return TransportError(classify_curl_error(code), std::move(detail));
  }
  long status = 0;
  m_curl.easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
  return HttpResponse{status, std::move(m_body), header_value("Retry-After")};
}

std::size_t CurlTransfer::write_body(char* data, std::size_t size, std::size_t count,
                                     void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  if (bytes > transfer->m_max_response_bytes - transfer->m_body.size()) {
    transfer->m_over_limit = true;
    return 0;
  }
  transfer->m_body.append(data, bytes);
  return bytes;
}

bool CurlTransfer::append_header(const std::string& line) {
  curl_slist* grown = m_curl.slist_append(m_headers, line.c_str());
  if (grown == nullptr) {
    return false;
  }
  m_headers = grown;  // the same list, or its new head
  return true;
}

std::string CurlTransfer::header_value(const char* name) const {
  curl_header* header = nullptr;
  if (m_curl.easy_header == nullptr ||
      m_curl.easy_header(m_handle, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) {
    return {};
  }
  return header->value;
}

}  // namespace plivex::service
