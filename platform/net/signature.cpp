#include "platform/net/signature.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sodium.h>
#include <sys/stat.h>

#include <cstring>

namespace vl::net {
namespace {

constexpr int kKeyIdBytes = 8;
constexpr int kDigestBytes = 64;  // BLAKE2b-512
constexpr int kPublicKeyBytes = 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES;
constexpr int kSignatureBytes = 2 + kKeyIdBytes + crypto_sign_BYTES;
constexpr qsizetype kMaxTrustedComment = 8192;

const QByteArray kUntrustedPrefix = QByteArrayLiteral("untrusted comment: ");
const QByteArray kTrustedPrefix = QByteArrayLiteral("trusted comment: ");

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Strict base64 (original alphabet, with padding) into exactly `size` bytes.
bool decodeBase64(const QByteArray& text, int size, QByteArray* out) {
  out->resize(size);
  size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out->data()), size_t(size), text.constData(),
                        size_t(text.size()), nullptr, &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return false;
  }
  return end == text.constData() + text.size() && len == size_t(size);
}

bool digestOf(const QString& path, unsigned char digest[kDigestBytes]) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  crypto_generichash_state st;
  crypto_generichash_init(&st, nullptr, 0, kDigestBytes);
  QByteArray buf(1 << 16, Qt::Uninitialized);
  for (;;) {
    const qint64 n = f.read(buf.data(), buf.size());
    if (n < 0) return false;
    if (n == 0) break;
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(buf.constData()), size_t(n));
  }
  crypto_generichash_final(&st, digest, kDigestBytes);
  return true;
}

bool hasExecBits(const QString& path) {
  struct stat st {};
  const QByteArray p = QFile::encodeName(path);
  return ::stat(p.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

}  // namespace

bool isProgramFile(const QString& contentPath, const QString& targetPath) {
  const QString name = QFileInfo(targetPath).fileName().toLower();
  if (name.endsWith(QLatin1String(".so")) || name.contains(QLatin1String(".so.")) ||
      name.endsWith(QLatin1String(".exe")) || name.endsWith(QLatin1String(".dll"))) {
    return true;
  }
  if (hasExecBits(targetPath)) return true;
  QFile f(contentPath);
  if (!f.open(QIODevice::ReadOnly)) return true;  // unknown content: ask for a signature
  const QByteArray head = f.read(4);
  return head.startsWith("\x7F" "ELF") || head.startsWith("MZ") || head.startsWith("#!");
}

const char* describe(SignatureCheck r) {
  switch (r) {
    case SignatureCheck::Valid: return "valid signature";
    case SignatureCheck::NoKey: return "no publisher key configured";
    case SignatureCheck::BadKey: return "the publisher key is not a minisign public key";
    case SignatureCheck::BadSignatureText: return "damaged signature file";
    case SignatureCheck::UnsupportedAlgorithm: return "signature algorithm other than ED";
    case SignatureCheck::OtherKey: return "signed with another key";
    case SignatureCheck::BadSignature: return "the file does not match its signature";
    case SignatureCheck::BadTrustedComment: return "the trusted comment does not match its signature";
    case SignatureCheck::OtherTarget: return "the signature names another file";
    case SignatureCheck::Unreadable: return "the file cannot be read";
  }
  return "?";
}

SignatureCheck verifySignature(const QString& filePath, const QByteArray& signatureText,
                               const QString& publicKey, const QString& expectedTarget) {
  const QByteArray keyText = publicKey.trimmed().toLatin1();
  if (keyText.isEmpty()) return SignatureCheck::NoKey;
  if (!sodiumReady()) return SignatureCheck::BadKey;
  QByteArray key;
  if (!decodeBase64(keyText, kPublicKeyBytes, &key) || !key.startsWith("Ed")) return SignatureCheck::BadKey;

  QByteArray text = signatureText;
  text.replace("\r\n", "\n");
  QList<QByteArray> lines = text.split('\n');
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (lines.size() != 4 || !lines[0].startsWith(kUntrustedPrefix) || !lines[2].startsWith(kTrustedPrefix)) {
    return SignatureCheck::BadSignatureText;
  }
  QByteArray sig, global;
  if (!decodeBase64(lines[1].trimmed(), kSignatureBytes, &sig) ||
      !decodeBase64(lines[3].trimmed(), crypto_sign_BYTES, &global)) {
    return SignatureCheck::BadSignatureText;
  }
  const QByteArray trusted = lines[2].mid(kTrustedPrefix.size());
  if (trusted.size() > kMaxTrustedComment) return SignatureCheck::BadSignatureText;
  if (!sig.startsWith("ED")) return SignatureCheck::UnsupportedAlgorithm;
  if (std::memcmp(sig.constData() + 2, key.constData() + 2, kKeyIdBytes) != 0) return SignatureCheck::OtherKey;

  const auto* pk = reinterpret_cast<const unsigned char*>(key.constData()) + 2 + kKeyIdBytes;
  const auto* fileSig = reinterpret_cast<const unsigned char*>(sig.constData()) + 2 + kKeyIdBytes;
  unsigned char digest[kDigestBytes];
  if (!digestOf(filePath, digest)) return SignatureCheck::Unreadable;
  if (crypto_sign_verify_detached(fileSig, digest, kDigestBytes, pk) != 0) return SignatureCheck::BadSignature;

  const QByteArray covered = QByteArray(reinterpret_cast<const char*>(fileSig), crypto_sign_BYTES) + trusted;
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global.constData()),
                                  reinterpret_cast<const unsigned char*>(covered.constData()),
                                  size_t(covered.size()), pk) != 0) {
    return SignatureCheck::BadTrustedComment;
  }
  const QByteArray wanted = QByteArrayLiteral("file:") + expectedTarget.toUtf8();
  for (const QByteArray& field : trusted.split('\t')) {
    if (field == wanted) return SignatureCheck::Valid;
  }
  return SignatureCheck::OtherTarget;
}

}  // namespace vl::net
