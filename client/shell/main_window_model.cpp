#include "client/shell/main_window_model.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QVariant>

#include <cmath>

#include "platform/protect/protect.h"
#include "platform/text/text.h"

namespace vl::client {

QString memberFilePath() {
  return QDir(vl::settings::programFolder()).filePath(QString::fromLatin1(kMemberFileName));
}

MemberFileFields parseMemberFileLine(const QString& line) {
  const QStringList f = line.split(QLatin1Char(';'));
  MemberFileFields out;
  out.saveId = f.value(0) == QLatin1String("yes");
  out.id = f.value(1);
  out.savePw = f.value(2) == QLatin1String("yes");
  out.pwField = f.value(3);
  return out;
}

QString memberFileLine(bool saveId, const QString& id, bool savePw, const QString& pwField) {
  // A field the line cannot carry as it is would be read back as something else, or not be
  // written and leave another member's line in place: nothing is remembered then.
  const auto fits = [](const QString& field) {
    bool ok = false;
    vl::text::toAnsi(field, &ok);
    return ok && !field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('\r')) &&
           !field.contains(QLatin1Char('\n'));
  };
  if ((saveId && !fits(id)) || (savePw && (pwField.isEmpty() || !fits(pwField)))) {
    saveId = savePw = false;
  }
  QString line = saveId ? QStringLiteral("yes;") + id + QLatin1Char(';') : QStringLiteral("no;;");
  line += savePw ? QStringLiteral("yes;") + pwField + QLatin1Char(';') : QStringLiteral("no;;");
  return line;
}

QString protectPasswordField(const QString& password) {
  bool ok = false;
  const QByteArray sealed = vl::protect::protect(password.toUtf8(), &ok);
  if (!ok) return {};
  return QString::fromLatin1(sealed.toBase64());
}

QString passwordFromField(const QString& field) {
  const auto decoded = QByteArray::fromBase64Encoding(field.toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (field.isEmpty() || !decoded || !vl::protect::looksSealed(*decoded)) return field;
  // Sealed data that does not open (another user's, a lost key, damage) is no password.
  bool ok = false;
  const QByteArray plain = vl::protect::unprotect(*decoded, &ok);
  return ok ? QString::fromUtf8(plain) : QString();
}

bool readMemberFile(MemberFileFields* out) {
  QFile f(memberFilePath());
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray line = f.readLine();
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  bool ok = false;
  const QString text = vl::text::fromAnsi(line, &ok);
  if (!ok) return false;
  *out = parseMemberFileLine(text);
  return true;
}

bool writeMemberFile(const QString& line) {
  bool ok = false;
  QByteArray bytes = vl::text::toAnsi(line, &ok);
  if (!ok) return false;
  bytes += "\r\n";
  QSaveFile f(memberFilePath());
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

QByteArray loginPostBody(const QString& id, const QString& password, bool* ok) {
  return vl::text::toAnsi(QStringLiteral("id=") + id + QStringLiteral("&pwd=") + password, ok);
}

QString webUrl(const QString& host, const QString& pathAndQuery) {
  return QStringLiteral("http://") + host + pathAndQuery;
}

QString typingHostUrl(const QString& pathAndQuery) {
  return webUrl(vl::settings::current().web.typing, pathAndQuery);
}

QString memberSiteUrl(const QString& pathAndQuery) {
  return webUrl(vl::settings::current().web.member, pathAndQuery);
}

QString siteHost(Site site) {
  const vl::settings::WebHosts& w = vl::settings::current().web;
  switch (site) {
    case Site::Typing: return w.typing;
    case Site::Main: return w.main;
    case Site::Member: return w.member;
    case Site::Org: return w.org;
    case Site::Pub1: case Site::Pub2: case Site::Pub3: case Site::Pub4: case Site::Pub5:
      return w.pub.value(static_cast<int>(site) - static_cast<int>(Site::Pub1));
    case Site::Sister1: case Site::Sister2: case Site::Sister3:
      return w.sister.value(static_cast<int>(site) - static_cast<int>(Site::Sister1));
  }
  return {};
}

QString siteUrl(Site site, const QString& pathAndQuery) {
  const QString host = siteHost(site);
  return host.isEmpty() ? QString() : webUrl(host, pathAndQuery);
}

QString queryValue(const QString& value) {
  bool ok = false;
  QByteArray bytes = vl::text::toAnsi(value, &ok);
  if (!ok) bytes = value.toUtf8();
  return QString::fromLatin1(bytes.toPercentEncoding());
}

std::optional<SiteLink> linkBarTarget(int index) {
  // Index 1 (the title picture's page) is never taken from here.
  static const SiteLink kBar[16] = {
      {Site::Main, ""},        {Site::Typing, "/main.asp"}, {Site::Pub1, ""},          {Site::Main, "/educh"},
      {Site::Sister1, ""},     {Site::Pub2, ""},            {Site::Main, "/season"},   {Site::Sister1, "/vod"},
      {Site::Sister2, ""},     {Site::Sister3, ""},         {Site::Main, "/home"},     {Site::Main, "/mission"},
      {Site::Pub4, ""},        {Site::Pub5, ""},            {Site::Pub3, ""},          {Site::Member, "/mem/edit.asp"}};
  if (index < 0 || index > 15 || index == 1) return std::nullopt;
  return kBar[index];
}

QString numberText(const QVariant& v) {
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (ok && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
    return QString::number(static_cast<qint64>(d));
  }
  return v.toString();
}

QString memberConnectionText(const QString& juminno2, const vl::settings::ServerSettings& s) {
  const QStringList f = juminno2.split(QLatin1Char(';'));
  if (f.size() < 2 || f[0].isEmpty() || f[1].isEmpty()) return {};
  return vl::data::composeConnectionText(s.DB_Password, s.DB_User, f[1], s.DB_MemberNet + f[0],
                                         s.DB_Port);
}

}  // namespace vl::client
