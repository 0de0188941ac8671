// One typed facade over the settings file (INI). Its path is $VERSALUNE_SETTINGS when set,
// else "versalune.ini" in the program folder. Every default lives here and nowhere else.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/data/ado.h"

namespace vl::settings {

// The database settings that the client and the updater share.
struct ServerSettings {
  QString DB_Server;     // address of the main database server
  QString DB_MemberNet;  // three leading octets of the member servers' addresses, followed by "."
  int DB_Port = 1383;
  QString DB_Catalog = QStringLiteral("client");
  QString DB_User = QStringLiteral("vostel");
  QString DB_Password;   // never logged or shown
};

struct WebHosts {
  QString typing;        // the publisher's Bible-typing web host ("host" or "host:port")
  QString main;          // the publisher's main site
  QString member;        // the publisher's member site (browser-control login)
  QString org;           // the publisher's organisation site
  QStringList pub;       // publisher hosts 1 to 5
  QStringList sister;    // sister sites 1 to 3
};

struct Settings {
  QString path;                  // the file these came from
  ServerSettings server;
  vl::data::ProviderConfig provider;  // [Database] Provider, SqliteRoot, LoginTimeout; [StandIn] clock
  WebHosts web;
  QString domain;                // the product's web domain shown in captions
  QString updateKey;             // minisign public key (base64) for program files; empty refuses them
  QString browserCommand = QStringLiteral("xdg-open");
  QString printToPdf;            // when set, printing goes into this PDF file instead of the printer
  qint64 clientClockOffsetSeconds = 0;  // tests move the client clock too
  QString clientClockFixed;      // "yyyy-MM-dd HH:mm:ss" or empty
};

// The program folder: the running executable's folder (tests may set another).
QString programFolder();
void setProgramFolder(const QString& path);

// The settings file's path ($VERSALUNE_SETTINGS or <program folder>/versalune.ini).
QString settingsPath();

// Loads and checks a settings file. On a missing or damaged file, or a bad value, returns false
// with a message naming the file and the key.
bool load(const QString& path, Settings* out, QString* error);

// Writes a settings file (0600, since it holds DB_Password).
bool save(const QString& path, const Settings& s, QString* error);

// The process-wide settings (loaded once at start-up; tests may replace them).
const Settings& current();
void setCurrent(const Settings& s);  // also applies the provider config to the data layer

// Loads settingsPath() into current(); on failure prints the message to stderr, gives it in
// *error and returns false (the programs then exit non-zero). A loaded file that holds
// DB_Password and is readable by group or others is warned about on stderr.
bool loadCurrentOrReport(QString* error = nullptr);

// The warning for a settings file that holds DB_Password and can be read by group or others;
// empty when there is nothing to warn about.
QString exposedPasswordWarning(const Settings& s);

// Main database connection text from ServerSettings (Windows form, see ado.h).
QString mainConnectionText(const ServerSettings& s);

}  // namespace vl::settings
