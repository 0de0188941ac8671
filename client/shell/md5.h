// MD5 (RFC 1321) of a text, as the publisher's site stores member passwords.
#pragma once

#include <QString>

namespace vl::client {

class CMD5 {
 public:
  // 32 lower-case hexadecimal digits. Each character contributes one byte: the low 8 bits of its
  // UTF-16 code unit (no encoding is applied), so the site's digests of the same text match.
  QString MD5(const QString& text) const;
};

}  // namespace vl::client
