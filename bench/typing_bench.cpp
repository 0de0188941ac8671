// Speed of the typing window: line breaking (cached word advances against measuring each trial line),
// the whole Bible laid out, the sheet drawn on first open and again, a key to pixels against a bare
// Qt window, and a run of 2,000 keys typed through the composer on stand-in servers.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <benchmark/benchmark.h>

#include "client/shell/book_names.h"
#include "client/shell/client_state.h"
#include "client/shell/display_settings.h"
#include "client/typing/line_breaking.h"
#include "client/typing/typing_window.h"
#include "platform/fonts/fonts.h"
#include "platform/forms/screen.h"
#include "platform/ime/hangul_input.h"
#include "platform/settings/settings.h"
#include "platform/sound/sound.h"
#include "platform/text/text.h"
#include "server/setup.h"
#include "tests/support/demo_member.h"
#include "tests/support/stand_in.h"
#include "tests/typing/dubeolsik.h"

using namespace vl::typing;

namespace {

// Chapters of the Korean test text, book by book; empty when it is absent.
const std::vector<std::vector<QStringList>>& bible() {
  static std::vector<std::vector<QStringList>> books = [] {
    std::vector<std::vector<QStringList>> out;
    const QDir dir(QStringLiteral(VL_SHARED_DATA) + QStringLiteral("/krv-1961"));
    for (const QString& file : dir.entryList({QStringLiteral("*.json")})) {
      QFile f(dir.filePath(file));
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
      std::vector<QStringList> chapters;
      for (const QJsonValue c : o.value("chapters").toArray()) {
        QStringList verses;
        for (const QJsonValue v : c.toObject().value("verses").toArray()) verses << trimBlanks(v.toObject().value("text").toString());
        chapters.push_back(verses);
      }
      if (o.value("book").toString() == QLatin1String("Psalms")) out.insert(out.begin(), chapters);
      else out.push_back(chapters);
    }
    return out;
  }();
  return books;
}
const QStringList* psalm119() { return bible().empty() ? nullptr : &bible().front().at(118); }

LayoutInput chapterInput(const QStringList& verses, const WidthFn& width) {
  LayoutInput in;
  in.list1 = verses;
  in.typeMode = QStringLiteral("jang");
  in.modelWidth = width;
  return in;
}

void BM_LayoutPsalm119Cached(benchmark::State& state) {
  if (!psalm119()) return state.SkipWithError("no test text");
  const bool cold = state.range(0) == 0;
  vl::forms::MeasureLabel warm;
  warm.setFont(QStringLiteral("굴림"), 16, false);
  for (auto _ : state) {
    vl::forms::MeasureLabel fresh;
    fresh.setFont(QStringLiteral("굴림"), 16, false);
    vl::forms::MeasureLabel& label = cold ? fresh : warm;
    std::vector<int16_t> done;
    LayoutInput in = chapterInput(*psalm119(), [&](const QString& s) { return label.widthOf(s); });
    in.wordPx = [&](const QString& w) { return label.wordPixels(w); };
    in.blankPx = label.blankPixels();
    benchmark::DoNotOptimize(breakLines(in, done));
  }
}
BENCHMARK(BM_LayoutPsalm119Cached)->Arg(0)->Arg(1)->ArgNames({"warm"})->Unit(benchmark::kMillisecond);

// Each trial line measured as a whole, as a label would be.
void BM_LayoutPsalm119Naive(benchmark::State& state) {
  if (!psalm119()) return state.SkipWithError("no test text");
  const QFontMetricsF fm(vl::forms::makeFont(QStringLiteral("굴림"), 16, false));
  for (auto _ : state) {
    std::vector<int16_t> done;
    benchmark::DoNotOptimize(
        breakLines(chapterInput(*psalm119(), [&](const QString& s) { return fm.horizontalAdvance(s) * 15; }), done));
  }
}
BENCHMARK(BM_LayoutPsalm119Naive)->Unit(benchmark::kMillisecond);

// The first n books laid out chapter by chapter: the cost grows with the text.
void BM_LayoutBooks(benchmark::State& state) {
  if (bible().empty()) return state.SkipWithError("no test text");
  vl::forms::MeasureLabel label;
  label.setFont(QStringLiteral("굴림"), 16, false);
  const int books = std::min<int>(state.range(0), bible().size());
  long verses = 0;
  for (auto _ : state) {
    verses = 0;
    for (int b = 0; b < books; ++b)
      for (const QStringList& c : bible()[b]) {
        std::vector<int16_t> done;
        LayoutInput in = chapterInput(c, [&](const QString& s) { return label.widthOf(s); });
        in.wordPx = [&](const QString& w) { return label.wordPixels(w); };
        in.blankPx = label.blankPixels();
        benchmark::DoNotOptimize(breakLines(in, done));
        verses += c.size();
      }
  }
  state.counters["verses"] = verses;
}
BENCHMARK(BM_LayoutBooks)->Arg(1)->Arg(8)->Arg(33)->Arg(66)->Unit(benchmark::kMillisecond);

// A typing window without servers: the text put into its lists directly.
C_MainTaza* windowWith(const QStringList& verses) {
  auto& m = vl::client::M();
  m.G_Kind = QStringLiteral("hrv");
  m.G_BibleVersion = QStringLiteral("HRV");
  m.G_FontKor = QStringLiteral("굴림");
  m.G_FontSize = QStringLiteral("16");
  m.G_TypeMode = QStringLiteral("jang");
  m.G_Skin = 1;
  m.G_BookNamesKo = QString::fromUtf8(vl::client::kBookNamesKo);
  auto* w = new C_MainTaza;
  w->setDeleteOnUnload(false);
  w->widget()->resize(1280, 1000);
  w->widget()->show();
  w->raiseResize();  // the sheet and the box take their places, as the window's first resize gives them
  w->List1 = verses;
  w->Cur_Jul = 1;
  QCoreApplication::processEvents();
  return w;
}

// Counts the paint events that reach any widget, so a run shows whether its keys reached pixels;
// once armed, it keeps the time of the next one (a step's first pixels).
struct PaintCount : QObject {
  PaintCount() { qApp->installEventFilter(this); }
  ~PaintCount() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++n;
      if (armed) {
        armed = false;
        first = std::chrono::steady_clock::now();
      }
    }
    return false;
  }
  void arm() {
    armed = true;
    first = {};
  }
  long n = 0;
  bool armed = false;
  std::chrono::steady_clock::time_point first{};
};

