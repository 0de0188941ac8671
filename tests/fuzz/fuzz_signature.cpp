// The minisign signature of a downloaded file: any signature text, and any trusted comment under a
// valid signature.
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include "platform/net/signature.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/updater/minisign_writer.h"

namespace {
const QByteArray kContent = QByteArray("\x7F" "ELF", 4) + "fuzzed library";
QTemporaryDir* folder = nullptr;
QString file;
testsig::Key* key = nullptr;
QByteArray valid;  // a good signature, for inputs spliced into it
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = new QTemporaryDir;
  file = folder->filePath(QStringLiteral("libvl.so"));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(kContent) != kContent.size()) std::abort();
  key = new testsig::Key;
  valid = key->sign(kContent, "file:lib/libvl.so version:2.0.0");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  const QString installed = (data[0] & 2) ? QStringLiteral("1.2.0") : QString::fromLatin1(rest.left(8));
  if ((data[0] & 1) == 0 && (data[0] & 4) != 0 && !rest.isEmpty()) {
    // The input written over a good signature at a place it chooses.
    QByteArray sig = valid;
    const qsizetype at = qsizetype(static_cast<unsigned char>(rest[0])) * sig.size() / 256;
    sig.replace(at, std::min<qsizetype>(rest.size() - 1, sig.size() - at), rest.mid(1));
    (void)vl::net::verifySignature(file, sig, key->publicKey(), QStringLiteral("lib/libvl.so"), installed);
    return 0;
  }
  if ((data[0] & 1) == 0) {
    (void)vl::net::verifySignature(file, rest, key->publicKey(), QStringLiteral("lib/libvl.so"), installed);
    (void)vl::net::verifySignature(file, rest, QString::fromLatin1(rest.left(56)), QStringLiteral("lib/libvl.so"),
                                   installed);
    return 0;
  }
  // A valid signature over a fuzzed trusted comment: only the comment's fields can refuse it.
  const auto r = vl::net::verifySignature(file, key->sign(kContent, rest), key->publicKey(),
                                          QStringLiteral("lib/libvl.so"), installed);
  if (!rest.contains('\n') && !rest.contains('\r') && rest.size() <= 8192) {
    FUZZ_CHECK(r == vl::net::SignatureCheck::Valid || r == vl::net::SignatureCheck::OtherTarget ||
               r == vl::net::SignatureCheck::NoVersion || r == vl::net::SignatureCheck::OlderVersion);
  }
  return 0;
}
