// Creates the embedded default: the SQLite stand-ins of the main database server (with its linked server
// NUV) and of the demo member's progress database server, with their demo content.
//
// Layout under the root folder (one folder per server address, one file per catalog):
//   root/127.0.0.1/client.db                 main catalog: Update_Info, Gongi, Ing_Member, bibledic, HRV, HEV, HEB, NIV
//   root/127.0.0.1/NUV/UserVLN.db            Member
//   root/127.0.0.1/NUV/nuv.db                Reading_Member
//   root/127.0.0.1/NUV/NUV2013.db            Login_Log, Chookie_info, Complete_History_hrv/heb/niv
//   root/127.0.0.2/vlnmember.db              hrv_taza, heb_taza, niv_taza, books, bjul_HRV/HEV/HEB/NIV,
//                                            T_info, B_info, Jang_info
//   root/pub/                                the files the demo Update_Info row names (served under /pub/)
//
// Demo content: the member demoId/demoPassword (number kDemoMemberNumber, name "데모회원", juminno2 "2;vlnmember"),
// one ID only in Reading_Member (kDemoReaderId), a Login_Log row, six notices, one Update_Info row of the
// program's own version, bibledic articles, the four text tables, books (66 rows) and the bjul_ tables
// counted from the text tables (one more for the chapters of vl::typing::kChaptersCountedOneMore). No progress row,
// display-settings row, login mark or time-span row: the programs create those.
//
// Without force only what is missing is created (a table that exists keeps its rows, so a member's progress
// survives); with force every table is dropped and made anew. Everything is written in one transaction over
// all files, after the text source has been read and checked: a failure leaves the tables as they were.
//
// Tests: TextSource::Minimal takes only Genesis 1-3, Ruth 1-4 and Psalm 72 (the English from a copy of the
// KJV built into this library, the Korean from koreanJsonDir when given) and creates a root in milliseconds:
//   vl::server::SetupOptions o; o.textSource = vl::server::TextSource::Minimal;
//   QString log, err; ASSERT_TRUE(vl::server::createServers(dir, o, &log, &err)) << err.toStdString();
// books still holds all 66 chapter counts; bjul_ and the text tables hold the chosen chapters only.
#pragma once

#include <QString>

#include "server/bible_text.h"
#include "server/books.h"

namespace vl::server {

enum class TextSource {
  Kjv,      // the whole KJV through diatheke (Debian sword-text-kjv)
  Minimal,  // Genesis 1-3, Ruth 1-4, Psalm 72, built in (fast, for tests)
};

struct SetupOptions {
  QString demoId = QStringLiteral("demo");
  QString demoPassword = QStringLiteral("demo1234");
  // A folder of JSON books (the shape of krv-1961) for HRV, HEV and HEB; empty: they get the English text.
  QString koreanJsonDir;
  TextSource textSource = TextSource::Kjv;
  QString swordModule = QString::fromLatin1(kKjvModule);
  bool force = false;
};

// Addresses and catalogs of the demo layout (the demo settings name the same).
inline const char* kMainHost = "127.0.0.1";
inline const char* kMemberNet = "127.0.0.";
inline const char* kMemberOctet = "2";
inline const char* kMainCatalog = "client";
inline const char* kMemberCatalog = "vlnmember";
inline const char* kLinkedCatalogs[] = {"UserVLN", "nuv", "NUV2013"};

constexpr int kDemoMemberNumber = 1001;
inline const char* kDemoMemberName = "데모회원";
inline const char* kDemoReaderId = "reader";
constexpr int kDemoReaderNumber = 2001;
inline const char* kDemoMcode = "VLN1001";

QString mainDatabasePath(const QString& root);                            // root/127.0.0.1/client.db
QString linkedDatabasePath(const QString& root, const QString& catalog);  // root/127.0.0.1/NUV/<catalog>.db
QString memberDatabasePath(const QString& root);                          // root/127.0.0.2/vlnmember.db
QString pubFolder(const QString& root);                                   // root/pub

// Creates what is missing under root (everything with options.force). *log gets one line per table
// (created or kept, with the verse counts of the text tables and the books and bjul_ totals).
// False with a clear message in *error on any failure; nothing is then changed.
bool createServers(const QString& root, const SetupOptions& options, QString* log, QString* error);

}  // namespace vl::server
