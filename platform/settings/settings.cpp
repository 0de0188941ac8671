/*
 * Turns an INI file into a checked Settings value, writes such a value back, and holds the copy
 * that the program reads. loadCurrentOrReport() runs the whole path: settingsPath() picks the
 * file, load() parses it into a flat map and takes typed values from it through Reader, and
 * setCurrent() stores the result and hands the provider and clock parts to the data and text
 * modules. A file is taken whole or not at all, since a single problem makes load() fail. Until
 * setCurrent() runs, current() gives the struct's own defaults.
 */
#include "platform/settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/text.h"

namespace vl::settings {
namespace {

constexpr const char* kFileName = "versalune.ini";
constexpr const char* kEnvPath = "VERSALUNE_SETTINGS";
constexpr const char* kClockFormat = "yyyy-MM-dd HH:mm:ss";

// Defaults that the struct cannot hold.
const QString kDefaultSqliteRoot = QStringLiteral("servers");
const QString kDefaultTypingHost = QStringLiteral("127.0.0.1:8737");

// A function-local static is built on first call, so the override can be set or read at any point
// of start-up.
QString& programFolderOverride() {
  static QString p;
  return p;
}

Settings& currentSettings() {
  static Settings s;
  return s;
}

// A parsed INI file: "Section/Key" -> value.
using IniMap = QHash<QString, QString>;

// Undoes quoteIfNeeded(). The ok flag is needed because an empty result is also a valid value, as
// "" gives. A text without a leading quote comes back untouched, backslashes included.
QString unquote(const QString& v, bool* ok) {
  *ok = true;
  if (!v.startsWith(QLatin1Char('"'))) return v;
  // The size check catches a lone quote, which both starts and ends with the same character.
  if (v.size() < 2 || !v.endsWith(QLatin1Char('"'))) {
    *ok = false;
    return {};
  }
  QString out;
  const QString inner = v.mid(1, v.size() - 2);
  for (int i = 0; i < inner.size(); ++i) {
    QChar c = inner[i];
    if (c == QLatin1Char('\\')) {
      // A backslash takes the next character as it is: "a\"b" gives a"b, and \n gives a plain n,
      // not a line break. In "abc\" the inner text ends with the backslash, so the closing quote
      // was really an escaped one and the value is damaged.
      if (++i >= inner.size()) { *ok = false; return {}; }
      c = inner[i];
    } else if (c == QLatin1Char('"')) {
      *ok = false;
      return {};
    }
    out += c;
  }
  return out;
}

// Values with edge blanks or a leading quote are written quoted so they read back unchanged.
QString quoteIfNeeded(const QString& v) {
  // A quote or backslash further inside needs no quoting, because unquote() looks for escapes only
  // when the first character is a quote.
  if (v.isEmpty() || (v.trimmed() == v && !v.startsWith(QLatin1Char('"')))) return v;
  QString out = QStringLiteral("\"");
  for (QChar c : v) {
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
    out += c;
  }
  return out + QLatin1Char('"');
}

// Fills the map with lower-case "section/key" names, so lookups must fold case too. On failure the
// map may already hold the lines before the damaged one; the caller must drop it.
bool parseIni(const QString& path, IniMap* out, QString* error) {
  QFile f(path);
  if (!QFileInfo(path).isFile()) {
    *error = QStringLiteral("%1: the settings file is missing").arg(path);
    return false;
  }
  if (!f.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("%1: the settings file cannot be read (%2)").arg(path, f.errorString());
    return false;
  }
  const QByteArray bytes = f.readAll();
  QStringDecoder dec(QStringConverter::Utf8);
  const QString text = dec.decode(bytes);
  // NUL is valid UTF-8, so the decoder lets it pass and it needs its own test.
  if (dec.hasError() || bytes.contains('\0')) {
    *error = QStringLiteral("%1: the settings file is damaged (not UTF-8 text)").arg(path);
    return false;
  }
  QString section;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int n = 0; n < lines.size(); ++n) {
    // Trimming also removes the carriage return of files with CRLF line ends.
    const QString line = lines[n].trimmed();
    // A comment mark counts only at the start of a line; in "key=a;b" the semicolon belongs to the
    // value.
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
    const QString where = QStringLiteral("%1: line %2").arg(path).arg(n + 1);
    if (line.startsWith(QLatin1Char('['))) {
      // Three characters is the shortest header with a name, such as [a]. A header of blanks, "[
      // ]", gets through here but leaves the section empty, so the first key under it is refused
      // below.
      if (!line.endsWith(QLatin1Char(']')) || line.size() < 3) {
        *error = where + QStringLiteral(": damaged section header");
        return false;
      }
      section = line.mid(1, line.size() - 2).trimmed();
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    // Zero means an empty key and -1 no equals sign at all. The first equals sign splits the line,
    // so a value may contain more of them.
    if (eq <= 0) {
      *error = where + QStringLiteral(": damaged line (expected key=value)");
      return false;
    }
    const QString key = line.left(eq).trimmed();
    if (section.isEmpty()) {
      *error = QStringLiteral("%1: %2: key outside any section").arg(path, key);
      return false;
    }
    bool ok = false;
    const QString value = unquote(line.mid(eq + 1).trimmed(), &ok);
    const QString full = section + QLatin1Char('/') + key;
    if (!ok) {
      *error = QStringLiteral("%1: %2: damaged quoted value").arg(path, full);
      return false;
    }
    // A repeated key replaces the earlier one, and a section that appears twice is merged.
    out->insert(full.toLower(), value);
  }
  return true;
}

// Reads typed values from the parsed file; the first problem is kept with the file and key.
class Reader {
 public:
  // The map is held by reference and must outlive the reader.
  Reader(const QString& path, const IniMap& map) : path_(path), map_(map) {}
  bool failed() const { return !error_.isEmpty(); }
  const QString& error() const { return error_; }

