/*
 * Decides which downloaded files need a publisher signature and checks such signatures with
 * libsodium. needsSignature() judges by name, by the file being replaced and by content, and
 * answers true in doubt. verifySignature() decodes key and signature text, compares key ids,
 * verifies the file's digest and then the trusted comment, and only after that reads target and
 * version from the comment. The first check that fails decides the result, so the order of the
 * steps also settles which error is reported.
 */
#include "platform/net/signature.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace vl::net {
namespace {

constexpr int kKeyIdBytes = 8;
constexpr int kDigestBytes = 64;  // BLAKE2b-512
// 2 + 8 + 32 = 42 bytes, or 56 base64 characters; a signature has 2 + 8 + 64 = 74 bytes, or 100
// characters.
constexpr int kPublicKeyBytes = 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES;
constexpr int kSignatureBytes = 2 + kKeyIdBytes + crypto_sign_BYTES;
constexpr qsizetype kMaxTrustedComment = 8192;

const QByteArray kUntrustedPrefix = QByteArrayLiteral("untrusted comment: ");
const QByteArray kTrustedPrefix = QByteArrayLiteral("trusted comment: ");

bool sodiumReady() {
  // sodium_init() returns 1 when it was already initialised, so only a negative value is a
  // failure. The static runs it once, even with several threads.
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
  // Given an end pointer, the decoder stops at the first foreign character without reporting an
  // error. Comparing end with the text's end refuses trailing characters, and comparing len
  // refuses input that is too short.
  return end == text.constData() + text.size() && len == size_t(size);
}

// Hashes in 64 KiB pieces, so the file's size does not matter for memory. When it returns false,
// digest has not been filled and must not be used.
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

// The recorded version as far as it reads: the leading digits of each dotted part ("2.3b" is 2.3,
// "10.20.3" cut from a longer text stays 10.20.3).
QList<int> installedVersionParts(const QString& text) {
  QList<int> parts;
  for (const QString& p : text.split(QLatin1Char('.'))) {
    int n = 0, digits = 0;
    // Nine digits at most keep n within an int. The limit of 128 shuts out other scripts' digits,
    // which isDigit() accepts but which do not count from '0'. A part without leading digits gives
    // 0, so "beta.2" reads as 0.2 and an empty text as 0.
    while (digits < p.size() && digits < 9 && p[digits].isDigit() && p[digits].unicode() < 128)
      n = n * 10 + (p[digits++].unicode() - '0');
    parts << n;
  }
  return parts;
}

}  // namespace

bool isLibraryName(const QString& fileName) {
  const QString name = fileName.toLower();
  // The ".so." test finds the ending anywhere in the name, so "libx.so.1" and "libx.so.txt" both
  // count.
  return name.endsWith(QLatin1String(".so")) || name.contains(QLatin1String(".so.")) ||
         name.endsWith(QLatin1String(".dll"));
}

bool needsSignature(const QString& contentPath, const QString& targetPath) {
  static const QStringList dataKinds = {
      QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
      QStringLiteral("bmp"), QStringLiteral("ico"), QStringLiteral("wav"),  QStringLiteral("ogg"),
      QStringLiteral("mp3"), QStringLiteral("ttf"), QStringLiteral("otf"),  QStringLiteral("ttc"),
      QStringLiteral("txt")};
  const QString name = QFileInfo(targetPath).fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  // A dot at position 0 only marks a hidden file, so ".png" has no extension here and needs a
  // signature, as does a name without a dot.
  if (dot <= 0 || !dataKinds.contains(name.mid(dot + 1).toLower())) return true;
  if (isLibraryName(name) || hasExecBits(targetPath)) return true;
  QFile f(contentPath);
  // This test cannot be left to looksLikeProgram(), which answers false for a file it cannot open
  // and would so waive the signature.
  if (!f.open(QIODevice::ReadOnly)) return true;  // unknown content: ask for a signature
  return looksLikeProgram(contentPath);
}

bool looksLikeProgram(const QString& contentPath) {
  QFile f(contentPath);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(4);
  // The ELF literal is in two pieces because the hex escape would otherwise take the E as a
  // further digit. A file shorter than a marker simply does not match it.
  return head.startsWith("\x7F" "ELF") || head.startsWith("MZ") || head.startsWith("#!");
}

bool parseVersion(const QByteArray& text, QList<int>* parts) {
  parts->clear();
  for (const QByteArray& p : text.split('.')) {
    // An empty part refuses "", "1..2" and "1.". Nine digits always fit an int, so toInt() cannot
    // overflow. After a false return, parts may hold the parts read so far.
    if (p.isEmpty() || p.size() > 9) return false;
    for (const char c : p)
      if (c < '0' || c > '9') return false;
    parts->append(p.toInt());
  }
  return true;
}