// Events handled, then what they left to paint painted and flushed now, as the window's next
// frame would: a run's time reaches its pixels without waiting for the platform's frame timer.
void toPixels(QWidget* window) {
  QCoreApplication::processEvents();
  QEvent sync(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(window, &sync);
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
}

// Each step of a run timed from its event to its pixels; the counters give the middle and the worst.
struct StepTimes {
  std::vector<double> ms;
  PaintCount paints;
  void report(benchmark::State& state) const {
    state.counters["p50_ms"] = percentile(ms, 0.5);
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    state.counters["paints"] = benchmark::Counter(paints.n, benchmark::Counter::kAvgIterations);
  }
};

// Line breaking and drawing (to pixels) in a window just made: its labels and drawing fonts are new.
// first_ms is the first window of the process, when nothing is cached anywhere yet.
void BM_FirstOpenPsalm119(benchmark::State& state) {
  if (!psalm119()) return state.SkipWithError("no test text");
  static double first = -1;
  int lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    C_MainTaza* w = windowWith(*psalm119());
    state.ResumeTiming();
    const auto t0 = Clock::now();
    w->Display_Bible();
    w->Timer1_Timer();
    QCoreApplication::processEvents();
    if (first < 0) first = msSince(t0);
    state.PauseTiming();
    lines = w->B_Script.size();
    delete w;
    state.ResumeTiming();
  }
  state.counters["lines"] = lines;
  state.counters["first_ms"] = first;
}
BENCHMARK(BM_FirstOpenPsalm119)->Unit(benchmark::kMillisecond);

// The same window laid out and drawn again (a mode switch, the next verse in verse mode).
void BM_LayoutAndDrawPsalm119(benchmark::State& state) {
  if (!psalm119()) return state.SkipWithError("no test text");
  C_MainTaza* w = windowWith(*psalm119());
  PaintCount paints;
  for (auto _ : state) {
    w->Clear_TmpJul();
    w->Display_Bible();
    w->Timer1_Timer();
    QCoreApplication::processEvents();
  }
  state.counters["lines"] = w->B_Script.size();
  state.counters["paints"] = benchmark::Counter(paints.n, benchmark::Counter::kAvgIterations);
  delete w;
}
BENCHMARK(BM_LayoutAndDrawPsalm119)->Unit(benchmark::kMillisecond);

// One long verse, so that Enter moves the box without a verse's save.
QStringList longVerse() {
  QString v;
  for (int i = 0; i < 600; ++i) v += QStringLiteral("하나님이 ");
  return {v.trimmed(), QStringLiteral("끝")};
}

