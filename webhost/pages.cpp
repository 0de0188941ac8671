/*
 * Builds the web host's answers as complete UTF-8 HTML pages, from text held in the code and the
 * request itself. pageFor picks by path: the start and main pages, the login answer, then the
 * kKnown table, and a general page for whatever is left, so no path goes unanswered. Text from a
 * request is turned into characters first and escaped last, by page or valuesTable, just as it
 * enters the markup. Nothing is kept between calls.
 */
#include "webhost/pages.h"

#include <QList>
#include <QPair>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

namespace vl::webhost {
namespace {

// page reads this as Latin-1, so it has to stay plain ASCII; a Korean font name written here would
// come out garbled.
const char* const kStyle = R"(
  * { box-sizing: border-box; }
  body { margin: 0; font-family: "NanumGothic", "Nanum Gothic", "UnDotum", "DejaVu Sans", sans-serif;
         color: #2b2a33; background: #f6f3ec; }
  header { background: linear-gradient(120deg, #213a5c, #3f6a8f); color: #fff; padding: 28px 40px 22px; }
  header .brand { font-size: 13px; letter-spacing: 3px; opacity: .8; text-transform: uppercase; }
  header h1 { margin: 6px 0 4px; font-size: 26px; font-weight: bold; }
  header p { margin: 0; font-size: 14px; opacity: .9; }
  main { max-width: 880px; margin: 0 auto; padding: 28px 40px 40px; }
  .cards { display: flex; gap: 16px; flex-wrap: wrap; }
  .card { flex: 1 1 220px; background: #fff; border-radius: 10px; padding: 18px 20px;
          box-shadow: 0 1px 4px rgba(33, 58, 92, .12); border-top: 4px solid #c9a45c; }
  .card h2 { margin: 0 0 8px; font-size: 16px; color: #213a5c; }
  .card p { margin: 0; font-size: 13px; line-height: 1.6; color: #555; }
  .verse { margin: 24px 0; padding: 18px 22px; background: #fffdf7; border-left: 4px solid #c9a45c;
           font-size: 15px; line-height: 1.8; color: #3b3325; }
  table { border-collapse: collapse; margin-top: 12px; font-size: 13px; }
  td, th { border-bottom: 1px solid #e2dccf; padding: 6px 14px 6px 0; text-align: left; }
  th { color: #213a5c; }
  footer { text-align: center; font-size: 12px; color: #8a8474; padding: 18px; }
)";

// Title and subtitle are escaped here, but body goes in as markup, so the caller must have escaped
// any text inside it. One arg call fills all the places in a single pass, which leaves a "%1"
// inside a value as it is; chained calls would replace it.
QString page(const QString& title, const QString& subtitle, const QString& body) {
  return QStringLiteral(
             "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>%1</title><style>%4</style>"
             "</head><body><header><div class=\"brand\">Versalune</div><h1>%1</h1><p>%2</p></header>"
             "<main>%3</main><footer>Versalune 체험용 웹 화면 · 127.0.0.1</footer></body></html>\n")
      .arg(title.toHtmlEscaped(), subtitle.toHtmlEscaped(), body, QString::fromLatin1(kStyle));
}

// Takes plain text and escapes both parts, so the result can go straight into a page's body.
QString card(const QString& title, const QString& text) {
  return QStringLiteral("<div class=\"card\"><h2>%1</h2><p>%2</p></div>").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
}

// Bytes of a form value as text: UTF-8 when they are valid UTF-8, else the client's ANSI code page (949).
QString decodeText(const QByteArray& bytes) {
  // Stateless makes a sequence cut off at the end an error instead of a wait for more bytes, so
  // truncated UTF-8 also goes on to the next decoder.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  QStringDecoder cp949("windows-949");
  // Qt may have no converter of this name on a given system, and then the decoder is invalid.
  if (cp949.isValid()) {
    const QString korean = cp949.decode(bytes);
    if (!cp949.hasError()) return korean;
  }
  // Latin-1 has a character for every byte, so this last resort cannot fail.
  return QString::fromLatin1(bytes);
}

// "a=1&b=2": the client inserts values unencoded; percent escapes from a browser are undone.
QList<QPair<QString, QString>> formValues(const QByteArray& text) {
  // A list of pairs keeps the order of the fields and any repeated key.
  QList<QPair<QString, QString>> out;
  for (const QByteArray& part : text.split('&')) {
    // Splitting an empty text still gives one empty part; without this skip a request with no
    // query would show a table with a blank row.
    if (part.isEmpty()) continue;
    // The first "=" divides: "a=b=c" gives key "a" and value "b=c". A part without one is a key
    // with an empty value.
    const int eq = part.indexOf('=');
    const QByteArray key = eq < 0 ? part : part.left(eq);
    const QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
    // Escapes are undone only after the splitting, so an encoded separator stays inside its value:
    // "a=1%262" gives "1&2". A plus sign stays a plus sign.
    out.append({decodeText(QByteArray::fromPercentEncoding(key)), decodeText(QByteArray::fromPercentEncoding(value))});
  }
  return out;
}

QString valuesTable(const QList<QPair<QString, QString>>& values) {
  // Without values there is no table at all, not a heading row standing alone.
  if (values.isEmpty()) return {};
  QString rows;
  for (const auto& [k, v] : values)
    rows += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(k.toHtmlEscaped(), v.toHtmlEscaped());
  return QStringLiteral("<table><tr><th>항목</th><th>값</th></tr>%1</table>").arg(rows);
}

// The path must be written in lower case, since pageFor lowers only the request's side and
// compares the whole text; a capital here would never match. The title and subtitle are read as
// UTF-8.
struct Known {
  const char* path;
  const char* title;
  const char* subtitle;
};

// The publisher's pages the programs open, by path (compared without regard to case).
const Known kKnown[] = {
    {"/quiz/index.asp", "성경 퀴즈", "쓰면서 익힌 말씀을 퀴즈로 확인해 보세요"},
    {"/board/board_list.asp", "오류 신고 게시판", "본문이나 프로그램의 오류를 알려 주세요"},
    {"/certified/", "완주 인증서", "성경 쓰기를 마친 회원의 인증서"},
    {"/nuv/nuv.asp", "쓰기 현황", "회원들이 함께 쓴 절 수"},
    {"/nuv/honor_list.asp", "명예의 전당", "성경 쓰기를 완주한 회원들"},
    {"/vlnqt/vlnqt_main.asp", "오늘의 묵상", "하루 한 말씀 묵상"},
    {"/kidsqt/default_kids.asp", "어린이 묵상", "어린이를 위한 말씀 나눔"},
    {"/ovlen/read.asp", "성경 읽기", "소리 내어 읽는 성경"},
    {"/memory/", "말씀 암송", "마음에 새기는 구절"},
    {"/crossword/", "성경 십자말풀이", "말씀 속 낱말 찾기"},
    {"/mem/edit.asp", "회원 정보", "회원 정보를 확인하고 고칩니다"},
    {"/login.asp", "아이디·비밀번호 찾기", "가입할 때 적은 정보로 찾을 수 있습니다"},
    {"/tz_move_info.asp", "성경 쓰기 정보 추가", "Versalune을 하시려면 정보를 추가해 주세요"},
    {"/danal/taza_ready.asp", "후원 안내", "성경 쓰기 사역을 후원해 주셔서 감사합니다"},
    {"/danal/phon/ready.asp", "휴대폰 후원", "성경 쓰기 사역을 후원해 주셔서 감사합니다"},
    {"/qar/love_04-.asp", "후원 안내", "함께해 주셔서 감사합니다"},
};

// Each numbered place needs its own card: a place without one would stay in the page as text, and
// a card without a place would not appear.
QString startPage() {
  return page(QStringLiteral("Versalune 성경 쓰기"), QStringLiteral("말씀을 한 줄씩 손으로 새기는 시간"),
              QStringLiteral("<div class=\"verse\">주의 말씀은 내 발에 등이요 내 길에 빛이니이다</div>"
                             "<div class=\"cards\">%1%2%3</div>")
                  .arg(card(QStringLiteral("오늘의 쓰기"),
                            QStringLiteral("왼쪽 로그인 창에서 로그인하면 읽던 곳부터 이어서 쓸 수 있습니다.")),
                       card(QStringLiteral("네 가지 성경"),
                            QStringLiteral("한글개역, 개역개정, 쉬운성경, NIV 가운데 하나를 골라 씁니다.")),
                       card(QStringLiteral("나의 기록"),
                            QStringLiteral("오늘, 이번 주, 전체 쓴 절 수가 쌓여 갑니다."))));
}

QString mainPage() {
  return page(QStringLiteral("Versalune"), QStringLiteral("성경 쓰기 메인"),
              QStringLiteral("<div class=\"cards\">%1%2%3%4</div>")
                  .arg(card(QStringLiteral("공지"), QStringLiteral("체험판 서버에서 보여 드리는 화면입니다.")),
                       card(QStringLiteral("성경 퀴즈"), QStringLiteral("쓴 말씀을 퀴즈로 되새겨 보세요.")),
                       card(QStringLiteral("명예의 전당"), QStringLiteral("완주한 회원들을 축하합니다.")),
                       card(QStringLiteral("묵상"), QStringLiteral("하루 한 말씀을 묵상해 보세요."))));
}

// Answers from the "id" field alone and looks nothing up; a missing or empty id gives the page
// that asks for the login details.
QString loginPage(const QByteArray& body) {
  QString id;
  // The loop runs to the end, so for "id=a&id=b" the last one, "b", is greeted.
  for (const auto& [k, v] : formValues(body))
    if (k == QLatin1String("id")) id = v;
  if (id.isEmpty())
    return page(QStringLiteral("로그인"), QStringLiteral("로그인 정보가 없습니다"),
                QStringLiteral("<div class=\"verse\">아이디와 비밀번호를 보내 주세요.</div>"));
  // The id joins the subtitle as plain text because page escapes it; escaping it here as well
  // would show the entities to the reader.
  return page(QStringLiteral("로그인되었습니다"), id + QStringLiteral("님, 환영합니다"),
              QStringLiteral("<div class=\"cards\">%1</div>")
                  .arg(card(QStringLiteral("성경 쓰기"), QStringLiteral("프로그램에서 성경을 골라 쓰기를 시작하세요."))));
}

}  // namespace

QByteArray pageFor(const QString& method, const QString& path, const QString& query, const QByteArray& body) {
  // Only this copy is lowered; the general page below shows the path in the letter case it came
  // in.
  const QString p = path.toLower();
  if (p == QLatin1String("/default_vln.asp") || p == QLatin1String("/")) return startPage().toUtf8();
  if (p == QLatin1String("/main.asp")) return mainPage().toUtf8();
  // The method is compared as given, in capitals. Any other method on this path falls through to
  // the general page, as kKnown has no entry for it.
  if (p == QLatin1String("/mem/login_check.asp") && method == QLatin1String("POST")) return loginPage(body).toUtf8();
  // Known and general pages both show the query's values; a request body is read only for the
  // login.
  const auto values = valuesTable(formValues(query.toUtf8()));
  for (const Known& k : kKnown)
    if (p == QLatin1String(k.path))
      return page(QString::fromUtf8(k.title), QString::fromUtf8(k.subtitle),
                  QStringLiteral("<div class=\"verse\">체험판에서는 이 화면의 내용을 간단히 보여 드립니다.</div>") + values)
          .toUtf8();
  // The path is percent-decoded before page escapes it, so an encoded "%3C" is already "<" by then
  // and is shown as a character, not taken as markup.
  return page(QStringLiteral("Versalune"), QUrl::fromPercentEncoding(path.toUtf8()),
              QStringLiteral("<div class=\"verse\">체험판 웹 화면입니다. 요청하신 주소의 간단한 안내 화면입니다.</div>") + values)
      .toUtf8();
}

}  // namespace vl::webhost
