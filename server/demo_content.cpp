/*
 * Supplies the fixed notices and articles with which the setup fills Gongi and bibledic, and the
 * path, entry and content of one update file. The path is built in one place, so the database row
 * and the file written under pub agree on it.
 */
#include "server/demo_content.h"

namespace vl::server {

const std::vector<Notice>& demoNotices() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The setup numbers the notices from 1 in this order, so a newer one belongs at the end.
  static const std::vector<Notice> notices = {
      {QStringLiteral("Versalune 체험판에 오신 것을 환영합니다"), QStringLiteral("2024-01-02"),
       QStringLiteral("데모 회원으로 로그인하여 성경 쓰기를 시작해 보세요.")},
      {QStringLiteral("한 절씩 또박또박, 필사 습관 만들기"), QStringLiteral("2024-01-15"),
       QStringLiteral("하루 열 절부터 시작해 보세요.")},
      {QStringLiteral("대시보드에서 권별 진행 상황을 확인하세요"), QStringLiteral("2024-02-01"),
       QStringLiteral("읽던 책은 이어서 쓰기 목록에 보입니다.")},
      {QStringLiteral("글꼴과 스킨을 바꾸는 방법 안내"), QStringLiteral("2024-02-20"),
       QStringLiteral("쓰기 화면의 설정에서 바꿀 수 있습니다.")},
      {QStringLiteral("영어 성경 쓰기도 함께 해 보세요"), QStringLiteral("2024-03-04"),
       QStringLiteral("NIV 버튼을 누르면 영어 본문이 열립니다.")},
      {QStringLiteral("봄맞이 성경 쓰기 함께하기 안내"), QStringLiteral("2024-03-18"),
       QStringLiteral("이번 주에 쓴 절 수가 대시보드에 표시됩니다.")},
  };
  return notices;
}

const std::vector<Article>& demoArticles() {
  static const std::vector<Article> articles = {
      {QStringLiteral("아브라함"),
       QStringLiteral("이스라엘 백성의 조상으로 불리는 사람이다. 갈대아 우르에서 부름을 받고 가나안으로 떠났다. "
                      "믿음의 조상이라는 이름으로 기억된다.")},
      {QStringLiteral("모세"),
       QStringLiteral("이스라엘 백성을 이집트에서 이끌어 낸 지도자이다. 시내 산에서 율법을 받았다. "
                      "광야 사십 년 동안 백성을 이끌었다.")},
      {QStringLiteral("다윗"),
       QStringLiteral("이스라엘의 두 번째 왕이다. 목동이었으나 왕이 되었고 예루살렘을 도읍으로 삼았다. "
                      "많은 시편을 지은 사람으로 전해진다.")},
      {QStringLiteral("예루살렘"),
       QStringLiteral("유다 산지에 있는 도시이다. 다윗이 도읍으로 정하였고 솔로몬이 성전을 지었다. "
                      "평화의 도시라는 뜻으로 풀이되기도 한다.")},
      {QStringLiteral("안식일"),
       QStringLiteral("일곱째 날에 일을 쉬고 거룩히 지키는 날이다. 창조의 완성을 기억하는 날로 지켜졌다. "
                      "유대인은 금요일 해 질 때부터 토요일 해 질 때까지 지킨다.")},
      {QStringLiteral("유월절"),
       QStringLiteral("이스라엘이 이집트에서 나온 일을 기념하는 절기이다. 어린양을 잡아 함께 먹었다. "
                      "봄의 첫 달에 지켰다.")},
  };
  return articles;
}

// VL_VERSION_TEXT must be a string literal, as it is joined to the file name at compile time.
QString demoUpdateRemotePath() { return QStringLiteral(VL_VERSION_TEXT "/versalune-notes.txt"); }

// Remote path, then ";;", then the bare file name that also ends the path.
QString demoUpdateEntry() { return demoUpdateRemotePath() + QStringLiteral(";;versalune-notes.txt"); }

QByteArray demoUpdateFileContent() {
  return QStringLiteral("Versalune " VL_VERSION_TEXT " 체험판 안내\n데모 서버가 제공하는 업데이트 파일입니다.\n").toUtf8();
}

}  // namespace vl::server
