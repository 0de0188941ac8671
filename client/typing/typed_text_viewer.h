// The viewer of the typed-text files in the program folder's "Txt": the member's own files or
// everyone's, the chosen file with its number of lines, and the printing of those lines on the
// default printer. Modeless; edits in the box are never saved.
#pragma once

#include <QString>

#include "platform/forms/controls.h"
#include "platform/forms/file_list.h"
#include "platform/forms/form.h"

namespace vl::typing {

// The folder of the typed-text files.
QString typedTextFolder();

// A typed-text file as the viewer shows it: read in code page 949, every line followed by CR LF.
// False when the file cannot be opened or read.
bool readTypedText(const QString& path, QString* text);

class C_FrmTxt : public vl::forms::Form {
  Q_OBJECT
 public:
  C_FrmTxt();

  // ---- Procedures
  void Load_Txt();
  void Set_Print();

  // ---- Controls
  vl::forms::FileListBox File1{this, "File1"};    // the typed-text files; a click opens one
  vl::forms::TextBox Text1{this, "Text1", true};  // text of the chosen file (edits are never saved)
  vl::forms::Label Label2{this, "Label2"};        // fixed caption "총 라인 :"
  vl::forms::Label Label1{this, "Label1"};        // number of lines of Text1
  vl::forms::Image Command2{this, "Command2"};    // picture button: the member's own files
  vl::forms::Image Command3{this, "Command3"};    // picture button: every member's files
  vl::forms::Image Command1{this, "Command1"};    // picture button: print

  // ---- Events
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void File1_Click();
  void Text1_Change();

 protected:
  void Form_Load() override;
  void Form_Resize() override;
};

// Shows the viewer, made on first use; when it is open already it only comes to the front.
C_FrmTxt* openTextViewer();
// The viewer now open, if any.
C_FrmTxt* textViewer();

}  // namespace vl::typing
