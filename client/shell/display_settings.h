// The member's display settings (one Chookie_info row per member on the main database), mirrored in
// the process-wide values of M(). Every statement skips its own failure; nothing is reported.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/data/ado.h"

namespace vl::client {

// The client's own values for a member without a settings row.
struct DisplayDefaults {
  static constexpr int16_t skin = 1;
  static constexpr const char* fontSize = "11";
  static constexpr const char* fontKor = "굴림";
  static constexpr const char* fontEng = "Vernada";
  static constexpr const char* bibleKind = "hrv";
  static constexpr int16_t bold = 0;
  static constexpr const char* typeMode = "jang";
  static constexpr int16_t showDone = 1;
  static constexpr int16_t confirmExit = 1;
  static constexpr int16_t sound = 1;
};

// The bigo text: show finished books, confirm exit, sound, joined by ";".
QString composeBigo(int16_t showDone, int16_t confirmExit, int16_t sound);

// Reads the settings of the current row of rs into M(), each value by itself: a missing, Null or
// unconvertible column (or bigo part) leaves that one value as it was.
void readSettingsRow(const vl::data::Recordset& rs);

// Sets the ten values to the client's defaults.
void applyDefaultSettings();

// Loads G_MCode and the settings of the logged-in member (G_MemberNum); without a row (or when the
// query fails) creates it with input_chookie, applies the client's defaults and sets G_SaveID and
// G_SavePW to false. Then setBoxes(G_ShowDone, G_ConfirmExit) sets CCB and Check_End, whose Click
// runs when the state changes. MainDB is closed before setBoxes runs.
using SettingsBoxes = std::function<void(int16_t showDone, int16_t confirmExit)>;
void Set_MDB(const SettingsBoxes& setBoxes = {});

// Writes the ten values of the logged-in member to its row; a missing row (or a failed query) is
// only created with input_chookie, and nothing is written in that call.
void Save_Chookie();

// Click of CCB: G_ShowDone = the box's state, then the save. The window refills the dashboard.
void ShowDone_Changed(int16_t boxState);
// Click of Check_End: G_ConfirmExit = the box's state, then the save.
void ConfirmExit_Changed(int16_t boxState);
// Press on a Bible button ("hrv", "hev", "heb", "niv"): stored and saved only while a member is
// logged in; returns whether it was.
bool BibleButton_Pressed(const QString& bibleKind);

}  // namespace vl::client