void BM_EnterOnCorrectLine(benchmark::State& state) {
  C_MainTaza* w = windowWith(longVerse());
  w->Display_Bible();
  w->Timer1_Timer();
  StepTimes steps;
  for (auto _ : state) {
    if (!w->B_Script2.value(w->Cur_Line + 1).isEmpty()) {
      state.PauseTiming();
      w->Clear_TmpJul();
      w->Display_Bible();
      w->Timer1_Timer();
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
    w->box().setText(w->B_Script.value(w->Cur_Line).trimmed());
    toPixels(w->widget());  // the typed line on screen first, so the step is Enter alone
    const auto t0 = Clock::now();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w->box().lineEdit(), &enter);
    toPixels(w->widget());
    steps.ms.push_back(msSince(t0));
  }
  steps.report(state);
  state.counters["line"] = w->Cur_Line;
  state.counters["scroll"] = w->VScroll1.Value();
  delete w;
}
BENCHMARK(BM_EnterOnCorrectLine)->Unit(benchmark::kMillisecond);

void BM_CharacterToPixels(benchmark::State& state) {
  C_MainTaza* w = windowWith(longVerse());
  w->Display_Bible();
  w->Timer1_Timer();
  w->box().lineEdit()->setFocus();
  int n = 0;
  StepTimes steps;
  for (auto _ : state) {
    if (++n % 60 == 0) w->box().setText(QString());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    const auto t0 = Clock::now();
    QCoreApplication::sendEvent(w->box().lineEdit(), &key);
    toPixels(w->widget());
    steps.ms.push_back(msSince(t0));
  }
  steps.report(state);
  delete w;
}
BENCHMARK(BM_CharacterToPixels)->Unit(benchmark::kMillisecond);

// The yardstick: a bare window with a line edit over a sheet of 60 painted lines.
class BareSheet : public QWidget {
 public:
  BareSheet() {
    edit = new QLineEdit(this);
    edit->setGeometry(120, 40, 771, 22);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(vl::forms::makeFont(QStringLiteral("굴림"), 16, false));
    for (int i = 0; i < 60; ++i) {
      p.drawText(120, 30 + i * 57, QStringLiteral("태초에 하나님이 천지를 창조하시니라 땅이 혼돈하고 공허하며"));
      p.fillRect(120, 40 + i * 57, 771, 22, i < done ? QColor(0xB5, 0xCC, 0xB3) : Qt::white);
    }
  }
  QLineEdit* edit;
  int done = 0;
};

void BM_BareEnter(benchmark::State& state) {
  BareSheet s;
  s.resize(1280, 1000);
  s.show();
  QCoreApplication::processEvents();
  StepTimes steps;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    s.done = (s.done + 1) % 16;
    s.update(120, 40 + (s.done - 1) * 57, 771, 22);
    s.edit->move(120, 40 + s.done * 57);
    s.edit->clear();
    toPixels(&s);
    steps.ms.push_back(msSince(t0));
  }
  steps.report(state);
}
BENCHMARK(BM_BareEnter)->Unit(benchmark::kMillisecond);

void BM_BareCharacter(benchmark::State& state) {
  BareSheet s;
  s.resize(1280, 1000);
  s.show();
  s.edit->setFocus();
  QCoreApplication::processEvents();
  int n = 0;
  StepTimes steps;
  for (auto _ : state) {
    if (++n % 60 == 0) s.edit->clear();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    const auto t0 = Clock::now();
    QCoreApplication::sendEvent(s.edit, &key);
    toPixels(&s);
    steps.ms.push_back(msSince(t0));
  }
  steps.report(state);
}
BENCHMARK(BM_BareCharacter)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A typing run on stand-in servers with the Korean text: the demo member at the given position of
// Ruth (b8, "jjjvvv") in chapter mode, keys typed through the built-in composer, every verse
// counted, saved in the typed-text file and its position kept. Each key is timed from its press
// to its pixels (events handled, then what they left to paint painted and flushed).
struct KeyRun {
  std::vector<double> chars, enters, verseEnds, chapterEnds;  // chapterEnds: the Enter that loads the next chapter
  std::vector<double> chapterEndFirst;                         // ... to its first pixels (the next-chapter message)
  double bookEnd = 0;                                          // the Enter that finishes the book
  long keys = 0, paints = 0;
  int verses = 0;
};

