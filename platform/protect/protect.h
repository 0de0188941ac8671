// User-bound data protection: data sealed with a random key that only this user can read, kept
// in the user's configuration folder. Another user, a lost key or changed data cannot unprotect.
#pragma once

#include <QByteArray>
#include <QString>

namespace vl::protect {

// Seals the bytes (version byte, random nonce, authenticated ciphertext). Makes the user's key on
// first use. Fails (ok = false, empty result) when the key cannot be made or is not safe to use.
QByteArray protect(const QByteArray& plain, bool* ok = nullptr);

// Opens what protect() sealed. Any other data, a tampered byte or another key gives ok = false
// and an empty result ("cannot unprotect"). Never makes a key.
QByteArray unprotect(const QByteArray& sealed, bool* ok);

// Where the user's key lives.
QString keyPath();

}  // namespace vl::protect
