// URL download into a file (Download_File), shared by the client and the updater.
#pragma once

#include <QString>
#include <functional>

namespace vl::net {

struct DownloadOptions {
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 600;  // a whole program file over a slow line, but never forever
  // Called with the complete temporary file before it replaces the target; false discards it.
  // The updater checks program files' signatures here.
  std::function<bool(const QString& url, const QString& tempPath, const QString& targetPath)> accept;
};

// Fetches an http(s) URL into path. The body goes into a temporary file beside the target, which
// replaces the target only when it arrived whole with a 2xx status; on any failure the target is
// left as it was and false is returned. A target that is a symbolic link is refused.
bool Download_File(const QString& url, const QString& path);
bool Download_File(const QString& url, const QString& path, const DownloadOptions& options);

}  // namespace vl::net