// Stand-in servers with the whole text and the demo member logged in, standing at `pos` ("jjjvvv")
// of one book (the typing window's state when the dashboard opens it). False (the benchmark
// skipped) when the text is absent.
struct StandIn {
  QTemporaryDir tmp;
  QString program;
};
bool standIn(benchmark::State& state, StandIn& si, int book, const QString& pos) {
  const QString korean = QStringLiteral(VL_SHARED_DATA) + QStringLiteral("/krv-1961");
  if (!QDir(korean).exists()) {
    state.SkipWithError("no test text");
    return false;
  }
  const QString root = si.tmp.filePath(QStringLiteral("servers"));
  // The whole text, as the demo's servers hold it (a chapter's text is found among all verses).
  vl::server::SetupOptions o;
  o.textSource = vl::server::TextSource::Kjv;
  o.koreanJsonDir = korean;
  QString log, err;
  if (!vl::server::createServers(root, o, &log, &err)) {
    state.SkipWithError("no stand-in servers (the whole text needs diatheke and sword-text-kjv)");
    return false;
  }
  si.program = si.tmp.filePath(QStringLiteral("program"));
  QDir().mkpath(si.program);
  vl::settings::setProgramFolder(si.program);
  const vl::settings::Settings s = vl::test::standInSettings(root);
  vl::settings::setCurrent(s);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(vl::server::memberDatabasePath(root));
    db.open();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO hrv_taza (idx, b%1) VALUES (1001, ?)").arg(book));
    q.addBindValue(pos);
    q.exec();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench"));
  vl::test::logInDemoTypist(s);
  auto& m = vl::client::M();
  m.G_BookNum = static_cast<int16_t>(book);
  m.G_FontSize = QStringLiteral("16");
  m.G_TypeMode = QStringLiteral("jang");
  vl::client::Get_NowTime();
  vl::client::Write_LoginTxt();
  // The dashboard's click plays its sound before the window opens (the playback module is in).
  const auto t0 = Clock::now();
  vl::sound::play(QDir(si.program).filePath(QStringLiteral("start.wav")));
  state.counters["first_sound_ms"] = msSince(t0);
  return true;
}

bool typeRun(benchmark::State& state, const QString& startPos, long maxKeys, KeyRun* out) {
  StandIn si;
  if (!standIn(state, si, 8, startPos)) return false;
  auto& m = vl::client::M();

  PaintCount paints;
  for (auto _ : state) {
    *out = KeyRun{};
    auto* w = new C_MainTaza;
    w->setDeleteOnUnload(false);
    w->widget()->resize(1280, 1000);
    w->Show();
    auto settle = [w] {
      for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        if (w->Timer1.isRunning()) w->Timer1.raiseTimer();
      }
    };
    settle();
    w->User_Typ_GotFocus(0);  // Hangul mode
    QLineEdit* e = w->box().lineEdit();
    while (out->keys < maxKeys && w->isLoaded() && w->box().Visible() && !w->Pic_Complete.Visible()) {
      const QString keys = vl::typing::test::dubeolsikKeys(trimBlanks(w->B_Script.value(w->Cur_Line))) + QLatin1Char('\r');
      for (const QChar k : keys) {
        const bool enter = k == QLatin1Char('\r');
        const int code = enter ? Qt::Key_Return : k == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A + (k.toLower().unicode() - 'a');
        const int verse = w->Cur_Jul, chapter = w->Cur_Jang;
        const auto t0 = Clock::now();
        paints.arm();
        QKeyEvent press(QEvent::KeyPress, code, k.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(k));
        QCoreApplication::sendEvent(e, &press);
        // The next chapter's sheet is drawn by Timer1: its pixels are part of this key.
        if (enter && w->Timer1.isRunning()) w->Timer1.raiseTimer();
        toPixels(w->widget());
        const double ms = msSince(t0);
        ++out->keys;
        if (!enter) out->chars.push_back(ms);
        else if (w->Pic_Complete.Visible()) out->bookEnd = ms;
        else if (w->Cur_Jang != chapter) {
          out->chapterEnds.push_back(ms);
          out->chapterEndFirst.push_back(std::chrono::duration<double, std::milli>(paints.first - t0).count());
        }
        else if (w->Cur_Jul != verse) out->verseEnds.push_back(ms);
        else out->enters.push_back(ms);
      }
      settle();
    }
    out->verses = m.G_TotalCnt;
    delete w;
  }
  out->paints = paints.n;
  return true;
}

