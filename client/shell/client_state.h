// The client's process-wide state (Module1): who is logged in, the Bible choice, the counters,
// the display settings, the server time and the shared statement objects.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/data/ado.h"

namespace vl::client {

struct Module1State {
  // Data access
  vl::data::ConnectionPtr G_MainConn;
  vl::data::ConnectionPtr G_MemberConn;
  QString G_MemberConnStr;
  QString G_Sql;
  vl::data::RecordsetPtr G_Rs;
  vl::data::CommandPtr G_Cmd;

  // Member
  double G_MemberNum = 0;  // an integer held in a 64-bit floating value
  QString G_MemberId, G_MemberPW, G_MemberName, G_MemberDBInfo;
  bool G_LoggedIn = false;
  bool G_SaveID = false, G_SavePW = false;
  QString G_MCode;
  QString G_SessionCode, G_DBSessionCode;

  // Counters and server time
  int32_t G_TotalCnt = 0;
  int32_t G_WeekCnt = 0;
  int16_t G_TodayCnt = 0;
  int16_t G_WeekDate = 0;
  QString G_LastDate;
  int16_t G_ReadRound = 0;
  QString G_ServerTime;

  // Bible choice
  QString G_BibleVersion;  // HRV, HEV, HEB, NIV
  QString G_Kind;          // hrv, heb, niv
  QString G_SubText;       // lower-case Korean text beside NIV
  int16_t G_BookNum = 0;

  // Display settings
  int16_t G_Skin = 0;
  QString G_FontSize;
  QString G_FontKor, G_FontEng;
  QString G_BibleKind;
  int16_t G_Bold = 0;
  QString G_TypeMode;
  int16_t G_Sound = 0;
  int16_t G_ShowDone = 0;
  int16_t G_ConfirmExit = 0;

  // Start-up data
  QString G_BookNamesKo, G_BookNamesEn, G_FontList;
};

// The one record of the process.
Module1State& M();
// Back to the values at process start (tests).
void resetModule1();

// The member number as plain digits ("12345", never "12345.000000").
QString memberNumText();

// Connection procedures: a new connection object each time; failures are not reported.
void Open_MainDB();
void Close_MainDB();
void Open_MemberDB();
void Close_MemberDB();

// Sets G_ServerTime from Now_Time; on any failure shows "서버 시간을 불러오지 못하였습니다" and ends
// the program at once (no window's closing handling runs).
void Get_NowTime();

// Makes sure "Txt" exists and creates the day's typed-text file with its first line.
// Returns false when the folder or file could not be made (the caller decides what follows).
bool Write_LoginTxt();

// A server value as part of a file name that stays in its folder: "/" becomes "%2F" and NUL
// "%00"; every other character, "%" too, stays, so every name without them is unchanged.
QString fileNamePart(const QString& value);

// The day's TypingLogFile: the existing file of the member and client date (found without regard
// to case, as Windows matches names), or the path it would have.
QString typingLogPath();
// Appends one verse record ("[" + title + "] " + typed, then the empty line) to the day's file,
// whole or not at all; false (and the file as it was) when it cannot be opened or written.
bool Append_TxtRecord(const QString& title, const QString& typed);

}  // namespace vl::client
