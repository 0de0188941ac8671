// URL download into a file (Download_File), shared by the client and the updater.
#pragma once

#include <QString>
#include <functional>

namespace vl::net {

struct DownloadOptions {
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 600;  // a whole program file over a slow line, but never forever
  // A host that sends less than this many bytes a second for this long ends the file as failed.
  long lowSpeedBytesPerSecond = 1024;
  long lowSpeedSeconds = 30;
  // Larger bodies fail; the program's largest library is a few hundred MiB.
  qint64 maxBytes = qint64(1) << 30;
  // The mode of a file that is new (called after accept); -1 takes 0666 less the umask. A file that
  // replaces another keeps the mode of the one it replaces.
  std::function<int()> newFileMode;
  // Called with the complete temporary file before it replaces the target; false discards it.
  // The updater checks program files' signatures here.
  std::function<bool(const QString& url, const QString& tempPath, const QString& targetPath)> accept;
};

// Fetches an http(s) URL into path. The body goes into a temporary file beside the target, which
// replaces the target only when it arrived whole with a 2xx status; on any failure the target is
// left as it was and false is returned. A target that is a symbolic link is refused. The URL goes
// out as written: nothing is decoded and no "." or ".." step is resolved; only bytes that cannot
// stand in a request line (blanks, controls, non-ASCII) are percent-encoded.
//
// The temporary file is ".<name>.part-<process id>-XXXXXX"; removeLeftoverDownloads clears those
// of processes that no longer run (a run that was killed).
bool Download_File(const QString& url, const QString& path);
bool Download_File(const QString& url, const QString& path, const DownloadOptions& options);

// Removes, in folder and below it (links are not followed), the temporary files of downloads whose
// process no longer runs. Returns how many it removed.
int removeLeftoverDownloads(const QString& folder);

// The bytes of url as they go on the wire (see Download_File).
QByteArray wireUrl(const QString& url);

}  // namespace vl::net
