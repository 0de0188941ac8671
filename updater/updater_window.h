// The updater's one window: reads the newest version's file list, fetches the files into the
// program folder while the bar advances, records the version and starts the client again.
#pragma once

#include <QString>
#include <functional>

#include "platform/forms/forms.h"

namespace vl::updater {

// The updater's own VersionText: major.minor.revision, decimal, no leading zeros.
QString ownVersionText();

// How the updater ends (at once by default; tests replace it).
extern std::function<void()> endUpdater;

class FrmMain : public vl::forms::Form {
  Q_OBJECT
 public:
  FrmMain();

  // ---- Procedures
  void Check_REG();
  void Run_Update();
  void DB_Set();

  // ---- Window state
  QString Row_Version;  // version text of the last Update_Info row DB_Set read

  // ---- Controls
  vl::forms::Image Image1{this, "Image1"};  // banner
  vl::forms::PictureBox Frame1{this, "Frame1"};  // progress frame
  vl::forms::Label Label1{&Frame1, "Label1"};  // status line, then the file being fetched
  vl::forms::Label Label2{&Frame1, "Label2"};  // files done / files to fetch
  vl::forms::Label PB1{&Frame1, "PB1"};  // progress bar
  vl::forms::ListBox List1{this, "List1"};  // hidden: the files to fetch
  vl::forms::Timer Timer2{this, "Timer2", 1000, true};  // starts the update once the window is shown
  vl::forms::Timer Timer1{this, "Timer1", 1000, false};  // starts the client after the update

  // ---- Events
  void Timer1_Timer();
  void Timer2_Timer();

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& cancel, vl::forms::UnloadMode mode) override;

 private:
  void Fetch_Entry(const QString& text);
  void Start_Client();
};

}  // namespace vl::updater
