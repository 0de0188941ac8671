#include "client/shell/client_state.h"

#include <QDir>
#include <QFile>

#include <cmath>

#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"

namespace vl::client {
namespace {

const QString kTxtFolder = QStringLiteral("Txt");
const QString kCrLf = QStringLiteral("\r\n");

Module1State& state() {
  static Module1State s;
  return s;
}

QString txtFolder() { return QDir(vl::settings::programFolder()).filePath(kTxtFolder); }

QString dayFileName() {
  return fileNamePart(M().G_MemberId) + vl::text::shortDate(vl::text::clientNow().date()) + QStringLiteral(".txt");
}

// The file of that name in the folder without regard to case; empty when there is none.
QString findCaseless(const QString& dir, const QString& name) {
  const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& f : files)
    if (f.compare(name, Qt::CaseInsensitive) == 0) return QDir(dir).filePath(f);
  return {};
}

// Code page 949 as the file format wants; a character outside it becomes "?", as the system's
// conversion does, so that the record is kept.
QByteArray ansiLine(const QString& s) {
  bool ok = false;
  QByteArray out = vl::text::toAnsi(s, &ok);
  if (ok) return out;
  out.clear();
  for (int i = 0; i < s.size(); ++i) {
    const int len = (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    const QByteArray b = vl::text::toAnsi(s.mid(i, len), &ok);
    out += ok ? b : QByteArray("?");
    i += len - 1;
  }
  return out;
}

// Every written line gets a line end of its own after the text's CR LF: an empty line follows.
// The record goes in with one write on an unbuffered file; when it stops part way (a full disk)
// the file is cut back to its old length, so no half record is left for the next one to join.
bool writeRecord(QFile& f, const QString& line) {
  const QByteArray bytes = ansiLine(line + kCrLf + kCrLf);
  const qint64 before = f.size();
  if (f.write(bytes) == bytes.size()) return true;
  f.resize(before);
  return false;
}

}  // namespace

Module1State& M() { return state(); }

void resetModule1() { state() = Module1State(); }

QString memberNumText() {
  const double n = M().G_MemberNum;
  return QString::number(std::isfinite(n) ? static_cast<qlonglong>(n) : 0);
}

// The procedures open and close around every step; on the embedded default the sessions stay open
// in between (the ODBC provider keeps its own).
void Open_MainDB() {
  vl::data::keepSqliteSessions(true);
  M().G_MainConn = std::make_shared<vl::data::Connection>();
  M().G_MainConn->open(vl::settings::mainConnectionText(vl::settings::current().server));
}

void Close_MainDB() {
  if (M().G_MainConn) M().G_MainConn->close();
}

void Open_MemberDB() {
  vl::data::keepSqliteSessions(true);
  M().G_MemberConn = std::make_shared<vl::data::Connection>();
  if (!M().G_MemberConnStr.isEmpty()) M().G_MemberConn->open(M().G_MemberConnStr);
}

void Close_MemberDB() {
  if (M().G_MemberConn) M().G_MemberConn->close();
}

void Get_NowTime() {
  Module1State& m = M();
  m.G_Rs = std::make_shared<vl::data::Recordset>();
  m.G_Cmd = std::make_shared<vl::data::Command>();
  Open_MainDB();
  m.G_Cmd->activeConnection = m.G_MainConn;
  m.G_Cmd->commandText = QStringLiteral("Now_Time");
  m.G_Cmd->commandTimeout = 15;
  const vl::data::Status st = m.G_Cmd->execute(&m.G_Rs);
  QString now;
  if (st.ok && m.G_Rs && !m.G_Rs->eof() && m.G_Rs->fieldCount() > 0 && !m.G_Rs->isNull(0)) {
    const QVariant v = m.G_Rs->field(0);
    now = v.typeId() == QMetaType::QDateTime ? vl::text::generalDateTime(v.toDateTime()) : v.toString();
  }
  if (now.isEmpty()) {
    // Without the server's time no day or week rule can hold: the program ends here.
    vl::forms::MsgBox(QStringLiteral("서버 시간을 불러오지 못하였습니다"), QString::fromUtf8(vl::forms::kClientCaption));
    vl::forms::EndProgram(1);
  }
  m.G_ServerTime = now;
  m.G_Rs.reset();
  m.G_Cmd.reset();
  Close_MainDB();
}

QString typingLogPath() {
  const QString name = dayFileName();
  const QString found = findCaseless(txtFolder(), name);
  return found.isEmpty() ? QDir(txtFolder()).filePath(name) : found;
}

bool Write_LoginTxt() {
  const QString dir = txtFolder();
  if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir)) return false;
  if (!findCaseless(dir, dayFileName()).isEmpty()) return true;  // the day's file stays as it is
  QFile f(QDir(dir).filePath(dayFileName()));
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return false;
  const QString line = vl::text::generalDateTime(vl::text::clientNow()) + QLatin1Char(' ') + M().G_MemberId +
                       QStringLiteral("  첫 로그인 하다");
  if (writeRecord(f, line)) return true;
  // An empty file would stand for the day's file: the next switch is to write the first line.
  f.remove();
  return false;
}

bool Append_TxtRecord(const QString& title, const QString& typed) {
  QFile f(typingLogPath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
  return writeRecord(f, QLatin1Char('[') + title + QStringLiteral("] ") + typed);
}

QString fileNamePart(const QString& value) {
  QString out = value;
  out.replace(QLatin1Char('/'), QStringLiteral("%2F"));
  out.replace(QChar(0), QStringLiteral("%00"));
  return out;
}

}  // namespace vl::client
