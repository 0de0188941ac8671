// The start-up window: the program's version, the five newest notices, the first contact with the
// main database, the update offer, and the hand-over to the main window or to the updater.
#pragma once

#include <QString>

#include "platform/forms/forms.h"

namespace vl::client {

// Shows the main window (main() sets it; the start image calls it before it unloads its window).
using ShowMainWindowFn = void (*)();
extern ShowMainWindowFn showMainWindow;

// The program's own VersionText: major.minor.revision, decimal, no leading zeros.
QString ownVersionText();

class C_FrmLogin : public vl::forms::Form {
  Q_OBJECT
 public:
  C_FrmLogin();

  // ---- Procedures
  void Save_Font();
  void Load_Font();
  void Check_REG();
  void DB_Set();

  // ---- Window state
  QString m_NewVersion;
  bool m_DBReady = false;
  QString m_FontFile;  // what Load_Font handed to the system

  // ---- Controls
  vl::forms::Label lblVersion{this, "lblVersion"};
  vl::forms::Label Label3{this, "Label3"};  // test-build note under the title
  vl::forms::Label Label1{this, "Label1"};  // status line (checking, ready, update, starting)
  vl::forms::Image Command2{this, "Command2"};  // start picture ("시작하기")
  vl::forms::CommandButton Command1{this, "Command1"};  // update button, shown when a newer version is published
  vl::forms::Label Label4{this, "Label4"};  // font copy progress bar
  vl::forms::ControlArray<vl::forms::Label> Lnum{this, "Lnum", 0, 4};
  vl::forms::ControlArray<vl::forms::Label> Gong_list{this, "Gong_list", 0, 4};
  vl::forms::PictureBox Pic_MSG{this, "Pic_MSG"};
  vl::forms::Label LMSG{&Pic_MSG, "LMSG"};
  vl::forms::Label CMSG{&Pic_MSG, "CMSG"};

  // ---- Events
  void Command1_Click();
  void Command2_Click();
  void CMSG_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;

 private:
  void DB_Fail();
  void centreMsgPanel();
  bool m_Starting = false;  // a second click while the fonts are collected is ignored
};

}  // namespace vl::client
