// The HTML pages of the stand-in web host, our own.
#pragma once

#include <QByteArray>
#include <QString>

namespace vl::webhost {

// The page for a path (not decoded) and its query; method and body for the login post.
QByteArray pageFor(const QString& method, const QString& path, const QString& query, const QByteArray& body);

}  // namespace vl::webhost
