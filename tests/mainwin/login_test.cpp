// Member login, the switch to the logged-in mode and the member file, on the stand-in servers.
#include <QDir>
#include <QFile>

#include "client/shell/main_window_model.h"
#include "client/shell/md5.h"
#include "mainwin_fixture.h"
#include "platform/protect/protect.h"
#include "platform/text/text.h"

using namespace vl::client;
using namespace vl::forms;
using mwtest::MainWinTest;
using mwtest::u;

namespace {

const QString kNoSuchId = u("아이디가 존재하지 않습니다.\r\n다시한번 확인하여 로그인하시기 바랍니다.");
const QString kWrongPw = u("비밀번호가 틀립니다.\r\n다시 확인하여 입력하여 주시기 바랍니다.");
const QString kJoinFirst =
    u("Versalune을 하시기 위하여\r\n정보를 추가하셔야 합니다\r\n추가하신 후 다시 로그인하여 주십시요");

// Failed attempts: the message, what stays in the boxes, and nobody logged in.
struct FailCase {
  const char* name;
  const char* id;
  const char* pw;
  const char* setup;  // a statement on the main server first (may be empty)
  QString message;
  bool idKept, pwKept;
};

class FailedLogin : public MainWinTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedLogin, ShowsItsMessageAndChangesNoMemberValue) {
  const FailCase& c = GetParam();
  if (*c.setup) onMain(u(c.setup));
  C_FrmMain& f = open();
  typeLogin(u(c.id), u(c.pw));
  EXPECT_FALSE(M().G_LoggedIn);
  EXPECT_TRUE(f.Pic_MSG.Visible());
  EXPECT_EQ(f.LMSG.Caption(), c.message);
  EXPECT_EQ(f.Txt_ID.Text(), c.idKept ? u(c.id) : QString());
  EXPECT_EQ(f.Txt_PW.Text(), c.pwKept ? u(c.pw) : QString());
  EXPECT_EQ(M().G_MemberNum, 0);
  EXPECT_TRUE(M().G_MemberId.isEmpty());
  EXPECT_TRUE(M().G_MemberConnStr.isEmpty());
  EXPECT_TRUE(f.Picture1.Visible());
  EXPECT_FALSE(f.Picture2.Visible());
  EXPECT_FALSE(M().G_MainConn && M().G_MainConn->isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLogin,
    ::testing::Values(
        FailCase{"InNeitherTable", "nobody", "x", "", kNoSuchId, false, false},
        FailCase{"QuoteAndPercentLookedUpLiterally", "de'mo%", "demo1234", "", kNoSuchId, false, false},
        FailCase{"WrongPassword", "demo", "wrong", "", kWrongPw, true, false},
        FailCase{"UpperCaseStoredDigest", "demo", "demo1234",
                 "UPDATE NUV.UserVLN.dbo.Member SET pwd = upper(pwd) WHERE id = 'demo'", kWrongPw, true, false},
        FailCase{"OnlyInReadingMember", "reader", "x", "", kJoinFirst, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWinTest, AnIdOnlyTheReadingListKnowsOpensTheJoinPageWithItsNumber) {
  open();
  typeLogin(u("reader"), u("x"));
  EXPECT_EQ(w().WB1.navigations().back().url, u("http://127.0.0.1:8737/Tz_move_info.asp?k=c&n=2001"));
}

TEST_F(MainWinTest, MainServerUnreachableEndsAsAnUnknownId) {
  const QString host = QDir(root_).filePath(u("127.0.0.1"));
  ASSERT_TRUE(QDir().rename(host, host + u(".away")));
  QFile blocker(host);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  C_FrmMain& f = open();
  typeLogin(u("demo"), u("demo1234"));
  EXPECT_FALSE(M().G_LoggedIn);
  EXPECT_EQ(f.LMSG.Caption(), kNoSuchId);
  EXPECT_TRUE(f.Txt_ID.Text().isEmpty());
  QFile::remove(host);
  QDir().rename(host + u(".away"), host);
}

TEST_F(MainWinTest, BlanksAroundIdAndPasswordAreRemovedAndTheMemberIsTakenOver) {
  settingsRow();
  C_FrmMain& f = open();
  f.ID_Save.setValue(1);
  f.PW_Save.setValue(2);  // grey counts as not ticked
  typeLogin(u("  demo "), u(" demo1234  "));
  const Module1State& m = M();
  ASSERT_TRUE(m.G_LoggedIn);
  EXPECT_EQ(m.G_MemberId, u("demo"));
  EXPECT_EQ(m.G_MemberPW, u("demo1234"));
  EXPECT_EQ(m.G_MemberNum, 1001);
  EXPECT_EQ(m.G_MemberName, u("데모회원"));
  EXPECT_EQ(m.G_MemberDBInfo, u("2;vlnmember"));
  EXPECT_EQ(m.G_MemberConnStr,
            u("Provider=SQLOLEDB.1;Password=secret;UID=vostel;Initial Catalog=vlnmember;Data Source=127.0.0.2,1383"));
  EXPECT_TRUE(m.G_SaveID);
  EXPECT_FALSE(m.G_SavePW);
  EXPECT_TRUE(f.Txt_ID.Text().isEmpty());
  EXPECT_TRUE(f.Txt_PW.Text().isEmpty());
  EXPECT_EQ(m.G_SubText, u("hrv"));
  EXPECT_EQ(m.G_BibleVersion, u("HRV"));
  EXPECT_EQ(m.G_MCode, u("VLN1001"));
  EXPECT_FALSE(m.G_ServerTime.isEmpty());

  // The logged-in mode.
  EXPECT_FALSE(f.Picture1.Visible());
  EXPECT_TRUE(f.Picture2.Visible());
  EXPECT_TRUE(f.Image4.Visible());
  EXPECT_TRUE(f.Image11.Visible());  // the first login of the process, whatever the read-through
  EXPECT_EQ(f.Label8.Caption(), u("demo님~!"));
  EXPECT_FALSE(f.WB1.Visible());
  EXPECT_TRUE(f.Pic_Home.Visible());
  EXPECT_EQ(f.Label9.Caption(), u("총 통독절수  0절\r\n\r\n금주 0절  오늘 0절"));
  EXPECT_EQ(sounds_, QStringList{u("login.wav")});
  const QString day = vl::text::shortDate(vl::text::clientNow().date());
  EXPECT_TRUE(QFile::exists(QDir(program_).filePath(u("Txt/demo") + day + u(".txt"))));
  EXPECT_EQ(onMain(u("SELECT OK FROM Ing_Member WHERE Uidx = 1001"))[0][0].toInt(), 1);
}

TEST_F(MainWinTest, TheWebLoginPostsIdAndPasswordInCodePage949) {
  const QString pw = u("비밀번호똠1");
  onMain(u("UPDATE NUV.UserVLN.dbo.Member SET pwd = ? WHERE id = 'demo'"), {CMD5().MD5(pw)});
  open();
  typeLogin(u("demo"), pw);
  ASSERT_TRUE(M().G_LoggedIn);
  const auto& navs = w().WB1.navigations();
  ASSERT_EQ(navs.size(), 2u);  // the start page, then the post
  const auto& post = navs[1];
  EXPECT_EQ(post.url, u("http://member.test:8080/mem/login_check.asp"));
  bool ok = false;
  EXPECT_EQ(post.postData, QByteArray("id=demo&pwd=") + vl::text::toAnsi(pw, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(post.headers, u("Content-Type: application/x-www-form-urlencoded\r\n"));
  EXPECT_EQ(post.flags, 14);
  EXPECT_TRUE(post.target.isEmpty());
}

TEST_F(MainWinTest, AMemberFileWithoutItsTwoFieldsGivesNoProgressConnection) {
  onMain(u("UPDATE NUV.UserVLN.dbo.Member SET juminno2 = '2' WHERE id = 'demo'"));
  open();
  typeLogin(u("demo"), u("demo1234"));
  EXPECT_TRUE(M().G_LoggedIn);
  EXPECT_TRUE(M().G_MemberConnStr.isEmpty());
  EXPECT_EQ(w().List1.ListCount(), 0);
}

TEST_F(MainWinTest, AFailedAttemptAfterALogoutKeepsTheMemberWhoLeft) {
  open();
  loginDemo();
  const QString conn = M().G_MemberConnStr;
  logout();
  ASSERT_FALSE(M().G_LoggedIn);
  typeLogin(u("demo"), u("nope"));
  EXPECT_EQ(w().LMSG.Caption(), kWrongPw);
  EXPECT_EQ(M().G_MemberNum, 1001);
  EXPECT_EQ(M().G_MemberId, u("demo"));
  EXPECT_EQ(M().G_MemberPW, u("demo1234"));
  EXPECT_EQ(M().G_MemberConnStr, conn);
  EXPECT_FALSE(M().G_LoggedIn);
}

// The Bible chosen in the settings opens at login; the first T_info row is of its kind.
struct KindCase {
  const char* name;
  const char* bibleKind;
  const char* version;
  const char* kind;
  const char* existingKinds;  // T_info rows the member already has
  int rowsOfKindAfter;
};

class LoginKind : public MainWinTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(LoginKind, OpensTheChosenBibleAndWritesTheFirstReadThroughRowOnce) {
  const KindCase& c = GetParam();
  settingsRow(c.bibleKind);
  for (const QString& k : u(c.existingKinds).split(u(","), Qt::SkipEmptyParts)) {
    onMember(u("INSERT INTO T_info (M_idx, B_read, Kind, S_Time, E_Time) VALUES (1001, 3, ?, 'x', '')"), {k});
  }
  open();
  loginDemo();
  EXPECT_EQ(M().G_BibleVersion, u(c.version));
  EXPECT_EQ(M().G_Kind, u(c.kind));
  auto rows = onMember(u("SELECT B_read, E_Time FROM T_info WHERE M_idx = 1001 AND Kind = ?"), {u(c.kind)});
  EXPECT_EQ(static_cast<int>(rows.size()), c.rowsOfKindAfter);
  // Every other kind's rows stay as they were.
  const QStringList existing = u(c.existingKinds).split(u(","), Qt::SkipEmptyParts);
  EXPECT_EQ(static_cast<int>(onMember(u("SELECT * FROM T_info WHERE M_idx = 1001")).size()),
            existing.size() + (existing.contains(u(c.kind)) ? 0 : 1));
  // A second login adds nothing.
  logout();
  loginDemo();
  EXPECT_EQ(static_cast<int>(onMember(u("SELECT * FROM T_info WHERE M_idx = 1001 AND Kind = ?"), {u(c.kind)}).size()),
            c.rowsOfKindAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LoginKind,
    ::testing::Values(KindCase{"Hrv", "hrv", "HRV", "hrv", "", 1},
                      KindCase{"HevKeepsKindHrv", "hev", "HEV", "hrv", "", 1},
                      KindCase{"HebBesideHrvRows", "heb", "HEB", "heb", "hrv", 1},
                      KindCase{"ExistingRowOfAnyReadThrough", "niv", "NIV", "niv", "niv", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWinTest, NewRowOfTheTInfoTableHasReadThroughZeroAndAnOpenSpan) {
  open();
  loginDemo();
  auto rows = onMember(u("SELECT M_idx, B_read, Kind, S_Time, E_Time FROM T_info"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].toInt(), 1001);
  EXPECT_EQ(rows[0][1].toInt(), 0);
  EXPECT_EQ(rows[0][2].toString(), u("hrv"));
  EXPECT_TRUE(vl::text::parseGeneralDateTime(rows[0][3].toString()).isValid()) << rows[0][3].toString().toStdString();
  EXPECT_FALSE(rows[0][4].isNull()) << "the empty text, not NULL";
  EXPECT_EQ(rows[0][4].toString(), QString());
}

TEST_F(MainWinTest, ATxtFileInTheWayEndsTheSwitchAtItsStepYetTheLoginGoesOn) {
  QFile blocker(QDir(program_).filePath(u("Txt")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  writeMemberFile("no;;no;;\r\n");
  C_FrmMain& f = open();
  loginDemo(true, false);
  // Steps 1 to 6 ran.
  EXPECT_TRUE(f.Picture2.Visible());
  EXPECT_FALSE(f.Picture1.Visible());
  EXPECT_EQ(f.WB1.navigations().back().url, u("http://member.test:8080/mem/login_check.asp"));
  EXPECT_EQ(M().G_MCode, u("VLN1001"));
  // Steps 7 to 12 did not: no greeting, no Bible, the browser control stays, the file is old.
  EXPECT_TRUE(f.Label8.Caption().isEmpty());
  EXPECT_TRUE(M().G_BibleVersion.isEmpty());
  EXPECT_TRUE(f.WB1.Visible());
  EXPECT_FALSE(f.Pic_Home.Visible());
  EXPECT_EQ(memberFile(), u("no;;no;;\r\n"));
  // Login_DB went on: the sound and the first read-through row.
  EXPECT_EQ(sounds_, QStringList{u("login.wav")});
  EXPECT_EQ(onMember(u("SELECT * FROM T_info WHERE M_idx = 1001 AND Kind = 'hrv'")).size(), 1u);
}

TEST_F(MainWinTest, AFirstLoginWithoutSettingsForgetsTheSaveBoxesButTheFileFollowsTheBoxes) {
  C_FrmMain& f = open();
  loginDemo(true, false);
  EXPECT_FALSE(M().G_SaveID);
  EXPECT_FALSE(M().G_SavePW);
  EXPECT_EQ(f.CCB.Value(), 1);
  EXPECT_EQ(f.Check_End.Value(), 1);
  EXPECT_EQ(memberFile(), u("yes;demo;no;;\r\n"));
}

TEST_F(MainWinTest, NoSoundWhenTheMemberSwitchedItOff) {
  settingsRow("hrv", "1;1;0");
  open();
  loginDemo();
  EXPECT_TRUE(sounds_.isEmpty());
}

// ---------------------------------------------------------------- the member file

TEST_F(MainWinTest, MemberFileFollowsTheBoxesAndComesBackAtTheNextStart) {
  struct Case {
    bool saveId, savePw;
    const char* prefix;  // the start of the line
  };
  settingsRow();
  for (const Case c : {Case{true, false, "yes;demo;no;;"}, Case{true, true, "yes;demo;yes;"},
                       Case{false, true, "no;;yes;"}, Case{false, false, "no;;no;;"}}) {
    resetModule1();
    M().G_BookNamesKo = u(kBookNamesKo);
    open();
    loginDemo(c.saveId, c.savePw);
    const QString line = memberFile();
    EXPECT_TRUE(line.startsWith(u(c.prefix))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(u(";\r\n")));
    EXPECT_EQ(line.count(u(";")), 4);  // five fields
    EXPECT_FALSE(line.contains(u("demo1234"))) << "the password is never stored in the clear";
    if (c.savePw) {
      const QString field3 = line.split(u(";"))[3];
      EXPECT_EQ(passwordFromField(field3), u("demo1234"));
    } else {
      EXPECT_EQ(line.split(u(";"))[3], QString());
    }

    // The next start of the program.
    resetModule1();
    C_FrmMain& f = open();
    EXPECT_EQ(f.Txt_ID.Text(), c.saveId ? u("demo") : QString());
    EXPECT_EQ(f.ID_Save.Value(), c.saveId ? 1 : 0);
    EXPECT_EQ(f.Txt_PW.Text(), c.savePw ? u("demo1234") : QString());
    EXPECT_EQ(f.PW_Save.Value(), c.savePw ? 1 : 0);
  }
}

TEST_F(MainWinTest, APlainPasswordOfAnEarlierVersionIsReadAndReplacedByTheProtectedForm) {
  writeMemberFile("yes;demo;yes;demo1234;\r\n");
  C_FrmMain& f = open();
  EXPECT_EQ(f.Txt_ID.Text(), u("demo"));
  EXPECT_EQ(f.Txt_PW.Text(), u("demo1234"));
  EXPECT_EQ(f.PW_Save.Value(), 1);
  f.Label1.raiseClick();
  ASSERT_TRUE(M().G_LoggedIn);
  const QString line = memberFile();
  EXPECT_FALSE(line.contains(u("demo1234")));
  EXPECT_EQ(passwordFromField(line.split(u(";"))[3]), u("demo1234"));
}

TEST_F(MainWinTest, APasswordProtectedByAnotherUserFillsNoPassword) {
  useUserFolder(u("other-user"));
  const QString foreign = protectPasswordField(u("demo1234"));
  ASSERT_FALSE(foreign.isEmpty());
  useUserFolder(u("config"));
  writeMemberFile(("yes;demo;yes;" + foreign + ";\r\n").toLatin1());
  C_FrmMain& f = open();
  EXPECT_EQ(f.Txt_ID.Text(), u("demo"));
  EXPECT_EQ(f.Txt_PW.Text(), QString()) << "the member types the password again";
  f.Label1.raiseClick();
  EXPECT_FALSE(M().G_LoggedIn);
}

TEST_F(MainWinTest, ADamagedKeyFileIsReplacedSoThePasswordIsRememberedAgain) {
  ASSERT_FALSE(protectPasswordField(u("first")).isEmpty());  // makes this user's key
  QFile key(vl::protect::keyPath());
  ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Append));
  key.write("x");  // 33 bytes: refused
  key.close();
  resetModule1();
  M().G_BookNamesKo = u(kBookNamesKo);
  open();
  loginDemo(true, true);
  const QString line = memberFile();
  EXPECT_TRUE(line.startsWith(u("yes;demo;yes;"))) << line.toStdString();
  EXPECT_EQ(passwordFromField(line.split(u(";"))[3]), u("demo1234"));

  resetModule1();
  C_FrmMain& f = open();
  EXPECT_EQ(f.Txt_PW.Text(), u("demo1234"));
  EXPECT_EQ(f.PW_Save.Value(), 1);
}

TEST_F(MainWinTest, MemberFileFieldsThatAreNotExactlyYesFillNothing) {
  struct Case {
    const char* line;
    const char* id;
    const char* pw;
  };
  for (const Case c : {Case{"YES;demo;Yes;demo1234;\r\n", "", ""}, Case{"yes;demo\r\n", "demo", ""},
                       Case{"no;demo;yes;pw;\r\n", "", "pw"}, Case{"", "", ""}}) {
    writeMemberFile(c.line);
    C_FrmMain& f = open();
    EXPECT_EQ(f.Txt_ID.Text(), u(c.id)) << c.line;
    EXPECT_EQ(f.Txt_PW.Text(), u(c.pw)) << c.line;
  }
}

TEST_F(MainWinTest, UnwritableMemberFileKeepsItsEarlierContent) {
  // A folder where the file should be: it cannot be replaced, and the login still completes.
  QDir().mkpath(QDir(program_).filePath(u("usr.vln")));
  C_FrmMain& f = open();
  loginDemo(true, true);
  EXPECT_TRUE(QFileInfo(QDir(program_).filePath(u("usr.vln"))).isDir());
  EXPECT_TRUE(f.Pic_Home.Visible());
}

}  // namespace

TEST_F(MainWinTest, AnIdTheLineCannotCarryLeavesNothingRememberedNotTheLastMembersLine) {
  settingsRow();
  // "emo😀" has no code page 949 form; "ab;cd" would split into other fields.
  for (const char* id : {"emo😀", "ab;cd"}) {
    resetModule1();
    M().G_BookNamesKo = u(kBookNamesKo);
    // The member who logged in before on this PC left both remembered.
    writeMemberFile(("yes;other;yes;" + protectPasswordField(u("other-pw")) + ";\r\n").toLatin1());
    onMain(u("UPDATE NUV.UserVLN.dbo.Member SET id = ? WHERE idx = 1001"), {u(id)});
    open();
    w().ID_Save.setValue(1);
    w().PW_Save.setValue(1);
    typeLogin(u(id), u(mwtest::kDemoPassword));
    ASSERT_TRUE(M().G_LoggedIn) << id;
    EXPECT_EQ(memberFile(), u("no;;no;;\r\n")) << id;

    // The next start fills in nobody.
    resetModule1();
    C_FrmMain& f = open();
    EXPECT_EQ(f.Txt_ID.Text(), QString()) << id;
    EXPECT_EQ(f.Txt_PW.Text(), QString()) << id;
    EXPECT_EQ(f.ID_Save.Value(), 0) << id;
    EXPECT_EQ(f.PW_Save.Value(), 0) << id;
  }
}
