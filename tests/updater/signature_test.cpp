/*
 * Runs the signature rules on real files in temporary folders: first whether a file needs a
 * signature at all, then what the check answers for a given signature, key, target and installed
 * version. The tests are mostly tables of input and expected answer, looped with non-fatal checks
 * so that one wrong row does not hide the next. Signatures come from testsig::Key, which draws
 * fresh random keys in each run, so the tables compare result codes and never stored signature
 * bytes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/net/signature.h"
#include "tests/updater/minisign_writer.h"

using vl::net::SignatureCheck;
using vl::net::verifySignature;

namespace {

// A failed open is reported as a test failure but does not stop the caller, which still gets the
// path. No folder is created, so the name must lie directly in dir.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content, bool executable = false) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
  f.close();
  // The execute bits are added to the permissions the file already has, so its read and write bits
  // stay.
  if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
  return path;
}

}  // namespace

// One sign of a program is enough to need a signature, whether it comes from the new name, the
// content or the file being replaced. Unknown suffixes count as programs too ("also.sox",
// "page.html"), and so does ".txt", a name that is nothing but a suffix. Case is ignored, as
// "banner.PNG" and "helper.Dll" show.
TEST(NeedsSignature, AllButPlainDataByNameContentOrTheFileItReplaces) {
  QTemporaryDir dir;
  // The literal is split after \x7F because E is a hex digit and would otherwise be read as part
  // of the escape.
  const QString elf = writeFile(dir, "c-elf", QByteArray("\x7F" "ELF\x02\x01", 6));
  const QString mz = writeFile(dir, "c-mz", "MZ\x90\x00");
  const QString script = writeFile(dir, "c-script", "#!/bin/sh\necho hi\n");
  const QString text = writeFile(dir, "c-text", "plain notes\n");
  const QString empty = writeFile(dir, "c-empty", "");
  // These three hold the same harmless content. The first two differ from notes.txt in their
  // execute bits, and for run.png that bit alone turns the answer, since its name is a data name.
  const QString oldTool = writeFile(dir, "tool", "old", true);
  const QString oldArt = writeFile(dir, "run.png", "old", true);
  const QString oldNotes = writeFile(dir, "notes.txt", "old");
  // Targets given through dir.filePath are not created here, so for them only name and content can
  // decide.
  struct Case {
    QString content, target;
    bool needs;
  } cases[] = {
      // Data by name and content.
      {text, oldNotes, false},
      {text, dir.filePath("new.txt"), false},
      {empty, dir.filePath("new.txt"), false},
      {text, dir.filePath("art/banner.PNG"), false},
      {text, dir.filePath("start.wav"), false},
      {text, dir.filePath("NanumGothic.ttf"), false},
      {text, dir.filePath("photo.jpeg"), false},
      // A data name does not help program content, a library name or an executable it replaces.
      {elf, oldNotes, true},
      {mz, dir.filePath("new.txt"), true},
      {script, dir.filePath("new.png"), true},
      {text, dir.filePath("libvl.so.1.png"), true},
      {text, oldArt, true},
      // Whatever the content: programs, libraries, plugins, scripts, Qt's and the programs' settings.
      {text, dir.filePath("libvl.so"), true},
      {text, dir.filePath("libvl.so.1"), true},
      {text, dir.filePath("platforms/libqxcb.so"), true},
      {text, dir.filePath("Scribewell.EXE"), true},
      {text, dir.filePath("helper.Dll"), true},
      {text, dir.filePath("Scribewell"), true},
      {text, oldTool, true},
      {text, dir.filePath("qt.conf"), true},
      {text, dir.filePath("versalune.ini"), true},
      {text, dir.filePath("fonts.conf"), true},
      {text, dir.filePath("start.sh"), true},
      {text, dir.filePath("page.html"), true},
      {text, dir.filePath("picture.svg"), true},
      {text, dir.filePath("libvl.txt.so"), true},
      {text, dir.filePath(".txt"), true},
      {text, dir.filePath("also.sox"), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vl::net::needsSignature(c.content, c.target), c.needs)
        << c.content.toStdString() << " -> " << c.target.toStdString();
}

// Each refusal has its own result code, so the rows also fix which check answers first. "names a
// longer path" has no version either, yet must give OtherTarget: the target is judged before the
// version.
TEST(Signature, MinisignFormatAgainstThePublishersKey) {
  QTemporaryDir dir;
  // That makes 70004 bytes, so a digest over just the first 64 KiB would not match.
  const QByteArray content = QByteArray("\x7F" "ELF", 4) + QByteArray(70000, 'x');
  const QString file = writeFile(dir, "tool", content);
  const testsig::Key key, other;
  // Not const, because its id is overwritten with that of key. With equal ids the mismatch shows
  // only in the signature itself, hence BadSignature here and OtherKey for the key with its own
  // id.
  testsig::Key sameIdOtherKey;
  std::memcpy(sameIdOtherKey.id, key.id, sizeof key.id);
  const QByteArray comment = "timestamp:1700000000\tfile:bin/tool\tversion:2.10.0\thashed";
  const QByteArray good = key.sign(content, comment);

  // The text changes without signing again, so the second signature, which covers the first one
  // plus the comment, no longer fits. Its row asks for "bin/toot", so the target name matches and
  // cannot be the reason for refusal.
  QByteArray alteredComment = good;
  alteredComment.replace("file:bin/tool", "file:bin/toot");
  // The signed comment holds no CR, so the reader must drop it before checking the second
  // signature.
  QByteArray crlf = good;
  crlf.replace("\n", "\r\n");
  // Element 1 of the split is the base64 line with algorithm, id and signature; "!" is outside the
  // base64 alphabet.
  QByteArray badBase64 = good;
  badBase64.replace(good.split('\n')[1], "RUQ!!!!");
  QByteArray truncated = good.left(good.indexOf("trusted comment"));

  // The label in what appears in the failure message. The key of the wrong size is valid base64
  // but decodes to 10 bytes, where a real one has 2 + 8 + 32 = 42.
  struct Case {
    const char* what;
    QByteArray signature;
    QString publicKey;
    QString target;
    SignatureCheck expected;
  } cases[] = {
      {"valid", good, key.publicKey(), "bin/tool", SignatureCheck::Valid},
      {"key with blanks around it", good, "  " + key.publicKey() + "\n", "bin/tool", SignatureCheck::Valid},
      {"CR LF line ends", crlf, key.publicKey(), "bin/tool", SignatureCheck::Valid},
      {"as minisign -t writes it", key.sign(content, "file:bin/tool version:2.10.0"), key.publicKey(), "bin/tool",
       SignatureCheck::Valid},
      {"no version", key.sign(content, "file:bin/tool"), key.publicKey(), "bin/tool", SignatureCheck::NoVersion},
      {"two versions", key.sign(content, "file:bin/tool version:2.10.0 version:3.0"), key.publicKey(), "bin/tool",
       SignatureCheck::NoVersion},
      {"a version that is no number", key.sign(content, "file:bin/tool version:2.x"), key.publicKey(), "bin/tool",
       SignatureCheck::NoVersion},
      {"an empty version", key.sign(content, "file:bin/tool version:"), key.publicKey(), "bin/tool",
       SignatureCheck::NoVersion},
      {"other content", key.sign("something else", comment), key.publicKey(), "bin/tool", SignatureCheck::BadSignature},
      {"another key", other.sign(content, comment), key.publicKey(), "bin/tool", SignatureCheck::OtherKey},
      {"another key, same id", sameIdOtherKey.sign(content, comment), key.publicKey(), "bin/tool",
       SignatureCheck::BadSignature},
      {"legacy algorithm", key.sign(content, comment, "Ed"), key.publicKey(), "bin/tool",
       SignatureCheck::UnsupportedAlgorithm},
      {"trusted comment altered", alteredComment, key.publicKey(), "bin/toot", SignatureCheck::BadTrustedComment},
      {"names another file", good, key.publicKey(), "tool", SignatureCheck::OtherTarget},
      {"names a longer path", key.sign(content, "file:bin/tool/x"), key.publicKey(), "bin/tool",
       SignatureCheck::OtherTarget},
      {"no key", good, "", "bin/tool", SignatureCheck::NoKey},
      {"key not base64", good, "not a key", "bin/tool", SignatureCheck::BadKey},
      {"key of the wrong size", good, QString::fromLatin1(QByteArray("Ed12345678").toBase64()), "bin/tool",
       SignatureCheck::BadKey},
      {"signature line damaged", badBase64, key.publicKey(), "bin/tool", SignatureCheck::BadSignatureText},
      {"trusted part missing", truncated, key.publicKey(), "bin/tool", SignatureCheck::BadSignatureText},
      {"empty", "", key.publicKey(), "bin/tool", SignatureCheck::BadSignatureText},
      {"an HTML error page", "<html>404</html>\n", key.publicKey(), "bin/tool", SignatureCheck::BadSignatureText},
  };
  // The installed version 2.9.9 is below the signed 2.10.0, so no row can be refused for age. The
  // second call, for the message, runs only when a row fails.
  for (const Case& c : cases)
    EXPECT_EQ(verifySignature(file, c.signature, c.publicKey, c.target, "2.9.9"), c.expected)
        << c.what << ": " << vl::net::describe(verifySignature(file, c.signature, c.publicKey, c.target, "2.9.9"));

  EXPECT_EQ(verifySignature(dir.filePath("missing"), good, key.publicKey(), "bin/tool", "1.0"),
            SignatureCheck::Unreadable);
}

// The signed version (2.10.0) against the one recorded as installed: numbers, not text.
TEST(Signature, AFileSignedForAnOlderVersionIsRefused) {
  QTemporaryDir dir;
  const QByteArray content = "#!/bin/sh\n";
  const QString file = writeFile(dir, "tool", content);
  const testsig::Key key;
  const QByteArray sig = key.sign(content, "file:tool version:2.10.0");
  const struct {
    const char* installed;
    SignatureCheck expected;
  } cases[] = {
      {"2.9.9", SignatureCheck::Valid},     {"2.10.0", SignatureCheck::Valid},
      {"2.10", SignatureCheck::Valid},      {"2.9.10", SignatureCheck::Valid},
      {"", SignatureCheck::Valid},          {"0.9", SignatureCheck::Valid},
      {"2.10.1", SignatureCheck::OlderVersion}, {"2.11", SignatureCheck::OlderVersion},
      {"10.0.0", SignatureCheck::OlderVersion}, {"3", SignatureCheck::OlderVersion},
      {"2.10.0.1", SignatureCheck::OlderVersion}, {"3.0b", SignatureCheck::OlderVersion},
  };
  for (const auto& c : cases)
    EXPECT_EQ(verifySignature(file, sig, key.publicKey(), "tool", QString::fromUtf8(c.installed)), c.expected)
        << c.installed;
}
