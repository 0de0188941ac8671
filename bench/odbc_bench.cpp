// The SQL Server path: round trips and logins of the member's steps, counted in the TDS test server's
// log (../shared/tools/tds-standin), over unixODBC + FreeTDS, and the steps' time with every answer
// held back (the argument, in milliseconds: --delay '.*=0.05' for 50). Steps: the start-up window's
// statements, the click on 시작하기 and the login to the dashboard, opening a book, each typed verse,
// the chapter end. Each iteration is a process-fresh flow: new servers on a new port, so the pool
// starts empty and the first statement of each server logs in.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "client/shell/book_names.h"
#include "client/shell/client_state.h"
#include "client/shell/main_window.h"
#include "client/shell/startup_window.h"
#include "client/typing/typing_window.h"
#include "platform/browser/browser.h"
#include "platform/forms/forms.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/sound/sound.h"
#include "platform/text/text.h"
#include "server/setup.h"
#include "tests/support/stand_in.h"
#include "tests/support/tds_server.h"

namespace {

// A snapshot of running totals over both servers. A step's cost is the difference between two
// snapshots, so nothing is ever reset.
struct Counts {
  int trips = 0, logins = 0;
};

// The two test servers of one iteration, on two loopback addresses but one port. Their data, their
// logs and the client's config and program folders share one temporary folder.
class Servers {
 public:
  bool start(int delayMs, QString* error) {
    root_ = dir_.filePath(QStringLiteral("servers"));
    const QString krv = QStringLiteral(VL_SHARED_DATA "/krv-1961");
    if (!vl::test::makeStandInServers(root_, error, QDir(krv).exists() ? krv : QString())) return false;
    // The port must be free on both addresses, because the settings carry a single DB_Port for the
    // two servers.
    port_ = vl::test::freePort({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")});
    QStringList opts;
    // Dividing by 1000.0 keeps the fraction: 50 becomes 0.05, where integer division would give 0.
    // With 0 no option is passed.
    if (delayMs > 0) opts << QStringLiteral("--delay") << QStringLiteral(".*=%1").arg(delayMs / 1000.0);
    return main_.start(QStringLiteral("127.0.0.1"), port_, root_ + QStringLiteral("/127.0.0.1"), QStringLiteral("secret"),
                       dir_.filePath(QStringLiteral("main.jsonl")), opts, error) &&
           member_.start(QStringLiteral("127.0.0.2"), port_, root_ + QStringLiteral("/127.0.0.2"), QStringLiteral("secret"),
                         dir_.filePath(QStringLiteral("member.jsonl")), opts, error);
  }
  Counts counts() const {
    return {main_.roundTrips() + member_.roundTrips(), main_.logins() + member_.logins()};
  }
  int port() const { return port_; }
  QString folder(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

 private:
  // Declared before the servers and so destroyed after them: the folder with their data and logs
  // goes last.
  QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/odbc-bench-XXXXXX")};
  QString root_;
  int port_ = 0;
  vl::test::TdsServer main_, member_;
};

// A step's figures, summed over the iterations.
struct Step {
  const char* name;
  double trips = 0, logins = 0, ms = 0;
  int count = 0;  // how many times the step happened (verses)
};

// Plays the member's whole flow in order, each step relying on the state the one before it left,
// and reports averages as counters.
void BM_MemberFlowOverOdbc(benchmark::State& state) {
  if (!vl::test::tdsStandInPresent()) {
    state.SkipWithError("no TDS test server in ../shared/tools/tds-standin");
    return;
  }
  // These live outside the loop because they add up over all iterations; the division comes at the
  // end.
  Step startup{"startup"}, login{"login_to_dashboard"}, book{"open_book"}, verse{"verse"}, chapterEnd{"chapter_end"};
  for (auto _ : state) {
    state.PauseTiming();
    Servers servers;
    QString err;
    if (!servers.start(int(state.range(0)), &err)) {
      state.SkipWithError(err.toStdString().c_str());
      return;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(servers.folder("config")));
    QDir().mkpath(servers.folder("program"));
    vl::settings::setProgramFolder(servers.folder("program"));
    vl::settings::Settings s = vl::test::standInSettings(QString());
    s.provider.kind = vl::data::ProviderKind::Odbc;
    s.server.DB_Port = servers.port();
    s.server.DB_Password = QStringLiteral("secret");
    s.web.typing = QStringLiteral("127.0.0.1:9");
    s.web.member = QStringLiteral("127.0.0.1:9");
    vl::settings::setCurrent(s);
    vl::client::resetModule1();
    state.ResumeTiming();

    QElapsedTimer t;
    // The snapshots are taken outside the timed stretch, so reading the counts adds nothing to ms.
    // Results are added, not assigned. Only work finished before f returns is counted, which is
    // why the steps process events or raise timers themselves.
    auto measure = [&](Step& step, const std::function<void()>& f) {
      const Counts before = servers.counts();
      t.start();
      f();
      step.ms += double(t.nsecsElapsed()) / 1e6;
      const Counts after = servers.counts();
      step.trips += after.trips - before.trips;
      step.logins += after.logins - before.logins;
    };
    measure(startup, [] {
      vl::client::C_FrmLogin w;
      w.DB_Set();
    });
    // Held outside the lambda, since the main window has to outlive the login step.
    std::unique_ptr<vl::client::C_FrmMain> main;
    measure(login, [&] {
      main = std::make_unique<vl::client::C_FrmMain>();
      // The unique_ptr is the owner; a window that also deleted itself on unload would be freed
      // twice.
      main->setDeleteOnUnload(false);
      main->Show();
      QApplication::processEvents();
      main->Txt_ID.setText(QStringLiteral("demo"));
      main->Txt_PW.setText(QStringLiteral("demo1234"));
      main->Label1.raiseClick();
      QApplication::processEvents();
    });
    if (!vl::client::M().G_LoggedIn) {
      state.SkipWithError("the demo member did not log in");
      return;
    }
    // Set before the typing window is made, which opens the book found here.
    vl::client::M().G_BookNum = 8;
    vl::typing::C_MainTaza* w = nullptr;
    measure(book, [&] {
      w = new vl::typing::C_MainTaza;
      w->setDeleteOnUnload(false);
      w->Show();
      for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        // Raising the timer by hand does its work now, so the step does not include the wait for
        // its interval.
        if (w->isLoaded() && w->Timer1.isRunning()) w->Timer1.raiseTimer();
      }
    });
    // Every line of chapter 1; the line that ends the chapter is the chapter end's.
    for (int lines = 0; w->isLoaded() && w->Cur_Jang == 1 && w->box().Visible() && lines < 400; ++lines) {
      const int verseBefore = w->Cur_Jul;
      // Whether a line ends the chapter shows only after its Enter, so its cost is gathered here
      // first and then moved to the right step.
      Step probe{"line"};
      measure(probe, [&] {
        w->box().setText(w->B_Script.value(w->Cur_Line).trimmed());
        w->box().raiseKeyPress(13);
        if (w->Timer1.isRunning()) w->Timer1.raiseTimer();
      });
      Step& into = w->Cur_Jang != 1 ? chapterEnd : verse;
      into.trips += probe.trips;
      into.logins += probe.logins;
      into.ms += probe.ms;
      // Every line's cost goes to the verse step, but only a line that moves Cur_Jul counts as a
      // verse. A verse of three lines adds three costs and a count of one.
      if (&into == &verse && w->Cur_Jul != verseBefore) ++verse.count;
      if (&into == &chapterEnd) ++chapterEnd.count;
    }
    state.PauseTiming();
    w->Unload();
    delete w;
    main.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  // Four of the steps are averaged per iteration: 12 trips over 2 iterations report 6.
  const double n = double(state.iterations());
  for (const Step* s : {&startup, &login, &book, &chapterEnd}) {
    state.counters[std::string(s->name) + "_trips"] = s->trips / n;
    state.counters[std::string(s->name) + "_logins"] = s->logins / n;
    state.counters[std::string(s->name) + "_ms"] = s->ms / n;
  }
  // Verses are averaged per verse instead; the 1 avoids dividing by zero when none was completed.
  const double verses = verse.count > 0 ? verse.count : 1;
  state.counters["verse_trips"] = verse.trips / verses;
  state.counters["verse_logins"] = verse.logins / verses;
  state.counters["verse_ms"] = verse.ms / verses;
}

// Runs once without delay and once with 50 ms, where four answers awaited in turn cost at least
// 200 ms.
BENCHMARK(BM_MemberFlowOverOdbc)->Arg(0)->Arg(50)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the QApplication, which picks its platform plugin when constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  vl::browser::prepareProcess();
  QApplication app(argc, argv);
  // The flow closes windows between steps, and Qt must not take the last one closed as the end of
  // the program.
  QApplication::setQuitOnLastWindowClosed(false);
  vl::browser::WebBrowser::setViewsAllowed(false);
  vl::sound::setPlayHook([](const QString&) {});
  vl::forms::setMsgBoxHook([](const QString&, const QString&) {});
  vl::forms::setTwipsPerPixel(15);
  vl::text::setClientClockFixed(QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