  QString text(const QString& key, const QString& def = QString()) const {
    // The default stands in only for an absent key; a key written with nothing after the equals
    // sign gives an empty text.
    return map_.value(key.toLower(), def);
  }
  bool has(const QString& key) const { return map_.contains(key.toLower()); }

  void fail(const QString& key, const QString& problem) {
    // Later problems are dropped, so the order of the reads in load() decides which one the user
    // sees.
    if (error_.isEmpty()) error_ = QStringLiteral("%1: %2: %3").arg(path_, key, problem);
  }

  // Returns the empty text after noting the failure; reading goes on, and load() asks failed()
  // once at the end.
  QString required(const QString& key) {
    const QString v = text(key).trimmed();
    if (v.isEmpty()) fail(key, QStringLiteral("missing (a value is required)"));
    return v;
  }

  // Unlike text(), an empty value also gives the default. Both limits are inclusive, and the
  // result is either the default or within them, so a caller whose range and default fit an int
  // can narrow it.
  qint64 integer(const QString& key, qint64 def, qint64 lo, qint64 hi) {
    const QString v = text(key).trimmed();
    if (v.isEmpty()) return def;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < lo || n > hi) {
      fail(key, QStringLiteral("\"%1\" is not a whole number from %2 to %3").arg(v).arg(lo).arg(hi));
      return def;
    }
    return n;
  }

  // Checks the form but returns the text itself, empty when no time is set; setCurrent() parses
  // the client's clock again with the same format.
  QString clock(const QString& key) {
    const QString v = text(key).trimmed();
    if (!v.isEmpty() && !QDateTime::fromString(v, QString::fromLatin1(kClockFormat)).isValid())
      fail(key, QStringLiteral("\"%1\" is not a time of the form yyyy-MM-dd HH:mm:ss").arg(v));
    return v;
  }

  // A host name or address, optionally with ":port"; nothing that could change a URL or a connection text.
  QString host(const QString& key, bool required, const QString& def = QString()) {
    const QString v = required ? this->required(key) : text(key, def).trimmed();
    // With no slash, at sign, semicolon or blank allowed, the value cannot add a path, a login or
    // another connection field. A default goes through the same test as a value from the file.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._\\-]+(:[0-9]{1,5})?$"));
    if (!v.isEmpty() && !re.match(v).hasMatch()) {
      fail(key, QStringLiteral("\"%1\" is not a host name or address").arg(v));
    } else if (const int colon = v.indexOf(QLatin1Char(':')); colon >= 0) {
      // The pattern only limits the port to five digits: "db:70000" matches it and is refused
      // here.
      const int port = v.mid(colon + 1).toInt();
      if (port < 1 || port > 65535)
        fail(key, QStringLiteral("\"%1\" has a port outside 1 to 65535").arg(v));
    }
    return v;
  }

