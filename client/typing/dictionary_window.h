// The Bible dictionary: the member types a word, gets the headwords of bibledic that contain it,
// and reads the description of the one chosen. Modeless; it stays open until the member closes it.
#pragma once

#include <QString>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace vl::typing {

// The LIKE pattern of "contains the text": "%" + the text + "%". The text's own "%", "_" and
// "[set]" keep their pattern meaning (the member may search with them); nothing is escaped.
QString containsPattern(const QString& text);

// A description as the window shows it: each CR LF becomes one blank, then each "다." ends its
// line; a lone CR or LF stays (the box breaks no line at it).
QString dictionaryDescription(const QString& bigo);

class C_FrmDic : public vl::forms::Form {
  Q_OBJECT
 public:
  C_FrmDic();

  // ---- Controls
  vl::forms::Image Image1{this, "Image1"};        // picture band behind the search box
  vl::forms::TextBox Text1{this, "Text1"};        // the search text
  vl::forms::Image Command1{this, "Command1"};    // picture button: runs the search
  vl::forms::ListBox List1{this, "List1"};        // the headwords found
  vl::forms::TextBox Text2{this, "Text2", true};  // description of the chosen headword

  // ---- Events
  void Command1_Click();
  void Text1_KeyPress(int& keyAscii);
  void List1_Click();

 protected:
  void Form_Activate() override;
  void Form_Resize() override;

 private:
  void Search();
};

// Shows the dictionary window, made on first use; when it is open already it comes to the front.
C_FrmDic* openDictionaryWindow();
// The dictionary window now open, if any.
C_FrmDic* dictionaryWindow();

}  // namespace vl::typing
