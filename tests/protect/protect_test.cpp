/*
 * Seals short texts with a per-user key file and checks what opens again, what is refused and what
 * happens to the key. The first protect() in a configuration folder makes the key; later calls and
 * unprotect() find it through keyPath(). That path follows XDG_CONFIG_HOME, so the fixture points
 * the variable into a temporary folder and changes user by changing it. The tests then spoil the
 * sealed bytes, the key file or its folder and look at both the result and what is left on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include "platform/protect/protect.h"

using vl::protect::keyPath;
using vl::protect::protect;
using vl::protect::unprotect;

namespace {

class ProtectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    useUser("alice");
  }
  // Each simulated user has a configuration folder of their own.
  void useUser(const char* name) {
    // The variable belongs to the whole process, so a switch holds for each later protect(),
    // unprotect() and keyPath() call until the next useUser().
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.path() + QLatin1Char('/') + QLatin1String(name)));
  }
  // lstat reports a symbolic link as a link instead of describing its target. 0 means that nothing
  // is there, since an existing entry has type bits set.
  static mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir tmp_;
};

TEST_F(ProtectTest, RoundTrip) {
  for (const QByteArray& plain :
       {QByteArray(), QByteArray("pass word;with;semicolons"), QStringLiteral("비밀번호").toUtf8(),
        QByteArray("\0\x01\xff", 3), QByteArray(100000, 'p')}) {
    bool ok = false;
    const QByteArray sealed = protect(plain, &ok);
    ASSERT_TRUE(ok);
    // An empty text is contained in any byte array, so the check leaves that case out.
    EXPECT_FALSE(sealed.contains(plain) && !plain.isEmpty());
    bool opened = false;
    EXPECT_EQ(unprotect(sealed, &opened), plain);
    EXPECT_TRUE(opened);
  }
  // A fresh nonce each time: the same text never seals the same way twice.
  EXPECT_NE(protect("same"), protect("same"));
}

TEST_F(ProtectTest, AnythingChangedCannotBeUnprotected) {
  const QByteArray sealed = protect("secret");
  ASSERT_FALSE(sealed.isEmpty());
  // Besides the empty input, these are the bare plaintext, one byte short, 20 bytes (less than the
  // 41 that even an empty text takes when sealed) and one byte too many.
  QList<QByteArray> bad = {QByteArray(), QByteArray("secret"), sealed.left(sealed.size() - 1),
                           sealed.left(20), sealed + 'x'};
  // Every single byte flipped: the version, the nonce, the MAC, the body.
  for (int i = 0; i < sealed.size(); ++i) {
    QByteArray b = sealed;
    b[i] = static_cast<char>(b[i] ^ 0x01);
    bad << b;
  }
  for (const QByteArray& b : bad) {
    // The flag starts as true so that a call which forgets to clear it fails the test.
    bool ok = true;
    EXPECT_TRUE(unprotect(b, &ok).isEmpty());
    EXPECT_FALSE(ok) << b.toHex().constData();
  }
}

TEST_F(ProtectTest, AnotherUsersKeyCannotUnprotect) {
  const QByteArray sealed = protect("alice's password");
  useUser("bob");
  bool ok = true;
  EXPECT_TRUE(unprotect(sealed, &ok).isEmpty());
  EXPECT_FALSE(ok);
  EXPECT_FALSE(QFile::exists(keyPath()));  // unprotect never makes a key
  const QByteArray bobs = protect("bob's");
  useUser("alice");
  // The comma runs unprotect first and then yields ok, which lets one macro check the flag and
  // drop the text.
  EXPECT_FALSE((unprotect(bobs, &ok), ok));
  EXPECT_EQ(unprotect(sealed, &ok), "alice's password");
}

TEST_F(ProtectTest, KeyIsPrivateAndKept) {
  ASSERT_FALSE(protect("x").isEmpty());
  EXPECT_EQ(modeOf(keyPath()) & 0777, 0600u);
  EXPECT_TRUE(S_ISREG(modeOf(keyPath())));
  EXPECT_EQ(modeOf(QFileInfo(keyPath()).absolutePath()) & 0777, 0700u);
  const QByteArray key = read(keyPath());
  EXPECT_EQ(key.size(), 32);
  protect("y");
  EXPECT_EQ(read(keyPath()), key);
  // Hidden and System are listed too, so a temporary file left over from writing the key would
  // show up here.
  EXPECT_EQ(QDir(QFileInfo(keyPath()).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList{QFileInfo(keyPath()).fileName()});
}

TEST_F(ProtectTest, UnsafeKeysAreRefusedThenPutAsideForANewKey) {
  const QByteArray sealed = protect("x");
  const QByteArray key = read(keyPath());
  // This copy has two jobs: it is the target of the link case and the good key restored after each
  // case.
  const QString other = tmp_.path() + QStringLiteral("/elsewhere.key");
  ASSERT_TRUE(QFile::copy(keyPath(), other));
  ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0600), 0);
  const QString folder = QFileInfo(keyPath()).absolutePath();
  // Truncating keeps the file's 0600 mode, so the length alone is wrong in the cases that use
  // this.
  const auto writeKey = [&](const QByteArray& bytes) {
    QFile f(keyPath());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  };

  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"group readable", [&] { ::chmod(QFile::encodeName(keyPath()).constData(), 0640); }},
      {"other readable", [&] { ::chmod(QFile::encodeName(keyPath()).constData(), 0604); }},
      {"symbolic link", [&] { QFile::remove(keyPath()); QFile::link(other, keyPath()); }},
      {"truncated", [&] { writeKey(key.left(16)); }},
      {"empty", [&] { writeKey({}); }},
      {"one byte too many", [&] { writeKey(key + 'k'); }},
      {"a folder", [&] { QFile::remove(keyPath()); QDir().mkdir(keyPath()); }},
      {"a pipe", [&] { QFile::remove(keyPath()); ::mkfifo(QFile::encodeName(keyPath()).constData(), 0600); }},
  };
  // Each case breaks the mode, the type or the length of the key. The pipe also shows that the key
  // is not opened in a way that waits for a writer, which would hang here.
  for (const auto& c : cases) {
    c.spoil();
    // The type bits are kept as well, so the later comparisons tell a link, folder or pipe from a
    // regular file.
    const mode_t spoiled = modeOf(keyPath());
    bool ok = true;
    EXPECT_TRUE(unprotect(sealed, &ok).isEmpty()) << c.name;
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(modeOf(keyPath()), spoiled) << c.name << ": opening never replaces a key";

    // Sealing puts the refused file aside and seals with a new key from then on.
    const QByteArray fresh = protect("y", &ok);
    ASSERT_TRUE(ok) << c.name;
    EXPECT_EQ(unprotect(fresh, &ok), "y") << c.name;
    EXPECT_TRUE(ok) << c.name;
    EXPECT_EQ(modeOf(keyPath()) & 07777, 0600u) << c.name;
    EXPECT_TRUE(S_ISREG(modeOf(keyPath()))) << c.name;
    EXPECT_NE(read(keyPath()), key) << c.name;
    EXPECT_TRUE(unprotect(sealed, &ok).isEmpty()) << c.name << ": the old key's data is lost";
    const QStringList aside = QDir(folder).entryList({QStringLiteral("protect.key.refused.*")},
                                                      QDir::AllEntries | QDir::System | QDir::Hidden);
    // The folder is rebuilt after each case, so exactly one file put aside can be there.
    ASSERT_EQ(aside.size(), 1) << c.name;
    EXPECT_EQ(modeOf(folder + QLatin1Char('/') + aside[0]), spoiled) << c.name;

    // Put the good key back for the next case.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(other, keyPath()));
    ASSERT_EQ(::chmod(QFile::encodeName(keyPath()).constData(), 0600), 0);
    // Proves that the restored key opens the old data, so a refusal in the next case comes from
    // that case's own damage.
    ASSERT_TRUE((unprotect(sealed, &ok), ok)) << c.name;
  }
  EXPECT_EQ(read(other), key) << "a linked file is never written";
}

TEST_F(ProtectTest, SealedFormIsTheVersionByteAndTheLengthOfNonceAndMac) {
  QByteArray sealed = protect("");
  EXPECT_TRUE(vl::protect::looksSealed(sealed));
  // With an empty text nothing but the fixed part remains, so 41 is the smallest sealed size and
  // 40 bytes must be turned down.
  EXPECT_EQ(sealed.size(), 41);
  EXPECT_FALSE(vl::protect::looksSealed(sealed.left(40)));
  sealed[0] = 2;
  EXPECT_FALSE(vl::protect::looksSealed(sealed));
  EXPECT_FALSE(vl::protect::looksSealed("demo1234"));
}

TEST_F(ProtectTest, ConfigurationFolderInTheWay) {
  // A file where the configuration folder belongs.
  QFile f(tmp_.path() + QStringLiteral("/carol"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // A folder cannot be made below a regular file whatever the permissions, so this fails for root
  // as well.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(f.fileName()));
  bool ok = true;
  EXPECT_TRUE(protect("x", &ok).isEmpty());
  EXPECT_FALSE(ok);
}

}  // namespace