void reportRun(benchmark::State& state, const KeyRun& r) {
  std::vector<double> all = r.chars;
  for (const auto* v : {&r.enters, &r.verseEnds, &r.chapterEnds}) all.insert(all.end(), v->begin(), v->end());
  if (r.bookEnd > 0) all.push_back(r.bookEnd);
  auto worst = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
  state.counters["keys"] = r.keys;
  state.counters["verses"] = r.verses;
  state.counters["paints_per_key"] = all.empty() ? 0 : static_cast<double>(r.paints) / all.size();
  state.counters["char_p50_ms"] = percentile(r.chars, 0.5);
  state.counters["enter_p50_ms"] = percentile(r.enters, 0.5);
  state.counters["verse_end_p50_ms"] = percentile(r.verseEnds, 0.5);
  state.counters["chapter_end_max_ms"] = worst(r.chapterEnds);
  state.counters["chapter_end_first_px_ms"] = worst(r.chapterEndFirst);
  state.counters["book_end_ms"] = r.bookEnd;
  state.counters["p99_ms"] = percentile(all, 0.99);
  state.counters["max_ms"] = worst(all);
  state.counters["over_16.7ms"] = std::count_if(all.begin(), all.end(), [](double v) { return v > 16.7; });
}

}  // namespace

// 2,000 keys from Ruth's beginning (inside its first chapter); none should pass 16.7 ms.
void BM_TypingRun2000Keys(benchmark::State& state) {
  KeyRun r;
  if (typeRun(state, QStringLiteral("001001"), 2000, &r)) reportRun(state, r);
}
BENCHMARK(BM_TypingRun2000Keys)->Iterations(1)->Unit(benchmark::kMillisecond);

// From Ruth 3:17 to the book's end: two verses, the Enter that ends chapter 3 and loads chapter 4,
// its 22 verses, and the Enter that ends the book (the book-finished panel). max_ms is the worst key.
void BM_TypingRunAcrossChapterAndBookEnd(benchmark::State& state) {
  KeyRun r;
  if (typeRun(state, QStringLiteral("003017"), 100000, &r)) reportRun(state, r);
}
BENCHMARK(BM_TypingRunAcrossChapterAndBookEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

// The dashboard's click to the typing window's sheet drawn, on Psalm 117 (2 verses) and Psalm 119
// (176, the longest chapter): the window made, loaded (the chapter read and laid out) and shown,
// then Timer1's tick draws the sheet. Each step's share is a counter; under Xvfb shown_ms includes
// the window manager's mapping (exposed_ms: the window exposed).
void BM_TypingWindowOpen(benchmark::State& state) {
  StandIn si;
  const QString pos = QStringLiteral("%1").arg(state.range(0), 3, 10, QLatin1Char('0')) + QStringLiteral("001");
  if (!standIn(state, si, 19, pos)) return;
  std::vector<double> made, shown, exposed, sheet;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto* w = new C_MainTaza;  // as the dashboard's click makes it
    w->setDeleteOnUnload(false);
    made.push_back(msSince(t0));
    w->Show();  // Load: the chapter read and laid out
    shown.push_back(msSince(t0));
    QWindow* win = w->widget()->windowHandle();
    while (!(win && win->isExposed()) && msSince(t0) < 5000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      win = w->widget()->windowHandle();
    }
    exposed.push_back(msSince(t0));
    // Timer1 draws the sheet on its own tick; the pixels follow at once.
    while (w->Timer1.isRunning() && msSince(t0) < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    toPixels(w->widget());
    sheet.push_back(msSince(t0));
    state.SetIterationTime(sheet.back() / 1000.0);
    state.counters["lines"] = w->B_Script.size();
    state.PauseTiming();
    w->Unload();
    delete w;
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  // The first window of the process: nothing of the typing window's is loaded or cached yet.
  state.counters["first_made_ms"] = made.front();
  state.counters["first_shown_ms"] = shown.front();
  state.counters["first_exposed_ms"] = exposed.front();
  state.counters["first_sheet_ms"] = sheet.front();
  state.counters["made_ms"] = percentile(made, 0.5);
  state.counters["shown_ms"] = percentile(shown, 0.5);
  state.counters["exposed_ms"] = percentile(exposed, 0.5);
  state.counters["sheet_ms"] = percentile(sheet, 0.5);
}
BENCHMARK(BM_TypingWindowOpen)->Arg(117)->Arg(119)->ArgNames({"psalm"})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vl::fonts::installSubstitutions();
  // As in the program, where the main window has read the font configuration and drawn its text
  // before a typing window opens.
  (void)QFontDatabase::families();
  (void)QFontMetricsF(vl::forms::makeFont(QStringLiteral("굴림"), 9, false)).height();
  vl::forms::setTwipsPerPixel(15);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
