#include "client/typing/line_breaking.h"

namespace vl::typing {

QString trimBlanks(const QString& s) {
  int b = 0, e = s.size();
  while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
  while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}

QStringList wrapTranslation(const QString& text, double widthPx, double twipsX, const WidthFn& width) {
  const QStringList words = text.split(QLatin1Char(' '));
  QStringList lines;
  QString caption;
  for (int j = 0; j + 1 < words.size(); ++j) {
    const QString before = caption;
    caption = caption + QLatin1Char(' ') + words.at(j);
    if (width(caption) >= widthPx * twipsX) {
      lines << trimBlanks(before);
      caption = words.at(j);
    }
  }
  // The last word is measured as well, so no line passes the width (it breaks only after a word:
  // a word wider than the width alone keeps its line).
  const QString last = caption + QLatin1Char(' ') + words.last();
  if (width(last) >= widthPx * twipsX && !trimBlanks(caption).isEmpty()) {
    lines << trimBlanks(caption);
    lines << trimBlanks(words.last());
  } else {
    lines << trimBlanks(last);
  }
  return lines;
}

namespace {
void mark(std::vector<int16_t>& lineDone, int d, int16_t value) {
  if (d < 0) return;
  if (static_cast<std::size_t>(d) >= lineDone.size()) lineDone.resize(d + 1, 0);
  lineDone[d] = value;
}
}  // namespace

LayoutResult breakLines(const LayoutInput& in, std::vector<int16_t>& lineDone) {
  LayoutResult r;
  const bool chapterMode = isChapterMode(in.typeMode);
  if (chapterMode) {
    for (const QString& item : in.list1) r.layoutTxt += item + QStringLiteral(" # ");
  } else {
    r.layoutTxt = in.list1.value(in.curJul - 1) + QLatin1Char(' ');
  }
  const QString t = trimBlanks(r.layoutTxt);
  if (t.isEmpty() || t.size() == 2) {
    r.fatal = true;
    return r;
  }

  const double limitPx = in.niv ? kLayoutWidthNivPx : kLayoutWidthPx;
  r.bScript2 << QStringLiteral("1");
  int v = 1, d = 0;
  QString line;
  double linePx = 0;  // the line's width so far (fast path)
  const bool fast = static_cast<bool>(in.wordPx);
  const QStringList words = r.layoutTxt.split(QLatin1Char(' '));
  for (const QString& w : words) {
    if (w == QLatin1String("#")) {
      mark(lineDone, d, v < in.curJul ? -1 : 0);
      if (!trimBlanks(line).isEmpty()) {
        ++v;
        r.bScript << line;
        r.bScript2 << QString::number(v);
        ++d;
      }
      line.clear();
      linePx = 0;
      if (in.niv) {
        r.transLines += wrapTranslation(in.list2.value(v - 1), kTransCountWidthPx, in.twipsX, in.transWidth).size();
      }
      continue;
    }
    const double wordPx = fast ? in.wordPx(w) : 0;
    const double trialTwips =
        fast ? (linePx + in.blankPx + wordPx) * in.twipsX : in.modelWidth(line + QLatin1Char(' ') + w);
    if (trialTwips / in.twipsX < limitPx) {
      line += w + QLatin1Char(' ');
      linePx = linePx + wordPx + in.blankPx;
    } else if (trimBlanks(line).isEmpty()) {
      // A word wider than the line at its start takes a line of its own; no empty line is counted,
      // so the text and verse-start lists stay in step.
      line = w + QLatin1Char(' ');
      linePx = 0 + wordPx + in.blankPx;
    } else {
      r.bScript2 << QString();
      r.bScript << line;
      mark(lineDone, d, chapterMode && v < in.curJul ? -1 : 0);
      ++d;
      line = w + QLatin1Char(' ');
      linePx = 0 + wordPx + in.blankPx;
    }
  }
  if (!chapterMode) {
    r.bScript << line;
    r.bScript2 << QString();
  } else {
    --d;
  }
  r.lastLine = d;
  if (static_cast<int>(lineDone.size()) <= d) lineDone.resize(d + 1, 0);
  return r;
}

}  // namespace vl::typing