  // A name that goes into the connection text (catalog, login).
  QString name(const QString& key, const QString& def) {
    // An absent key takes the default, but one written empty fails, since trimming leaves nothing.
    const QString v = text(key, def).trimmed();
    if (v.isEmpty()) fail(key, QStringLiteral("missing (a value is required)"));
    else if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('=')) || v.contains(QLatin1Char('"')))
      fail(key, QStringLiteral("\"%1\" must not contain ';', '=' or '\"'").arg(v));
    return v;
  }

 private:
  QString path_;
  const IniMap& map_;
  QString error_;
};

// Relative paths count from the settings file's folder, not the working directory: "servers" in
// /a/b/versalune.ini becomes /a/b/servers. Empty stays empty, which for PrintToPdf means that no
// PDF is asked for.
QString resolveAgainst(const QString& file, const QString& p) {
  if (p.isEmpty() || QDir::isAbsolutePath(p)) return p;
  return QDir::cleanPath(QFileInfo(file).absoluteDir().filePath(p));
}

}  // namespace

// An override wins. The /proc link serves calls made before the application object exists, which
// applicationDirPath() needs.
QString programFolder() {
  if (!programFolderOverride().isEmpty()) return programFolderOverride();
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

void setProgramFolder(const QString& path) { programFolderOverride() = path; }

QString settingsPath() {
  const QString env = qEnvironmentVariable(kEnvPath);
  if (!env.isEmpty()) return env;
  return QDir(programFolder()).filePath(QString::fromLatin1(kFileName));
}

// Writes *out only on success, so a failed load leaves the caller's settings as they were. error
// may be null.
bool load(const QString& path, Settings* out, QString* error) {
  QString err;
  IniMap map;
  if (!parseIni(path, &map, &err)) {
    if (error) *error = err;
    return false;
  }
  Reader r(path, map);
  Settings s;
  s.path = QFileInfo(path).absoluteFilePath();

  const QString provider = r.text(QStringLiteral("Database/Provider"), QStringLiteral("sqlite")).trimmed();
  if (provider.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
    s.provider.kind = vl::data::ProviderKind::Sqlite;
  else if (provider.compare(QLatin1String("odbc"), Qt::CaseInsensitive) == 0)
    s.provider.kind = vl::data::ProviderKind::Odbc;
  else
    r.fail(QStringLiteral("Database/Provider"), QStringLiteral("\"%1\" is neither sqlite nor odbc").arg(provider));
  s.provider.sqliteRoot =
      resolveAgainst(path, r.text(QStringLiteral("Database/SqliteRoot"), kDefaultSqliteRoot).trimmed());
  s.provider.loginTimeoutSeconds = int(r.integer(QStringLiteral("Database/LoginTimeout"), 15, 1, 600));
  s.provider.odbcDriver = r.name(QStringLiteral("Database/OdbcDriver"), s.provider.odbcDriver);
  s.provider.clockFixed = r.clock(QStringLiteral("StandIn/ServerClockFixed"));
  // These limits exceed 32 bits, so the offset is not narrowed to int as the timeout and port are.
  s.provider.clockOffsetSeconds =
      r.integer(QStringLiteral("StandIn/ServerClockOffset"), 0, -3153600000LL, 3153600000LL);

  s.server.DB_Server = r.host(QStringLiteral("Database/DB_Server"), true);
  s.server.DB_MemberNet = r.required(QStringLiteral("Database/DB_MemberNet"));
  // The trailing dot is part of the value: "192.168.0." fits and "192.168.0" does not.
  static const QRegularExpression net(QStringLiteral("^[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.$"));
  if (!s.server.DB_MemberNet.isEmpty() && !net.match(s.server.DB_MemberNet).hasMatch())
    r.fail(QStringLiteral("Database/DB_MemberNet"),
           QStringLiteral("\"%1\" is not three address octets followed by \".\"").arg(s.server.DB_MemberNet));
  s.server.DB_Port = int(r.integer(QStringLiteral("Database/DB_Port"), s.server.DB_Port, 1, 65535));
  s.server.DB_Catalog = r.name(QStringLiteral("Database/DB_Catalog"), s.server.DB_Catalog);
  s.server.DB_User = r.name(QStringLiteral("Database/DB_User"), s.server.DB_User);
  // Not trimmed, so a quoted password keeps its edge blanks.
  s.server.DB_Password = r.text(QStringLiteral("Database/DB_Password"));  // never echoed in a message

  s.clientClockFixed = r.clock(QStringLiteral("StandIn/ClientClockFixed"));
  s.clientClockOffsetSeconds =
      r.integer(QStringLiteral("StandIn/ClientClockOffset"), 0, -3153600000LL, 3153600000LL);

  s.domain = r.text(QStringLiteral("Web/Domain")).trimmed();
  s.web.typing = r.host(QStringLiteral("Web/TypingHost"), false, kDefaultTypingHost);
  s.web.main = r.host(QStringLiteral("Web/MainHost"), false);
  s.web.member = r.host(QStringLiteral("Web/MemberHost"), false);
  s.web.org = r.host(QStringLiteral("Web/OrgHost"), false);
  // Empty hosts are appended too, so entry i always belongs to key number i + 1, as save()
  // expects.
  for (int i = 1; i <= 5; ++i) s.web.pub << r.host(QStringLiteral("Web/PubHost%1").arg(i), false);
  for (int i = 1; i <= 3; ++i) s.web.sister << r.host(QStringLiteral("Web/SisterHost%1").arg(i), false);

  s.updateKey = r.text(QStringLiteral("Update/PublicKey")).trimmed();
  s.browserCommand = r.text(QStringLiteral("Desktop/BrowserCommand"), s.browserCommand).trimmed();
  if (s.browserCommand.isEmpty())
    r.fail(QStringLiteral("Desktop/BrowserCommand"), QStringLiteral("missing (a value is required)"));
  s.printToPdf = resolveAgainst(path, r.text(QStringLiteral("Desktop/PrintToPdf")).trimmed());

  // Nothing read above may be used before this check, as failed reads leave defaults or refused
  // texts in the struct.
  if (r.failed()) {
    if (error) *error = r.error();
    return false;
  }
  *out = s;
  return true;
}

// Rewrites the whole file from the struct: comments and unknown keys in an existing file are lost.
// Values are not checked here, and paths that load() resolved are written in absolute form.
bool save(const QString& path, const Settings& s, QString* error) {
  auto line = [](const char* key, const QString& v) {
    return QString::fromLatin1(key) + QLatin1Char('=') + quoteIfNeeded(v) + QLatin1Char('\n');
  };
  QString t;
  t += QStringLiteral("[Database]\n");
  t += line("Provider", s.provider.kind == vl::data::ProviderKind::Odbc ? QStringLiteral("odbc")
                                                                         : QStringLiteral("sqlite"));
  t += line("SqliteRoot", s.provider.sqliteRoot);
  t += line("LoginTimeout", QString::number(s.provider.loginTimeoutSeconds));
  t += line("OdbcDriver", s.provider.odbcDriver);
  t += line("DB_Server", s.server.DB_Server);
  t += line("DB_MemberNet", s.server.DB_MemberNet);
  t += line("DB_Port", QString::number(s.server.DB_Port));
  t += line("DB_Catalog", s.server.DB_Catalog);
  t += line("DB_User", s.server.DB_User);
  t += line("DB_Password", s.server.DB_Password);
  t += QStringLiteral("\n[StandIn]\n");
  t += line("ServerClockFixed", s.provider.clockFixed);
  t += line("ServerClockOffset", QString::number(s.provider.clockOffsetSeconds));
  t += line("ClientClockFixed", s.clientClockFixed);
  t += line("ClientClockOffset", QString::number(s.clientClockOffsetSeconds));
  t += QStringLiteral("\n[Web]\n");
  t += line("Domain", s.domain);
  t += line("TypingHost", s.web.typing);
  t += line("MainHost", s.web.main);
  t += line("MemberHost", s.web.member);
  t += line("OrgHost", s.web.org);
  // The temporary Latin-1 key lives until the end of the full expression, long enough for line()
  // to copy it. value(i) gives an empty entry when the list is shorter.
  for (int i = 0; i < 5; ++i) t += line(QStringLiteral("PubHost%1").arg(i + 1).toLatin1().constData(), s.web.pub.value(i));
  for (int i = 0; i < 3; ++i)
    t += line(QStringLiteral("SisterHost%1").arg(i + 1).toLatin1().constData(), s.web.sister.value(i));
  t += QStringLiteral("\n[Update]\n");
  t += line("PublicKey", s.updateKey);
  t += QStringLiteral("\n[Desktop]\n");
  t += line("BrowserCommand", s.browserCommand);
  t += line("PrintToPdf", s.printToPdf);
  const QByteArray bytes = t.toUtf8();

  // Written beside the target with mode 0600 from the start (it holds DB_Password), then renamed over it.
  const QByteArray target = QFile::encodeName(path);
  // In the same folder as the target, so the rename stays on one file system and replaces the file
  // in a single step.
  const QByteArray tmp = target + ".tmp";
  auto fail = [&](const char* what) {
    if (error) *error = QStringLiteral("%1: %2").arg(path, QString::fromLatin1(what));
    return false;
  };
  ::unlink(tmp.constData());
  // O_EXCL refuses an existing name, which is why a leftover temporary file is unlinked first.
  const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail("the settings file cannot be created");
  ::fchmod(fd, 0600);
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    // Leaving early keeps done below the full size, so the target is not replaced.
    if (n <= 0) break;
    done += n;
  }
  // Synced before the rename, so the final name does not come to stand for data that never reached
  // the disk.
  const bool written = done == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(tmp.constData(), target.constData()) != 0) {
    ::unlink(tmp.constData());
    return fail("the settings file cannot be written");
  }
  return true;
}

