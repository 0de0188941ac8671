// The main window's pieces that touch no control: the member file, the web login post, the web
// addresses and the member's progress connection text. The window calls these; tests use them too.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/settings/settings.h"

namespace vl::client {

// ---- Member file "usr.vln" (program folder): one ANSI line "yes|no;ID;yes|no;password;" + CR LF.
inline constexpr const char* kMemberFileName = "usr.vln";
QString memberFilePath();

// What a member file line says; fields that are missing read as empty.
struct MemberFileFields {
  bool saveId = false;  // field 0 is exactly "yes"
  QString id;           // field 1
  bool savePw = false;  // field 2 is exactly "yes"
  QString pwField;      // field 3 as stored (protected Base64, or plain text from an earlier version)
};
MemberFileFields parseMemberFileLine(const QString& line);
// The line without its CR LF; pwField is what goes into field 3 (already protected). A field that
// the line cannot carry (outside code page 949; holding ";" or a line end; an empty password
// field) gives the line with nothing remembered, "no;;no;;".
QString memberFileLine(bool saveId, const QString& id, bool savePw, const QString& pwField);

// Field 3: the password protected for this user, as Base64. Empty when it cannot be protected.
QString protectPasswordField(const QString& password);
// Field 3 back to the password. Text that is not in the protected form is an earlier version's
// plain password and is taken as it is; a protected field that cannot be unprotected gives none.
QString passwordFromField(const QString& field);

// Reads the first line of the member file; false when it is missing or unreadable.
bool readMemberFile(MemberFileFields* out);
// Writes the line (ANSI, CR LF) in place of the file, whole or not at all (0600: it holds the
// protected password). False when the text cannot be written in the code page or the file fails.
bool writeMemberFile(const QString& line);

// ---- Web login of the browser control on the member site.
inline constexpr const char* kLoginCheckPath = "/mem/login_check.asp";
inline constexpr const char* kLoginPostHeaders = "Content-Type: application/x-www-form-urlencoded\r\n";
// No history entry (2), no cache read (4), no cache write (8).
inline constexpr int kLoginNavigateFlags = 14;
// "id=" + ID + "&pwd=" + password in code page 949, values not encoded. ok = false when a
// character has no code-page form (the post is then not sent).
QByteArray loginPostBody(const QString& id, const QString& password, bool* ok);

// ---- Web addresses: "http://" + host + path and query, values inserted as they are.
QString webUrl(const QString& host, const QString& pathAndQuery);
QString typingHostUrl(const QString& pathAndQuery);  // the publisher's Bible-typing web host
QString memberSiteUrl(const QString& pathAndQuery);  // the publisher's member site
inline constexpr const char* kStartPagePath = "/default_vln.asp?C_V=1";
inline constexpr const char* kMainPagePath = "/main.asp";
inline constexpr const char* kMoveInfoPath = "/Tz_move_info.asp?k=c&n=";

// A number read from the server as plain decimal digits (no decimals for a whole number).
QString numberText(const QVariant& v);

// ---- The sites the window's links open, each host a setting.
enum class Site { Typing, Main, Member, Org, Pub1, Pub2, Pub3, Pub4, Pub5, Sister1, Sister2, Sister3 };
QString siteHost(Site site);
// "http://" + host + path and query (an empty path opens the site's root); empty when the
// site's host is not set, so that nothing is opened.
QString siteUrl(Site site, const QString& pathAndQuery);

// A text value in a link's query: its code-page 949 bytes (UTF-8 for a text outside the code
// page) percent-encoded, so that a blank, "&", "#" or a quote stays inside its value. The pages
// decode the escapes into the code page they speak.
QString queryValue(const QString& value);

struct SiteLink {
  Site site;
  const char* path;  // "" for the root
};
// The link bar's targets by index (0 to 15; 15 is the member-information page); none for
// index 1, which runs the title picture's Click, and for any other index.
std::optional<SiteLink> linkBarTarget(int index);

// ---- The member's progress connection: juminno2 "octet;catalog" with the server settings;
// empty when juminno2 lacks either field.
QString memberConnectionText(const QString& juminno2, const vl::settings::ServerSettings& s);

}  // namespace vl::client
