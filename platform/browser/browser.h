// The web-browser control WB1. It exists from its window's Load and keeps every Navigate; the
// web view itself (QtWebEngine, in a module loaded on first use so the program starts without it)
// is made after the control's first paint, or once a navigation is asked for after its window's
// first paint (shown or hidden, a navigation goes out when it is asked for), and takes the queued
// navigations in order.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/browser/view_backend.h"
#include "platform/forms/control.h"

namespace vl::browser {

// Call in main() before QApplication: QtWebEngine's process flags (as root Chromium needs
// --no-sandbox, only then). No shared GL context is asked for at start: it would load the GL
// driver into every start (about 50 to 150 ms and 55 MiB here) before any web view exists; the
// notices QtWebEngine prints about that are kept from the terminal.
void prepareProcess();

// A program that does not live in the program folder (a test, a bench) names the folder that holds
// the view module; set before the first view.
void setModuleFolder(const QString& folder);

class WebBrowser : public vl::forms::Control {
  Q_OBJECT
 public:
  WebBrowser(vl::forms::Container* parent, const char* name = nullptr);
  ~WebBrowser() override;

  void Navigate(const QString& url);
  void Navigate(const QString& url, int flags, const QString& target, const QByteArray& postData,
                const QString& headers);

  // Every navigation asked for, in order (tests read the URLs and post bodies).
  const std::vector<Navigation>& navigations() const { return history_; }
  QString LocationURL() const;

  bool hasView() const { return backend_ != nullptr; }
  // Makes the view now (normally it comes after the first paint). False when the module is missing.
  bool createView();
  // Whether the view will be made on the event loop (tests).
  bool viewScheduled() const { return viewScheduled_ && !backend_; }
  // Tests and headless runs: keep the view from being made (navigations are still recorded).
  static void setViewsAllowed(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pump();
  void scheduleView();
  std::vector<Navigation> history_;
  std::vector<Navigation> pending_;
  std::unique_ptr<ViewBackend> backend_;
  bool busy_ = false, viewScheduled_ = false, windowPainted_ = false;
  friend class BrowserHost;
};

}  // namespace vl::browser
