// User-bound data protection: data sealed with a random key that only this user can read, kept
// in the user's configuration folder. Another user, a lost key or changed data cannot unprotect.
#pragma once

#include <QByteArray>
#include <QString>

namespace vl::protect {

// Seals the bytes (version byte, random nonce, authenticated ciphertext). Makes the user's key on
// first use. A key file that is not safe to use (wrong size, readable by others, a link, not a
// regular file) is renamed aside and a new key made: what the old one sealed is lost, which is
// the safe side. Fails (ok = false, empty result) when no key can be made.
QByteArray protect(const QByteArray& plain, bool* ok = nullptr);

// Opens what protect() sealed. Any other data, a tampered byte or another key gives ok = false
// and an empty result ("cannot unprotect"). Never makes a key.
QByteArray unprotect(const QByteArray& sealed, bool* ok);

// Whether the bytes have the form protect() gives (version and length), whatever the key: such
// data that cannot be unprotected is sealed data gone bad, never text in the clear.
bool looksSealed(const QByteArray& data);

// Where the user's key lives.
QString keyPath();

}  // namespace vl::protect