int compareVersions(const QList<int>& a, const QList<int>& b) {
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    // So 1.2 equals 1.2.0, and 1.10 is newer than 1.9 because 10 > 9.
    const int x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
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
    case SignatureCheck::NoVersion: return "the signature names no version";
    case SignatureCheck::OlderVersion: return "signed for an older version than the one installed";
    case SignatureCheck::Unreadable: return "the file cannot be read";
  }
  return "?";
}

SignatureCheck verifySignature(const QString& filePath, const QByteArray& signatureText,
                               const QString& publicKey, const QString& expectedTarget,
                               const QString& installedVersion) {
  // Characters outside Latin-1 turn into "?", which the base64 decoder refuses, so such a key ends
  // as BadKey and only a blank one as NoKey.
  const QByteArray keyText = publicKey.trimmed().toLatin1();
  if (keyText.isEmpty()) return SignatureCheck::NoKey;
  if (!sodiumReady()) return SignatureCheck::BadKey;
  QByteArray key;
  if (!decodeBase64(keyText, kPublicKeyBytes, &key) || !key.startsWith("Ed")) return SignatureCheck::BadKey;

  QByteArray text = signatureText;
  // A carriage return left at the end of line three would count as part of the trusted comment and
  // break its signature.
  text.replace("\r\n", "\n");
  QList<QByteArray> lines = text.split('\n');
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  // Exactly four lines must remain once trailing empty ones are gone; a final newline is therefore
  // harmless, an additional line is not.
  if (lines.size() != 4 || !lines[0].startsWith(kUntrustedPrefix) || !lines[2].startsWith(kTrustedPrefix)) {
    return SignatureCheck::BadSignatureText;
  }
  QByteArray sig, global;
  if (!decodeBase64(lines[1].trimmed(), kSignatureBytes, &sig) ||
      !decodeBase64(lines[3].trimmed(), crypto_sign_BYTES, &global)) {
    return SignatureCheck::BadSignatureText;
  }
  // Not trimmed, unlike the base64 lines: the second signature covers these exact bytes.
  const QByteArray trusted = lines[2].mid(kTrustedPrefix.size());
  if (trusted.size() > kMaxTrustedComment) return SignatureCheck::BadSignatureText;
  // minisign marks signatures made over the file itself with "Ed"; only the prehashed kind matches
  // the digest computed below.
  if (!sig.startsWith("ED")) return SignatureCheck::UnsupportedAlgorithm;
  // The id merely tells a wrong key apart early; the proof is the verification that follows.
  if (std::memcmp(sig.constData() + 2, key.constData() + 2, kKeyIdBytes) != 0) return SignatureCheck::OtherKey;

  const auto* pk = reinterpret_cast<const unsigned char*>(key.constData()) + 2 + kKeyIdBytes;
  const auto* fileSig = reinterpret_cast<const unsigned char*>(sig.constData()) + 2 + kKeyIdBytes;
  unsigned char digest[kDigestBytes];
  // Reading the whole file comes after the cheap checks, so a malformed or foreign signature costs
  // no hashing.
  if (!digestOf(filePath, digest)) return SignatureCheck::Unreadable;
  if (crypto_sign_verify_detached(fileSig, digest, kDigestBytes, pk) != 0) return SignatureCheck::BadSignature;

  // Putting the file's signature before the comment ties the two together: a comment taken from
  // another signature file fails here.
  const QByteArray covered = QByteArray(reinterpret_cast<const char*>(fileSig), crypto_sign_BYTES) + trusted;
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global.constData()),
                                  reinterpret_cast<const unsigned char*>(covered.constData()),
                                  size_t(covered.size()), pk) != 0) {
    return SignatureCheck::BadTrustedComment;
  }
  const QByteArray wanted = QByteArrayLiteral("file:") + expectedTarget.toUtf8();
  bool placed = false;
  QList<QByteArray> versions;
  for (QByteArray field : trusted.split('\t')) {
    // With expectedTarget "bin/app", the comment "file:bin/app", tab, "version:1.2.0" sets placed
    // and collects "1.2.0". Words must match whole and in the same case; unknown words are
    // ignored.
    for (const QByteArray& word : field.replace('\r', ' ').split(' ')) {
      if (word == wanted) placed = true;
      if (word.startsWith("version:")) versions << word.mid(8);
    }
  }
  if (!placed) return SignatureCheck::OtherTarget;
  QList<int> signedFor;
  // Two version words are refused even when they agree, so there is never a choice between them.
  if (versions.size() != 1 || !parseVersion(versions.first(), &signedFor)) return SignatureCheck::NoVersion;
  // An equal version passes, so the installed one can be fetched again: 1.2.0 against "1.2" is
  // Valid, 1.1.9 is OlderVersion.
  return compareVersions(signedFor, installedVersionParts(installedVersion)) < 0 ? SignatureCheck::OlderVersion
                                                                                  : SignatureCheck::Valid;
}

}  // namespace vl::net
