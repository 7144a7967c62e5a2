// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace plivex::fake {

struct X509Deleter {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

// A throwaway certificate for 127.0.0.1 and localhost with its P-256 key,
// valid from an hour ago for one day.
struct SelfSignedCert {
  std::unique_ptr<X509, X509Deleter> cert;
  std::unique_ptr<EVP_PKEY, KeyDeleter> key;

  // The certificate in PEM form, for a client to trust.
  std::string cert_pem() const;
  // The private key in PEM form (PKCS #8, unencrypted).
  std::string key_pem() const;
};

// Makes a fresh key and certificate; throws std::runtime_error on failure.
SelfSignedCert make_self_signed_cert();

}  // namespace plivex::fake
