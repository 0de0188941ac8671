// Member login and the member file: PreSet_Session, Login_DB, Display_LoginMode, Set_Session,
// Save_Cookie_Txt.
#include <QDir>
#include <cmath>

#include "client/shell/client_state.h"
#include "client/shell/display_settings.h"
#include "client/shell/main_window.h"
#include "client/shell/main_window_model.h"
#include "client/shell/md5.h"
#include "client/shell/member_values.h"
#include "platform/settings/settings.h"
#include "platform/sound/sound.h"
#include "platform/text/text.h"

namespace vl::client {

using namespace vl::forms;

namespace {

// The hourglass from here to the end of the scope, on every way out.
class Hourglass {
 public:
  Hourglass() : previous_(screenMousePointer()) { setScreenMousePointer(vbHourglass); }
  ~Hourglass() { setScreenMousePointer(previous_); }

 private:
  int previous_;
};

const QString kMsgJoinFirst = QStringLiteral(
    "Versalune을 하시기 위하여\r\n정보를 추가하셔야 합니다\r\n추가하신 후 다시 로그인하여 주십시요");
const QString kMsgNoSuchId =
    QStringLiteral("아이디가 존재하지 않습니다.\r\n다시한번 확인하여 로그인하시기 바랍니다.");
const QString kMsgWrongPassword =
    QStringLiteral("비밀번호가 틀립니다.\r\n다시 확인하여 입력하여 주시기 바랍니다.");

// Runs a query into G_Rs; true when it ran and has a row.
bool queryRow(const vl::data::ConnectionPtr& conn, const QString& sql, const QVariantList& params) {
  Module1State& m = M();
  m.G_Sql = sql;
  m.G_Rs.reset();
  if (!conn || !conn->execute(m.G_Sql, params, &m.G_Rs) || !m.G_Rs) return false;
  return !m.G_Rs->eof();
}

QString textOrEmpty(const QVariant& v) { return textOf(v).value_or(QString()); }

}  // namespace

void C_FrmMain::playSound(const char* fileName) {
  vl::sound::play(QDir(vl::settings::programFolder()).filePath(QString::fromLatin1(fileName)));
}

void C_FrmMain::PreSet_Session() {
  Hourglass busy;
  const Module1State& m = M();
  if (m.G_LoggedIn) {
    Txt_ID.setText(m.G_MemberId);
    Txt_PW.setText(m.G_MemberPW);
    if (m.G_SaveID) ID_Save.setValue(1);
    if (m.G_SavePW) PW_Save.setValue(1);
    return;
  }
  MemberFileFields file;
  if (!readMemberFile(&file)) return;
  if (file.saveId) {
    Txt_ID.setText(file.id);
    ID_Save.setValue(1);
  }
  if (file.savePw) {
    Txt_PW.setText(passwordFromField(file.pwField));
    PW_Save.setValue(1);
  }
}

void C_FrmMain::Login_DB() {
  Hourglass busy;
  Module1State& m = M();
  Open_MainDB();
  const QString id = trimBlanks(Txt_ID.Text());

  if (!queryRow(m.G_MainConn, QStringLiteral("SELECT * FROM NUV.UserVLN.dbo.Member WHERE id = ?"), {id})) {
    if (queryRow(m.G_MainConn, QStringLiteral("SELECT * FROM NUV.nuv.dbo.Reading_Member WHERE id = ?"), {id})) {
      // Known to the reading list only: the member adds the typing service's details on the web.
      const QString number = numberText(m.G_Rs->field(0));
      m_Msg = kMsgJoinFirst;
      MSG_Set(m_Msg);
      WB1.Navigate(typingHostUrl(QString::fromLatin1(kMoveInfoPath) + number));
    } else {
      m_Msg = kMsgNoSuchId;
      MSG_Set(m_Msg);
      Txt_ID.setText(QString());
      Txt_PW.setText(QString());
      Txt_ID.SetFocus();
    }
    m.G_Rs.reset();
    Close_MainDB();
    writeTestDump();
    return;
  }

  const vl::data::Recordset& row = *m.G_Rs;
  const QString password = trimBlanks(Txt_PW.Text());
  if (CMD5().MD5(password) != textOrEmpty(row.field(QStringLiteral("pwd")))) {
    Close_MainDB();
    m_Msg = kMsgWrongPassword;
    MSG_Set(m_Msg);
    Txt_PW.setText(QString());
    Txt_PW.SetFocus();
    writeTestDump();
    return;
  }

  // The digest matched: only now do the member's values replace the last member's.
  if (const auto number = numberOf(row.field(QStringLiteral("idx")))) m.G_MemberNum = std::trunc(*number);
  m.G_MemberName = textOrEmpty(row.field(QStringLiteral("name")));
  m.G_MemberDBInfo = textOrEmpty(row.field(QStringLiteral("juminno2")));
  m.G_MemberConnStr = memberConnectionText(m.G_MemberDBInfo, vl::settings::current().server);
  m.G_MemberId = id;
  m.G_MemberPW = password;
  m.G_LoggedIn = true;
  m.G_SaveID = ID_Save.Value() == 1;
  m.G_SavePW = PW_Save.Value() == 1;
  Txt_ID.setText(QString());
  Txt_PW.setText(QString());
  m.G_Rs.reset();
  Close_MainDB();

  Display_LoginMode();

  if (m.G_Sound == 1) playSound("login.wav");

  // The member's first read-through row of this kind, once per member and kind.
  Open_MemberDB();
  const QVariantList key = {m.G_Kind, static_cast<qint64>(m.G_MemberNum)};
  m.G_Sql = QStringLiteral("SELECT * FROM dbo.T_info WHERE Kind = ? AND M_idx = ?");
  m.G_Rs.reset();
  const bool ran = m.G_MemberConn && m.G_MemberConn->execute(m.G_Sql, key, &m.G_Rs) && m.G_Rs;
  // A lookup that fails counts as "none there".
  if (!ran || m.G_Rs->eof()) {
    m.G_Sql = QStringLiteral("INSERT INTO dbo.T_info (M_idx, B_read, Kind, S_Time, E_Time) VALUES (?, ?, ?, ?, ?)");
    if (m.G_MemberConn) {
      m.G_MemberConn->execute(m.G_Sql, {static_cast<qint64>(m.G_MemberNum), 0, m.G_Kind,
                                        vl::text::generalDateTime(vl::text::clientNow()), QStringLiteral("")});
    }
  }
  m.G_Rs.reset();
  Close_MemberDB();
  writeTestDump();
}

// A step that fails ends the switch there; the caller goes on.
void C_FrmMain::Display_LoginMode() {
  Module1State& m = M();
  Picture2.setVisible(true);
  Picture1.setVisible(false);
  Set_Session();
  Image4.setVisible(true);
  Get_NowTime();
  Set_MDB([this](int16_t showDone, int16_t confirmExit) { setSettingsBoxes(showDone, confirmExit); });
  if (!Write_LoginTxt()) return;
  Image11.setVisible(m.G_ReadRound <= 0);
  Label8.setCaption(greetingText(m.G_MemberId));
  m.G_SubText = QStringLiteral("hrv");
  if (m.G_BibleKind == QLatin1String("hrv")) Command1.raiseClick();
  else if (m.G_BibleKind == QLatin1String("hev")) Command6.raiseClick();
  else if (m.G_BibleKind == QLatin1String("heb")) Command7.raiseClick();
  else if (m.G_BibleKind == QLatin1String("niv")) Command2.raiseClick();
  WB1.setVisible(false);
  Pic_Home.setVisible(true);
  Save_Cookie_Txt();
}

void C_FrmMain::Set_Session() {
  Module1State& m = M();
  bool ok = false;
  const QByteArray body = loginPostBody(m.G_MemberId, m.G_MemberPW, &ok);
  // A text the code page cannot carry is not posted (a failed navigation is skipped).
  if (ok) {
    WB1.Navigate(memberSiteUrl(QString::fromLatin1(kLoginCheckPath)), kLoginNavigateFlags, QString(), body,
                 QString::fromLatin1(kLoginPostHeaders));
  }
  m.G_Kind = QStringLiteral("hrv");
}

// The file always reflects the boxes at the last switch; a line that cannot be made is written
// with nothing remembered (never the password in the clear, never the earlier member's line). A
// file that cannot be written keeps its earlier content.
void C_FrmMain::Save_Cookie_Txt() {
  const Module1State& m = M();
  const bool saveId = ID_Save.Value() == 1, savePw = PW_Save.Value() == 1;
  const QString pwField = savePw ? protectPasswordField(m.G_MemberPW) : QString();
  writeMemberFile(memberFileLine(saveId, m.G_MemberId, savePw, pwField));
}

}  // namespace vl::client
