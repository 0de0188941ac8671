// The file entry of an Update_Info row and the updater's rules that touch no control.
#pragma once

#include <QString>

namespace vl::updater {

// "remote path;local subfolder;file name" (further fields are ignored).
struct UpdateEntry {
  QString remotePath;     // appended to http://<typing host>/pub/ unchanged
  QString localSubfolder; // empty (the program folder) or beginning with "\"
  QString fileName;       // the file's name in that folder
};

// Splits an entry at ";"; false when it has fewer than three fields.
bool parseUpdateEntry(const QString& text, UpdateEntry* out);

// Where the entry's file goes, relative to the program folder with "/" between folders
// ("versalune.txt", "sub/lib.so"). Empty when it would lead elsewhere: a subfolder that does not
// begin with "\" (it would be joined to the folder's own name), a parent-folder step, a drive, a
// folder part or a NUL in the file name, or no file name.
QString targetRelativePath(const UpdateEntry& entry);

// Whether "/pub/" + the remote path stays below /pub/ on any server: no segment (between "/" or
// "\\") is "..", written plainly or percent-encoded once or several times over ("%2e%2e",
// "%252e."), and no escape decodes to a NUL or to a byte no UTF-8 text holds (0xC0, 0xC1: the
// overlong forms of "." and "/").
bool remotePathStaysInPub(const QString& remotePath);

// The progress bar's step for n entries: 10000 / n rounded to the nearest whole number, halves to
// the even one.
int barStep(int n);

// Whether a row's version counts as installed: the recorded version begins with it.
bool countsAsInstalled(const QString& rowVersion, const QString& regVersion);

}  // namespace vl::updater
