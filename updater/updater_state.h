// The updater's process-wide state (its Module1): its own connection, result set and statement
// text, the recorded version, and Download_File with the signature check of program files.
#pragma once

#include <QString>

#include "platform/data/ado.h"

namespace vl::updater {

struct Module1State {
  vl::data::ConnectionPtr G_MainConn;
  vl::data::RecordsetPtr G_Rs;
  QString G_Sql;
  QString G_RegVersion;  // the version this PC has recorded as installed
};

Module1State& M();
void resetModule1();  // tests

// A new connection on the main database each time; failures are not reported.
void Open_MainDB();
// Closing a connection that is not open does nothing.
void Close_MainDB();

// Fetches the URL into path (a temporary file that replaces the target only when whole). Every file
// but plain data (vl::net::needsSignature) replaces the target only when its detached signature
// (URL + ".minisig") verifies against the publisher's key ([Update] PublicKey), names the target's
// place in the program folder and a version not older than G_RegVersion; without a key such files
// are refused. The settings file and targets outside the program folder are refused, unfetched.
// A refusal is named on standard error.
bool Download_File(const QString& url, const QString& path);

// Whether a target is the settings file, which no update writes, signed or not: it names the key
// that is trusted and the programs that run. Any "versalune.ini" counts, in any folder and letter
// case, and the file settingsPath() names.
bool isSettingsFile(const QString& path);

// The target's path relative to the program folder ("sub/name"), both resolved through their
// real folders; empty when it lies elsewhere or its folder does not exist.
QString pathInProgramFolder(const QString& path);

}  // namespace vl::updater
