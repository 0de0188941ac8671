#include "client/typing/print_module.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

#include "common/reg_module.h"
#include "platform/forms/controls.h"
#include "platform/print/printer.h"

namespace vl::typing {

namespace {
// Whole numbers round to the nearest, halves to the even neighbour.
int32_t whole(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
constexpr int kFieldInset = 30;  // twips between the field's edge and a left or right aligned text
}  // namespace

QStringList displayedLines(const vl::forms::TextBox& box) {
  QPlainTextEdit* edit = box.textEdit();
  if (!edit) return {box.Text()};
  QTextDocument* doc = edit->document();
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  QStringList lines;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    layout->blockBoundingRect(b);  // lays the block out at the box's width when it is not yet
    const QString text = b.text();
    const QTextLayout* tl = b.layout();
    if (!tl || tl->lineCount() == 0) {
      lines << text;
      continue;
    }
    for (int i = 0; i < tl->lineCount(); ++i) {
      const QTextLine l = tl->lineAt(i);
      lines << text.mid(l.textStart(), l.textLength());
    }
  }
  if (lines.isEmpty()) lines << QString();
  return lines;
}

QString Get_Line(const vl::forms::TextBox& box, int index) {
  const QStringList lines = displayedLines(box);
  if (index < 0 || index >= lines.size()) return {};
  return printLine(lines.at(index));
}

QString printLine(const QString& line) { return vl::common::Left_Bytes(line, kPrintLineBytes); }

int32_t Get_LineCount(const vl::forms::TextBox& box) { return static_cast<int32_t>(displayedLines(box).size()); }

void Print_Text(int32_t width, const QString& text, const QString& alignment) {
  auto& p = vl::print::printer();
  const int32_t w = whole(p.TextWidth(text));
  const int32_t s = width - w;
  double x = 0;
  int32_t next = G_PrtX;
  if (alignment == QStringLiteral("좌")) {
    x = G_PrtX + kFieldInset;
    next = G_PrtX + width;
  } else if (alignment == QStringLiteral("중")) {
    x = whole(G_PrtX + s / 2.0);
    next = whole(x + w + (s - s / 2.0));
  } else if (alignment == QStringLiteral("우")) {
    x = G_PrtX + s - kFieldInset;
    next = G_PrtX + width;
  } else {
    return;
  }
  p.CurrentX = x;
  p.CurrentY = G_PrtY;
  p.Print(text);
  G_PrtX = next;
}

}  // namespace vl::typing
