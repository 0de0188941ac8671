/*
 * Moves the member's display settings between the shared values of M() and one database row.
 * Loading and saving both open the main database, look the row up, and close the database again;
 * when no row is found, both fall back to input_chookie. The change handlers store their value in
 * M() first and then save the whole set, because the save reads nothing but M(). Queries share
 * G_Rs for their result, so a row has to be read before the next query runs.
 */
#include "client/shell/display_settings.h"

#include <QStringList>
#include <cmath>
#include <optional>

#include "client/shell/client_state.h"
#include "client/shell/member_values.h"
#include "platform/forms/screen.h"

namespace vl::client {

namespace {

const QString kChookieTable = QStringLiteral("NUV.nuv2013.dbo.Chookie_info");

// The int16 bounds keep the narrowing cast from wrapping. An empty result is passed on, so callers
// can tell "no value" from 0.
std::optional<int16_t> floorInt16(const QVariant& v) {
  const auto n = floorIn(v, kInt16Min, kInt16Max);
  if (!n) return std::nullopt;
  return static_cast<int16_t>(*n);
}

std::optional<int16_t> roundInt16(const QVariant& v) {
  const auto n = roundIn(v, kInt16Min, kInt16Max);
  if (!n) return std::nullopt;
  return static_cast<int16_t>(*n);
}

QVariant column(const vl::data::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.hasField(n) ? rs.field(n) : QVariant();
}

// An empty optional leaves the target alone; this is how one bad column keeps its old value
// without disturbing the others.
template <typename T, typename U>
void keepOr(T& target, const std::optional<U>& value) {
  if (value) target = *value;
}

// input_chookie creates the member's row with the server's defaults.
void runInputChookie() {
  auto& m = M();
  m.G_Cmd = std::make_shared<vl::data::Command>();
  m.G_Cmd->activeConnection = m.G_MainConn;
  m.G_Cmd->commandText = QStringLiteral("input_chookie");
  m.G_Cmd->commandTimeout = 15;
  m.G_Cmd->appendParameter(QStringLiteral("@num"), vl::data::Command::ParamType::Integer, 4,
                           QVariant(static_cast<qlonglong>(std::llround(m.G_MemberNum))));
  m.G_Cmd->execute();
  m.G_Cmd.reset();
}

// A missing connection counts as a failed query, so callers handle both through the same false.
bool runQuery(const QString& sql, const QVariantList& params) {
  auto& m = M();
  m.G_Sql = sql;
  if (!m.G_MainConn) return false;
  return m.G_MainConn->execute(m.G_Sql, params, &m.G_Rs).ok;
}

// The settings row of the member: true when the query ran and found it (in G_Rs).
bool selectSettingsRow() {
  return runQuery(QStringLiteral("SELECT * FROM ") + kChookieTable + QStringLiteral(" WHERE num = ?"),
                  {memberNumText()}) &&
         M().G_Rs && !M().G_Rs->eof();
}

}  // namespace

QString composeBigo(int16_t showDone, int16_t confirmExit, int16_t sound) {
  return QString::number(showDone) + QLatin1Char(';') + QString::number(confirmExit) +
         QLatin1Char(';') + QString::number(sound);
}

void readSettingsRow(const vl::data::Recordset& rs) {
  auto& m = M();
  keepOr(m.G_Skin, floorInt16(column(rs, "hskin")));
  // Read as a number but kept as text: 11 becomes "11". Save_Chookie converts it back.
  if (const auto size = floorInt16(column(rs, "hfsize"))) m.G_FontSize = QString::number(*size);
  keepOr(m.G_FontKor, textOf(column(rs, "hfnt")));
  keepOr(m.G_FontEng, textOf(column(rs, "efnt")));
  if (const auto kind = textOf(column(rs, "hbkind"))) m.G_BibleKind = trimBlanks(*kind);
  keepOr(m.G_Bold, roundInt16(column(rs, "hboval")));
  if (const auto mode = textOf(column(rs, "htkind"))) m.G_TypeMode = trimBlanks(*mode);
  if (const auto bigo = textOf(column(rs, "bigo"))) {
    // The order of the targets must match composeBigo. "1;0;1" sets show done 1, confirm exit 0
    // and sound 1; "1;0" leaves G_Sound as it was, and parts after the third are ignored.
    const QStringList parts = bigo->split(QLatin1Char(';'));
    int16_t* targets[] = {&m.G_ShowDone, &m.G_ConfirmExit, &m.G_Sound};
    for (int i = 0; i < 3 && i < parts.size(); ++i) keepOr(*targets[i], floorInt16(parts[i]));
  }
}

void applyDefaultSettings() {
  auto& m = M();
  m.G_Skin = DisplayDefaults::skin;
  m.G_FontSize = QString::fromUtf8(DisplayDefaults::fontSize);
  m.G_FontKor = QString::fromUtf8(DisplayDefaults::fontKor);
  m.G_FontEng = QString::fromUtf8(DisplayDefaults::fontEng);
  m.G_BibleKind = QString::fromUtf8(DisplayDefaults::bibleKind);
  m.G_Bold = DisplayDefaults::bold;
  m.G_TypeMode = QString::fromUtf8(DisplayDefaults::typeMode);
  m.G_ShowDone = DisplayDefaults::showDone;
  m.G_ConfirmExit = DisplayDefaults::confirmExit;
  m.G_Sound = DisplayDefaults::sound;
}

void Set_MDB(const SettingsBoxes& setBoxes) {
  auto& m = M();
  vl::forms::setScreenMousePointer(vl::forms::vbHourglass);
  Open_MainDB();
  if (runQuery(QStringLiteral("SELECT Mcode FROM NUV.NUV2013.dbo.Login_Log WHERE num = ?"),
               {memberNumText()}) &&
      m.G_Rs && !m.G_Rs->eof()) {
    keepOr(m.G_MCode, textOf(m.G_Rs->field(0)));
  }
  if (selectSettingsRow()) {
    readSettingsRow(*m.G_Rs);
  } else {
    runInputChookie();
    // The new row is not read back: M() takes the client's defaults, whatever values the server
    // put into the row.
    applyDefaultSettings();
    m.G_SaveID = false;
    m.G_SavePW = false;
  }
  // Closed first because setting a box may run its Click, which calls Save_Chookie, and that opens
  // and closes the main database itself.
  Close_MainDB();
  if (setBoxes) setBoxes(m.G_ShowDone, m.G_ConfirmExit);
  vl::forms::setScreenMousePointer(vl::forms::vbCustom);
}

void Save_Chookie() {
  auto& m = M();
  vl::forms::setScreenMousePointer(vl::forms::vbHourglass);
  Open_MainDB();
  const QString bigo = composeBigo(m.G_ShowDone, m.G_ConfirmExit, m.G_Sound);
  // The lookup decides between update and creation, since an UPDATE on a missing row would change
  // nothing and report no error.
  if (selectSettingsRow()) {
    // The font size travels as a number when it is one; anything else is left to the server to refuse.
    bool sizeOk = false;
    // " 11 " is sent as the number 11, while "11.5" fails toInt and goes out as the text it is.
    const int size = m.G_FontSize.trimmed().toInt(&sizeOk);
    runQuery(QStringLiteral("UPDATE ") + kChookieTable +
                 QStringLiteral(" SET hskin = ?, hfsize = ?, hfnt = ?, efnt = ?, hbkind = ?, "
                                "hboval = ?, htkind = ?, bigo = ? WHERE num = ?"),
             {QVariant(static_cast<int>(m.G_Skin)), sizeOk ? QVariant(size) : QVariant(m.G_FontSize),
              m.G_FontKor, m.G_FontEng, m.G_BibleKind, QString::number(m.G_Bold), m.G_TypeMode, bigo,
              memberNumText()});
  } else {
    // The new row holds the server's values; those in M() reach it only with a later save.
    runInputChookie();
  }
  Close_MainDB();
  vl::forms::setScreenMousePointer(vl::forms::vbCustom);
}

void ShowDone_Changed(int16_t boxState) {
  M().G_ShowDone = boxState;
  Save_Chookie();
}

void ConfirmExit_Changed(int16_t boxState) {
  M().G_ConfirmExit = boxState;
  Save_Chookie();
}

bool BibleButton_Pressed(const QString& bibleKind) {
  if (!M().G_LoggedIn) return false;
  M().G_BibleKind = bibleKind;
  Save_Chookie();
  return true;
}

}  // namespace vl::client