// The reference is to the one shared object, so a caller that keeps it sees the values of a later
// setCurrent().
const Settings& current() { return currentSettings(); }

void setCurrent(const Settings& s) {
  Settings& c = currentSettings();
  c = s;
  // Must come before setProviderConfig(), which is given the resolved root. load() has already
  // made it absolute; this serves settings built in code, and an absolute path passes unchanged.
  if (!c.path.isEmpty()) c.provider.sqliteRoot = resolveAgainst(c.path, c.provider.sqliteRoot);
  vl::data::setProviderConfig(c.provider);
  vl::text::setClientClockFixed(
      c.clientClockFixed.isEmpty() ? QDateTime()
                                   : QDateTime::fromString(c.clientClockFixed, QString::fromLatin1(kClockFormat)));
  vl::text::setClientClockOffset(c.clientClockOffsetSeconds);
}

QString exposedPasswordWarning(const Settings& s) {
  if (s.server.DB_Password.isEmpty() || s.path.isEmpty()) return {};
  struct stat st {};
  // The mask keeps the group and other bits: 0640 leaves 040 and warns, 0600 leaves 0. stat
  // follows a link, so the mode is that of the file holding the password.
  if (::stat(QFile::encodeName(s.path).constData(), &st) != 0 || (st.st_mode & 077) == 0) return {};
  return QStringLiteral("%1: warning: the settings file holds DB_Password and can be read by others "
                        "(mode %2); make it readable by its owner only (chmod 600)")
      .arg(s.path)
      .arg(st.st_mode & 0777, 4, 8, QLatin1Char('0'));
}

// On failure the current settings stay as they were. An exposed password is only reported and does
// not stop the load.
bool loadCurrentOrReport(QString* error) {
  Settings s;
  QString err;
  if (!load(settingsPath(), &s, &err)) {
    std::fprintf(stderr, "%s\n", err.toLocal8Bit().constData());
    if (error) *error = err;
    return false;
  }
  const QString warning = exposedPasswordWarning(s);
  if (!warning.isEmpty()) std::fprintf(stderr, "%s\n", warning.toLocal8Bit().constData());
  setCurrent(s);
  return true;
}

QString mainConnectionText(const ServerSettings& s) {
  // The password goes first and the server fourth, not in the order of the settings file.
  return vl::data::composeConnectionText(s.DB_Password, s.DB_User, s.DB_Catalog, s.DB_Server, s.DB_Port);
}

}  // namespace vl::settings
