// Per-user registry keys with string values, stored as files in the user's configuration folder.
// Values keep the exact bytes written (ANSI text plus its NUL), so callers see the registry's
// byte semantics: lengths in bytes, a fixed read buffer, NULs inside the data.
#pragma once

#include <QByteArray>
#include <QString>

namespace vl::registry {

// Predefined roots. Only the current user's is stored.
enum Hkey : int { HKEY_CURRENT_USER = 1 };

enum class Status {
  Ok,
  NotFound,     // no such key or value
  MoreData,     // the value is longer than the buffer given
  BadArgument,  // an empty or malformed key path or root
  Failed,       // the store could not be read or written
};

// The store's folder: <user configuration folder>/registry.
QString storeFolder();

// An open key. Opening holds no file open; closing only forgets the key.
class Key {
 public:
  bool isOpen() const { return !folder_.isEmpty(); }
  // Reads a value into at most bufferSize bytes. On Ok, *data holds the bytes and *length their
  // count; on MoreData, *length holds the size needed and *data is left empty.
  Status queryValue(const QString& name, qint64 bufferSize, QByteArray* data, qint64* length) const;
  // Replaces the value with exactly these bytes (written whole or not at all).
  Status setValue(const QString& name, const QByteArray& data);
  void close() { folder_.clear(); }

 private:
  friend Status openKey(Hkey, const QString&, bool, Key*);
  QString folder_;
};

// Opens "A\B\C" under root, matched without regard to letter case. With create, missing keys
// (and the keys above them) are made first.
Status openKey(Hkey root, const QString& path, bool create, Key* out);

}  // namespace vl::registry
