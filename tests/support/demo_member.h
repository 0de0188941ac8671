// The demo member logged in on the stand-ins of the current settings, set to type the Korean
// text from Ruth (the state the typing window opens on); for tests and benchmarks alike.
#pragma once

#include "client/shell/book_names.h"
#include "client/shell/client_state.h"
#include "client/shell/display_settings.h"
#include "platform/data/ado.h"
#include "platform/settings/settings.h"
#include "server/setup.h"

namespace vl::test {

inline void logInDemoTypist(const vl::settings::Settings& s) {
  vl::client::resetModule1();
  auto& m = vl::client::M();
  m.G_MemberNum = vl::server::kDemoMemberNumber;
  m.G_MemberId = QStringLiteral("demo");
  m.G_LoggedIn = true;
  m.G_MemberConnStr = vl::data::composeConnectionText(
      s.server.DB_Password, s.server.DB_User, QString::fromLatin1(vl::server::kMemberCatalog),
      s.server.DB_MemberNet + QString::fromLatin1(vl::server::kMemberOctet), s.server.DB_Port);
  m.G_Kind = QStringLiteral("hrv");
  m.G_BibleVersion = QStringLiteral("HRV");
  m.G_SubText = QStringLiteral("hrv");
  m.G_BookNum = 8;
  m.G_BookNamesKo = QString::fromUtf8(vl::client::kBookNamesKo);
  m.G_BookNamesEn = QString::fromUtf8(vl::client::kBookNamesEn);
  vl::client::applyDefaultSettings();
}

}  // namespace vl::test
