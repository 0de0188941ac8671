/*
 * Plays small generated WAV files through the sound module and watches its playing state, with a
 * hook in place of playback where the calls alone matter. The suite's setup points PULSE_SERVER at
 * a private server or at a socket that does not exist, and does so before the application object
 * and the first sound. Playback goes on in the background, so the tests run the event loop in
 * waitFor until the state changes. The order of the tests counts: once a sound has loaded the
 * playback library, the check that it is absent could no longer hold.
 */
#include <gtest/gtest.h>

#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "platform/sound/sound.h"

// Built twice: without a sound device, and with a private PulseAudio server on a null sink.
#ifndef VL_WITH_DEVICE
#define VL_WITH_DEVICE 0
#endif

namespace {

// A 16-bit mono tone.
QByteArray wave(int ms) {
  // Whole samples by integer division: 200 ms gives 22050 * 200 / 1000 = 4410 samples, or 8820
  // bytes. The product is an int and overflows above about 97 seconds.
  const int rate = 22050, samples = rate * ms / 1000;
  QByteArray pcm;
  for (int i = 0; i < samples; ++i) {
    const qint16 v = static_cast<qint16>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
    pcm.append(reinterpret_cast<const char*>(&v), 2);
  }
  QByteArray out;
  QDataStream s(&out, QIODevice::WriteOnly);
  // RIFF numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
  s.setByteOrder(QDataStream::LittleEndian);
  s.writeRawData("RIFF", 4);
  // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
  // the data chunk's header make 36. For 8820 bytes of samples it is 8856.
  s << quint32(36 + pcm.size());
  s.writeRawData("WAVEfmt ", 8);
  // Format chunk: its length, PCM, one channel, the sample rate, 44100 bytes a second, 2 bytes a
  // sample frame and 16 bits a sample.
  s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
    << quint16(16);
  s.writeRawData("data", 4);
  s << quint32(pcm.size());
  s.writeRawData(pcm.constData(), pcm.size());
  return out;
}

// Runs the loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& cond, int ms) {
  QDeadlineTimer deadline(ms);
  while (!cond() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Asked once more, so that a change made by the last pass of the loop still counts.
  return cond();
}

QTemporaryDir* pulseDir = nullptr;
QProcess* pulse = nullptr;

class SoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (VL_WITH_DEVICE) {
      pulseDir = new QTemporaryDir;
      const QString socket = pulseDir->path() + QStringLiteral("/native");
      const QString exe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
      // With no pulseaudio found the pointer stays null, and SetUp then fails the tests with a
      // message that names the package.
      if (!exe.isEmpty()) {
        pulse = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), pulseDir->path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pulseDir->path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), pulseDir->path() + QStringLiteral("/rt"));
        pulse->setProcessEnvironment(env);
        // The server stays a child of the test, so kill() ends it, and it does not leave when
        // idle. With -n it skips its default script and loads just the null sink and the socket
        // named here.
        pulse->start(exe, {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                           QStringLiteral("-n"), QStringLiteral("--use-pid-file=false"),
                           QStringLiteral("--load=module-null-sink sink_name=vlnull"),
                           QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1")
                               .arg(socket)});
        // The socket's appearance tells that the server takes connections; waitForFinished serves
        // as a 20 ms pause.
        QDeadlineTimer up(5000);
        while (!QFile::exists(socket) && !up.hasExpired()) pulse->waitForFinished(20);
      }
      qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socket));
    } else {
      qputenv("PULSE_SERVER", "unix:/nonexistent/vl-no-sound");
    }
    // QGuiApplication keeps references to argc and argv for its whole life, so they must outlast
    // this function.
    static int argc = 1;
    static char arg0[] = "sound_test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) new QGuiApplication(argc, argv);
    vl::sound::setModuleFolder(QStringLiteral(VL_PROGRAM_DIR));
  }
  static void TearDownTestSuite() {
    // The server is ended before its folder is removed, because its socket and runtime files lie
    // in there.
    if (pulse) {
      pulse->kill();
      pulse->waitForFinished(3000);
      delete pulse;
      pulse = nullptr;
    }
    delete pulseDir;
    pulseDir = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    if (VL_WITH_DEVICE && (!pulse || pulse->state() != QProcess::Running)) {
      FAIL() << "pulseaudio (scripts/install-deps.sh installs it) did not start";
    }
  }
  // Hooks may hold references to locals of the test body, which are gone by now.
  void TearDown() override { vl::sound::setPlayHook(nullptr); }
  QString file(const char* name, const QByteArray& bytes) {
    const QString path = tmp_.path() + QLatin1Char('/') + QLatin1String(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QTemporaryDir tmp_;
};

// Whether QtMultimedia is in the process.
bool multimediaLoaded() {
  // The kernel lists the mapped libraries here; if the list cannot be read, the answer is false.
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Runs first: the playback module is loaded by the first sound, not before.
TEST_F(SoundTest, PlaybackLoadsWithTheFirstSound) {
  // With a hook set, a call is recorded without loading the playback library; the call after the
  // hook is removed loads it, even for a missing file.
  vl::sound::setPlayHook([](const QString&) {});
  vl::sound::play(QStringLiteral("ddang.wav"));
  vl::sound::setPlayHook(nullptr);
  EXPECT_FALSE(vl::sound::playingNow());
  EXPECT_FALSE(multimediaLoaded());
  vl::sound::play(tmp_.path() + QStringLiteral("/missing.wav"));
  EXPECT_TRUE(multimediaLoaded());
}

TEST_F(SoundTest, HookRecordsEveryCall) {
  QStringList played;
  vl::sound::setPlayHook([&](const QString& p) { played << p; });
  vl::sound::play(QStringLiteral("/nowhere/login.wav"));
  vl::sound::play(QStringLiteral("ddang.wav"));
  vl::sound::play(QStringLiteral("ddang.wav"));
  EXPECT_EQ(played, (QStringList{QStringLiteral("/nowhere/login.wav"), QStringLiteral("ddang.wav"),
                                 QStringLiteral("ddang.wav")}));
  EXPECT_FALSE(vl::sound::playingNow());
}

TEST_F(SoundTest, BadFilesPlayNothingAndNeverBlock) {
  // The length is given because the text holds zero bytes: 4 for "RIFF", 4 for the size and 8 for
  // the rest.
  const QStringList paths = {file("damaged.wav", QByteArray("RIFF\x10\0\0\0WAVEjunk", 16)),
                             file("empty.wav", QByteArray()), tmp_.path() + QStringLiteral("/missing.wav"),
                             tmp_.path(), QString()};
  QElapsedTimer t;
  t.start();
  for (const QString& p : paths) {
    vl::sound::play(p);
    EXPECT_FALSE(waitFor([] { return vl::sound::playingNow(); }, 300)) << p.toStdString();
  }
  // The waits alone take 5 * 300 = 1500 ms, which leaves 3500 ms for the five calls themselves.
  EXPECT_LT(t.elapsed(), 5000);
}

TEST_F(SoundTest, PlaysAsynchronouslyAndTheNextSoundReplacesIt) {
  const QString longer = file("start.wav", wave(3000));
  const QString shorter = file("jang.wav", wave(200));
  QElapsedTimer t;
  t.start();
  vl::sound::play(longer);
  EXPECT_LT(t.elapsed(), 1000);  // returns before the sound has played
  if (!VL_WITH_DEVICE) {
    EXPECT_FALSE(waitFor([] { return vl::sound::playingNow(); }, 300));
    return;
  }
  ASSERT_TRUE(waitFor([] { return vl::sound::playingNow(); }, 2000));
  vl::sound::play(shorter);
  // The short one ends long before the three seconds of the first would have.
  EXPECT_TRUE(waitFor([] { return !vl::sound::playingNow(); }, 2000));
  // Less than the 3000 ms of the first sound, so that one was cut off and did not run out.
  EXPECT_LT(t.elapsed(), 2500);
  vl::sound::play(longer);
  ASSERT_TRUE(waitFor([] { return vl::sound::playingNow(); }, 2000));
  vl::sound::play(tmp_.path() + QStringLiteral("/missing.wav"));
  // Asked without running the loop: a file that cannot be played still stops the current sound
  // before play returns.
  EXPECT_FALSE(vl::sound::playingNow());
}

}  // namespace
