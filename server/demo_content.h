// The demo content of the stand-in servers: notices, dictionary articles and the published-version row.
// All texts here are our own.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace vl::server {

struct Notice {
  QString title;
  QString date;
  QString content;
};
struct Article {
  QString word;
  QString text;
};

// Oldest first; the newest five are shown by the start-up window.
const std::vector<Notice>& demoNotices();
const std::vector<Article>& demoArticles();

// The demo Update_Info row's file: remote path under /pub/, and the UpdateEntry naming it.
QString demoUpdateRemotePath();
QString demoUpdateEntry();
QByteArray demoUpdateFileContent();

}  // namespace vl::server
