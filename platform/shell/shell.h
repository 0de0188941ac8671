// Starting programs and the system browser, never through a shell.
#pragma once

#include <QString>

namespace vl::shell {

// The browser command used when the settings name none.
inline constexpr const char* kDefaultBrowserCommand = "xdg-open";

// Starts a program of the program folder by its file name, detached. A Windows ".exe" ending is
// dropped (programs have none here). Only a plain file name is accepted; false when the program
// is missing, not executable or could not be started.
bool startProgram(const QString& programFolder, const QString& name);

// Opens the URL with the browser command (a program and its own arguments, split like a command
// line but never given to a shell); the URL is passed as one further argument. An empty command
// means xdg-open. A URL that could pass for an option (leading "-") is refused.
bool openUrlInBrowser(const QString& url, const QString& browserCommand);

// Whether the program runs as root (the web view needs its sandbox off then).
bool isRoot();

}  // namespace vl::shell
