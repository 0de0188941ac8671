// Stand-in servers (minimal text) in a folder and the settings that point at them; for tests and
// benchmarks alike (no test framework here).
#pragma once

#include <QString>

#include "platform/data/ado.h"
#include "platform/settings/settings.h"
#include "server/setup.h"

namespace vl::test {

// The servers under root: the minimal text, with the Korean text of that folder when one is given.
inline bool makeStandInServers(const QString& root, QString* error, const QString& koreanJsonDir = {}) {
  vl::server::SetupOptions o;
  o.textSource = vl::server::TextSource::Minimal;
  o.koreanJsonDir = koreanJsonDir;
  QString log;
  return vl::server::createServers(root, o, &log, error);
}

// SQLite stand-ins under root on the demo main server and member net.
inline vl::settings::Settings standInSettings(const QString& root) {
  vl::settings::Settings s;
  s.provider.kind = vl::data::ProviderKind::Sqlite;
  s.provider.sqliteRoot = root;
  s.server.DB_Server = QString::fromLatin1(vl::server::kMainHost);
  s.server.DB_MemberNet = QString::fromLatin1(vl::server::kMemberNet);
  return s;
}

}  // namespace vl::test
