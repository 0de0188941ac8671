// Test-only signer: an Ed25519 key pair made with libsodium and detached signatures written in
// minisign's format, so the checks meet the same bytes the publisher's tool writes.
#pragma once

#include <QByteArray>
#include <QString>

#include <sodium.h>

namespace testsig {

struct Key {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  unsigned char id[8];

  Key() {
    if (sodium_init() < 0) abort();
    crypto_sign_keypair(pk, sk);
    randombytes_buf(id, sizeof id);
  }

  // The base64 line of a minisign public key file ("Ed" | id | key).
  QString publicKey() const {
    QByteArray raw = QByteArray("Ed") + bytes(id, sizeof id) + bytes(pk, sizeof pk);
    return QString::fromLatin1(raw.toBase64());
  }

  // A .minisig text for content; alg "ED" signs the BLAKE2b-512 digest, "Ed" the content itself.
  QByteArray sign(const QByteArray& content, const QByteArray& trustedComment, const char* alg = "ED") const {
    QByteArray message = content;
    if (QByteArray(alg) == "ED") {
      unsigned char digest[64];
      crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(content.constData()),
                         size_t(content.size()), nullptr, 0);
      message = bytes(digest, sizeof digest);
    }
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.constData()),
                         size_t(message.size()), sk);
    const QByteArray covered = bytes(sig, sizeof sig) + trustedComment;
    unsigned char global[crypto_sign_BYTES];
    crypto_sign_detached(global, nullptr, reinterpret_cast<const unsigned char*>(covered.constData()),
                         size_t(covered.size()), sk);
    return QByteArray("untrusted comment: signature from minisign secret key\n") +
           (QByteArray(alg, 2) + bytes(id, sizeof id) + bytes(sig, sizeof sig)).toBase64() + "\n" +
           "trusted comment: " + trustedComment + "\n" + bytes(global, sizeof global).toBase64() + "\n";
  }

  static QByteArray bytes(const unsigned char* p, size_t n) { return QByteArray(reinterpret_cast<const char*>(p), int(n)); }
};

}  // namespace testsig
