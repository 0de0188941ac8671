/*
 * Checks a registry kept as files: Read_REG and Write_REG work on text in the ANSI code page, and
 * the Key class below them on raw bytes with a Status. The fixture moves the store into a
 * temporary folder through XDG_CONFIG_HOME, so each test starts with no keys. Values mostly go in
 * through Write_REG, or through setRaw when the stored bytes must be ones that Write_REG would not
 * produce. Read_REG reports failure as the text "Errorkey", while Key tells the reasons apart.
 * Some tests also go to the files directly and so depend on the store's folder layout.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "common/reg_module.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"

using namespace vl::common;
using vl::registry::Key;
using vl::registry::Status;

namespace {

const QString kKey = QString::fromLatin1(kClientRegistryKey);

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp_.path() + QStringLiteral("/config")));
  }
  // Writes raw bytes, as another writer of the key could.
  void setRaw(const QString& name, const QByteArray& bytes) {
    // The third argument of openKey asks for a missing key to be created, so this also works in an
    // empty store.
    Key key;
    ASSERT_EQ(vl::registry::openKey(HKEY_CURRENT_USER, kKey, true, &key), Status::Ok);
    ASSERT_EQ(key.setValue(name, bytes), Status::Ok);
  }
  // Folders are listed along with files, and System brings in links whose target is gone.
  QStringList filesUnder(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    return out;
  }
  QTemporaryDir tmp_;
};

TEST_F(RegistryTest, MissingKeyOrValueIsErrorkey) {
  EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Code")), "Errorkey");
  Write_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Version"), QStringLiteral("1.2.0"));
  // The key exists by now and only the value is missing. The next read goes to the parent key,
  // which was made on the way but holds no value of its own.
  EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Code")), "Errorkey");
  EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\VERSALUNE"), QStringLiteral("Version")),
            "Errorkey");
}

TEST_F(RegistryTest, WriteCreatesKeysAndReadsBackWithoutRegardToCase) {
  Write_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Code"), QStringLiteral("abc123"));
  EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Code")), "abc123");
  EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, QStringLiteral("software\\Versalune\\CLIENT"),
                     QStringLiteral("code")),
            "abc123");
  // A name that differs only in case replaces the same value instead of adding a second one.
  Write_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("CODE"), QStringLiteral("second"));
  EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Code")), "second");
  // Exactly the ANSI bytes and one NUL are stored.
  Key key;
  ASSERT_EQ(vl::registry::openKey(HKEY_CURRENT_USER, kKey, false, &key), Status::Ok);
  QByteArray data;
  qint64 n = 0;
  ASSERT_EQ(key.queryValue(QStringLiteral("Code"), 256, &data, &n), Status::Ok);
  // The length 7 takes in the literal's own terminating NUL after the six letters.
  EXPECT_EQ(data, QByteArray("second", 7));
  EXPECT_EQ(n, 7);
}

// A value may take 256 bytes with its NUL, and the last stored byte is dropped whatever it is. So
// 255 letters and a NUL fit and 256 letters do not; 127 syllables take 2 × 127 + 1 = 255 bytes and
// fit, 128 take 257 and do not. Without a NUL, "abc" loses its c.
TEST_F(RegistryTest, ReadFollowsTheByteRules) {
  // 똠 and 햏 are not among the syllables of KS X 1001, only in the wider code page 949, so a
  // converter for the smaller set would lose them. Each syllable takes two bytes: left(3) ends
  // inside the second one, and dropping the last byte leaves just 말.
  const QByteArray korean = vl::text::toAnsi(QStringLiteral("말씀똠햏"));
  const struct {
    const char* name;
    QByteArray stored;
    QString expected;
  } cases[] = {
      {"ascii255", QByteArray(255, 'x') + '\0', QString(255, QLatin1Char('x'))},
      {"ascii256", QByteArray(256, 'x') + '\0', QStringLiteral("Errorkey")},
      {"korean", korean + '\0', QStringLiteral("말씀똠햏")},
      {"korean127", vl::text::toAnsi(QString(127, QChar(0xAC00))) + '\0', QString(127, QChar(0xAC00))},
      {"korean128", vl::text::toAnsi(QString(128, QChar(0xAC00))) + '\0', QStringLiteral("Errorkey")},
      {"nulInside", QByteArray("ab\0cd\0", 6), QString::fromLatin1("ab\0cd", 5)},
      {"empty", QByteArray(), QString()},
      {"justNul", QByteArray("\0", 1), QString()},
      {"noNul", QByteArray("abc"), QStringLiteral("ab")},
      {"noNulSplitsKorean", korean.left(3), QStringLiteral("말")},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    setRaw(name, c.stored);
    const QString got = Read_REG(HKEY_CURRENT_USER, kKey, name);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(RegistryTest, KoreanRoundTrip) {
  const QString code = QStringLiteral("가나다라 ABC 똠방각하");
  Write_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Location"), code);
  EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Location")), code);
}

TEST_F(RegistryTest, TextOutsideTheCodePageLeavesTheValueAsItWas) {
  Write_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Location"), QStringLiteral("/opt/vl"));
  // The emoji has no form in the code page. The write is dropped as a whole, rather than storing a
  // question mark or a shortened path.
  Write_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Location"), QStringLiteral("/opt/\U0001F600"));
  EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Location")), "/opt/vl");
}

// The count is in ANSI bytes, two for a Korean syllable, and a syllable that would be cut in half
// is left out. For 가나다, 3 bytes give 가 and 4 give 가나. A count beyond the end returns the whole
// text.
TEST_F(RegistryTest, LeftBytesCutsByAnsiBytes) {
  const struct {
    QString text;
    int count;
    QString expected;
  } cases[] = {
      {QStringLiteral("가나다"), 3, QStringLiteral("가")},
      {QStringLiteral("가나다"), 4, QStringLiteral("가나")},
      {QStringLiteral("가나다"), 6, QStringLiteral("가나다")},
      {QStringLiteral("a가b"), 2, QStringLiteral("a")},
      {QStringLiteral("a가b"), 3, QStringLiteral("a가")},
      {QStringLiteral("abc"), 0, QString()},
      {QStringLiteral("abc"), 99, QStringLiteral("abc")},
      {QString::fromLatin1("a\0b", 3), 2, QString::fromLatin1("a\0", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(Left_Bytes(c.text, c.count), c.expected) << c.text.toStdString();
}

TEST_F(RegistryTest, NamesStayInsideTheStore) {
  const QString store = vl::registry::storeFolder();
  // The backslash separates keys, while slashes and dots are ordinary characters of a name. Each
  // path must therefore work as a key and yet not climb out of the store's folder.
  for (const QString& path : {QStringLiteral("..\\..\\..\\escape"), QStringLiteral("a/../../b"),
                              QStringLiteral("SOFTWARE\\../x"), QStringLiteral(".")}) {
    Write_REG(HKEY_CURRENT_USER, path, QStringLiteral("../../v"), QStringLiteral("x"));
    EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, path, QStringLiteral("../../v")), "x") << path.toStdString();
  }
  for (const QString& f : filesUnder(tmp_.path())) {
    // An entry may lie below the store or be one of the folders leading to it, such as the
    // configuration folder; the second test allows for those.
    EXPECT_TRUE(f.startsWith(store + QLatin1Char('/')) || store.startsWith(f)) << f.toStdString();
  }
}

TEST_F(RegistryTest, MalformedPathsAreRefused) {
  Key key;
  // Empty parts are refused wherever they stand: the whole path, the middle, the start or the end.
  // The last path is a single name of 256 characters.
  for (const QString& path : {QString(), QStringLiteral("a\\\\b"), QStringLiteral("\\a"),
                              QStringLiteral("a\\"), QString(256, QLatin1Char('k'))}) {
    EXPECT_EQ(vl::registry::openKey(HKEY_CURRENT_USER, path, true, &key), Status::BadArgument)
        << path.toStdString();
    // The same Key object goes through each attempt, so a refused open must leave it closed.
    EXPECT_FALSE(key.isOpen());
  }
  EXPECT_EQ(vl::registry::openKey(static_cast<vl::registry::Hkey>(7), kKey, true, &key),
            Status::BadArgument);
}

TEST_F(RegistryTest, StoreIsPrivate) {
  Write_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Code"), QStringLiteral("x"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(vl::registry::storeFolder()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  for (const QString& f : filesUnder(vl::registry::storeFolder())) {
    ASSERT_EQ(::lstat(QFile::encodeName(f).constData(), &st), 0);
    // The owner's bits may differ between folders and files, so only those of group and others are
    // checked.
    EXPECT_EQ(st.st_mode & 077, 0u) << f.toStdString();
  }
}

TEST_F(RegistryTest, ThingsInTheWayFailWithoutDamage) {
  // A file where the key's folder belongs: nothing written, nothing read.
  Write_REG(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE"), QStringLiteral("x"), QStringLiteral("1"));
  Key key;
  ASSERT_EQ(vl::registry::openKey(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE"), false, &key), Status::Ok);
  // On disk a key is a folder named k_ and a value a file named v_, each followed by the name in
  // small letters, so the two cannot collide.
  const QString blocked = vl::registry::storeFolder() + QStringLiteral("/hkcu/k_software/k_versalune");
  {
    // The inner scope closes the file, which puts its bytes on disk before the registry meets it.
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
  }
  Write_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Code"), QStringLiteral("abc"));
  EXPECT_EQ(Read_REG(HKEY_CURRENT_USER, kKey, QStringLiteral("Code")), "Errorkey");
  QFile f(blocked);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "keep");

  // A value file that is a symbolic link is neither followed nor replaced.
  const QString outside = tmp_.path() + QStringLiteral("/outside.txt");
  {
    QFile o(outside);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write("untouched");
  }
  const QString link = vl::registry::storeFolder() + QStringLiteral("/hkcu/k_software/v_linked");
  ASSERT_TRUE(QFile::link(outside, link));
  EXPECT_EQ(key.setValue(QStringLiteral("linked"), "new"), Status::Failed);
  QByteArray data;
  qint64 n = 0;
  EXPECT_EQ(key.queryValue(QStringLiteral("linked"), 256, &data, &n), Status::Failed);
  QFile o(outside);
  ASSERT_TRUE(o.open(QIODevice::ReadOnly));
  EXPECT_EQ(o.readAll(), "untouched");
}

TEST_F(RegistryTest, QueryReportsTheSizeNeeded) {
  setRaw(QStringLiteral("big"), QByteArray(300, 'z'));
  Key key;
  ASSERT_EQ(vl::registry::openKey(HKEY_CURRENT_USER, kKey, false, &key), Status::Ok);
  // The old content shows that a query which does not fit empties the buffer instead of leaving
  // it. It still reports 300, and a second query with exactly that limit succeeds.
  QByteArray data("stale");
  qint64 n = 0;
  EXPECT_EQ(key.queryValue(QStringLiteral("big"), 256, &data, &n), Status::MoreData);
  EXPECT_EQ(n, 300);
  EXPECT_TRUE(data.isEmpty());
  EXPECT_EQ(key.queryValue(QStringLiteral("big"), 300, &data, &n), Status::Ok);
  EXPECT_EQ(data, QByteArray(300, 'z'));
}

}  // namespace
