#include "client/shell/md5.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace vl::client {

QString CMD5::MD5(const QString& text) const {
  // The site hashed one byte per character: the low 8 bits of its code unit, no encoding.
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) bytes[i] = static_cast<char>(text.at(i).unicode() & 0xffu);
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

}  // namespace vl::client
