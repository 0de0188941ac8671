// What the browser control and its web view module share: a navigation and the view's interface.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

namespace vl::browser {

// Navigation flags.
enum NavFlags : int { navOpenInNewWindow = 1, navNoHistory = 2, navNoReadFromCache = 4, navNoWriteToCache = 8 };

struct Navigation {
  QString url;
  int flags = 0;
  QString target;
  QByteArray postData;  // non-empty: a POST
  QString headers;      // "Name: value" lines joined by CR LF
};

// What the view module gives the control.
class ViewBackend {
 public:
  virtual ~ViewBackend() = default;
  virtual QWidget* widget() = 0;
  // Starts one navigation; `done` runs when it has finished (or failed).
  virtual void navigate(const Navigation& nav, std::function<void()> done) = 0;
  virtual QString currentUrl() const = 0;
};

}  // namespace vl::browser
