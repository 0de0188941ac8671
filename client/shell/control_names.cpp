// The names a screen reader reads for the controls that show only a picture, or nothing over a
// painted one, yet take clicks: the words the pictures show.
#include <QHash>
#include <QString>

#include "client/shell/desktop_setup.h"
#include "platform/forms/accessible.h"
#include "platform/forms/control.h"

namespace vl::client {

namespace {

// "window/control" or "window/control(index)" -> name.
const QHash<QString, QString>& names() {
  // Built once, on the first call, and only read afterwards.
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> t;
    // The window is part of the key because control names repeat: "C_FrmMain/Command1" is a Bible
    // version, "C_FrmDic/Command1" the search button. Adding the same key twice would keep the
    // later name without notice.
    auto add = [&t](const char* window, const QString& control, const char* name) {
      t.insert(QString::fromLatin1(window) + '/' + control, QString::fromUtf8(name));
    };
    add("C_FrmLogin", "Command2", "시작하기");
    add("C_FrmLogin", "CMSG", "확인");

    // The position in this array is the control's index: LinkSite(0) reads "메인홈" and LinkSite(14)
    // "고객센터". Reordering the names moves them to other links, and a change of their number must
    // also change the loop bound below.
    static const char* const kLinks[15] = {"메인홈", "성경필사", "도서몰", "교회교육", "말씀방송",
                                           "성경공부", "절기자료", "설교영상", "찬양나눔", "큐티나눔",
                                           "가정예배", "세계선교", "강의실", "기독교육", "고객센터"};
    for (int i = 0; i < 15; ++i) add("C_FrmMain", QStringLiteral("LinkSite(%1)").arg(i), kLinks[i]);
    add("C_FrmMain", "Top_Title", "Versalune 성경필사 처음 화면");
    add("C_FrmMain", "Command1", "한글개역");
    add("C_FrmMain", "Command6", "개역개정");
    add("C_FrmMain", "Command7", "쉬운성경");
    add("C_FrmMain", "Command2", "NIV");
    add("C_FrmMain", "Command3", "말씀묵상");
    add("C_FrmMain", "Command4", "어린이QT");
    add("C_FrmMain", "Command5", "온라인통독");
    add("C_FrmMain", "Image11", "성경퀴즈");
    add("C_FrmMain", "Image12", "필사 인증서");
    add("C_FrmMain", "Image1", "오류신고 게시판");
    add("C_FrmMain", "Image7", "통독 현황");
    add("C_FrmMain", "Image8", "명예의 전당");
    add("C_FrmMain", "Image6", "원격지원");
    add("C_FrmMain", "Label1", "로그인");
    add("C_FrmMain", "Label2", "회원가입");
    add("C_FrmMain", "Label3", "아이디/암호 찾기");
    add("C_FrmMain", "Label6", "회원정보");
    add("C_FrmMain", "Label7", "로그아웃");
    add("C_FrmMain", "Image9", "후원하기");
    // An element of a control array is keyed with its index in parentheses and no blank, the same
    // form the loop above builds for LinkSite.
    add("C_FrmMain", "Banner1(0)", "성경퀴즈");
    add("C_FrmMain", "Banner1(1)", "성경암송");
    add("C_FrmMain", "Banner1(2)", "성경 낱말퍼즐");
    add("C_FrmMain", "Banner2(0)", "주일설교");
    add("C_FrmMain", "Banner2(1)", "영어성경 이벤트");
    add("C_FrmMain", "Banner2(2)", "성경강좌");
    add("C_FrmMain", "Banner2(3)", "기독도서");
    add("C_FrmMain", "CMSG", "확인");
    add("C_FrmMain", "CYESNO(0)", "예");
    add("C_FrmMain", "CYESNO(1)", "아니오");
    add("C_FrmMain", "Pic_Support", "후원 안내 닫기");
    add("C_FrmMain", "Label_Sup(0)", "정기후원 신청");
    add("C_FrmMain", "Label_Sup(1)", "휴대폰 / 전화 결제");
    add("C_FrmMain", "Label_Sup(2)", "계좌후원 안내");
    add("C_FrmMain", "Img_Sup(0)", "정기후원 신청하기");
    add("C_FrmMain", "Img_Sup(1)", "휴대폰 / 전화 결제");
    add("C_FrmMain", "Img_Sup(2)", "계좌후원 안내 닫기");
    add("C_FrmMain", "Label_Cell", "휴대폰 결제");
    add("C_FrmMain", "Label_Phone", "전화 결제");

    add("C_MainTaza", "Command3", "성경사전");
    add("C_MainTaza", "Command4", "필사보기");
    add("C_MainTaza", "Label_home", "처음으로");
    add("C_MainTaza", "Label15", "글씨 크기");
    add("C_MainTaza", "Label22", "굵은 글씨");
    add("C_MainTaza", "Label7", "소리");
    add("C_MainTaza", "Label9", "절 단위 / 장 단위");
    add("C_MainTaza", "Command1", "확인");
    add("C_MainTaza", "Command2", "확인");
    add("C_MainTaza", "CMSG", "확인");

    add("C_FrmDic", "Command1", "검색");
    add("C_FrmTxt", "Command1", "인쇄하기");
    add("C_FrmTxt", "Command2", "내 파일");
    add("C_FrmTxt", "Command3", "전체 파일");
    return t;
  }();
  return table;
}

}  // namespace

// The match is exact, case included. A control without an entry gives a null string, so a renamed
// window or control loses its name silently.
QString controlName(const QString& window, const QString& control) {
  return names().value(window + '/' + control);
}

void installAccessibleNames() {
  // The lookup runs each time the namer is called, with the object name of the top-level window
  // around the control's widget. That object name must equal the window part of the key, such as
  // "C_FrmMain"; a control that sits in a nested container is still found, because window() climbs
  // past it.
  vl::forms::setAccessibleNamer([](const vl::forms::Control& c) {
    const QWidget* w = c.widget();
    // A control without a widget has no window to look up, so it gets an empty name.
    return w ? controlName(w->window()->objectName(), c.Name()) : QString();
  });
}

}  // namespace vl::client
