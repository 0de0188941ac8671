// The typing window on the embedded default: loading, typing, progress, completion, options, wheel.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include "client/typing/dictionary_window.h"
#include "client/typing/typed_text_viewer.h"
#include "client/typing/typing_rules.h"
#include "platform/ime/hangul_input.h"
#include "tests/typing/typing_fixture.h"

using vl::typing::C_MainTaza;

// Drives the real typing window against the fixture's test databases and checks what it shows,
// stores and logs. A test usually sets the stored position and the global options, opens the
// window, raises clicks or keys, then reads the controls and the tables. Position, mode and book
// must be set before the window opens, because the opening lays out the chapter from them. Tables,
// globals and the recorded sounds and messages last through a test, so loops over several cases
// reset what they compare. The later tests also look at painted pixels, at the lifetime of windows
// and at keys that arrive while a line is being accepted.
TEST_F(TypingFixture, OpensTheStoredPositionWithTitleLinesAndTheBox) {
  setPosition("002005");
  C_MainTaza* w = open();
  ASSERT_TRUE(w->isLoaded());
  EXPECT_EQ(w->Label1.Caption(), "룻기 2장 5절");
  EXPECT_EQ(w->Label2.Caption(), "현재 2장/전체 4장");
  EXPECT_EQ(w->Label3.Caption(), "현재 5절/전체 23절");
  EXPECT_TRUE(w->Label3.Visible());
  EXPECT_EQ(w->List1.size(), 23);
  // Chapter mode: the lines of verses 1 to 4 are typed; the box stands on the first line of verse 5.
  EXPECT_TRUE(w->box().Visible());
  // B_Script2 carries the verse number on the first line of a verse and is empty on its further
  // lines, so "5" also proves that the box isn't in the middle of the verse.
  EXPECT_EQ(w->B_Script2.value(w->Cur_Line), "5");
  for (int i = 0; i < w->Cur_Line; ++i) EXPECT_EQ(w->Line_Done[i], -1);
  // Time-span rows for the book and the chapter, once.
  EXPECT_EQ(member_->count("SELECT COUNT(*) FROM B_info WHERE Bnum = 8 AND M_idx = 1001 AND E_Time = ''"), 1);
  EXPECT_EQ(member_->count("SELECT COUNT(*) FROM Jang_info WHERE B_idx = '08002' AND M_idx = 1001"), 1);
  // The sheet needs more than the window: the scroll range follows it.
  EXPECT_GT(w->Picture1.Height(), w->ScaleHeight());
  EXPECT_GT(w->VScroll1.Max(), 0);
}

TEST_F(TypingFixture, ThreeChaptersCountOneVerseLess) {
  struct Case { int book; const char* key; const char* pos; };
  // The key and the position name the same chapter in two forms: "19072" is book 19, chapter 72,
  // and "072001" is chapter 72, verse 1.
  for (const Case c : {Case{19, "19072", "072001"}, Case{9, "09030", "030001"}, Case{47, "47013", "013001"}}) {
    SCOPED_TRACE(c.key);
    // A row for the chapter may exist already; deleting it first leaves exactly one, with the
    // count 20 from which the 19 below comes.
    member_->exec("DELETE FROM bjul_HRV WHERE idx = ?", {c.key});
    ASSERT_TRUE(member_->exec("INSERT INTO bjul_HRV (idx, jcnt) VALUES (?, 20)", {c.key}));
    // The text key is the chapter key plus three digits for the verse. Without at least one verse
    // the window would go back to the main window instead of opening.
    main_->exec("INSERT INTO HRV (idx, contents) VALUES (?, 'alpha beta')", {QString(c.key) + "001"});
    vl::client::M().G_BookNum = c.book;
    // Each book has its own position column, named b and the book number, so the column must
    // follow G_BookNum.
    setPosition(c.pos, "b" + QString::number(c.book));
    C_MainTaza* w = open();
    EXPECT_EQ(w->Max_Jul, 19);
    EXPECT_EQ(w->Label3.Caption(), "현재 1절/전체 19절");
    w->Unload();
  }
}

TEST_F(TypingFixture, ChapterWithoutVerseCountHidesTheVerseLine) {
  member_->exec("DELETE FROM bjul_HRV WHERE idx = '08001'");
  C_MainTaza* w = open();
  EXPECT_FALSE(w->Label3.Visible());
  // With no stored count the last verse has to come from somewhere, or the end of the chapter
  // could not be found.
  EXPECT_EQ(w->Max_Jul, 22);  // the verses of the text
  EXPECT_TRUE(w->box().Visible());
}

TEST_F(TypingFixture, ChapterWithoutTextGoesBackToTheMainWindowAndBeginsNothing) {
  // The chapter's rows are gone, or the stored position lies past the book's last chapter.
  struct Case { const char* name; const char* stored; const char* key; bool dropRows; };
  // Ruth has four chapters, so "005001" is a well-formed position that points at no text. That
  // case needs no rows removed.
  for (const Case c : {Case{"text rows missing", "001001", "08001", true}, Case{"past the end", "005001", "08005", false}}) {
    SCOPED_TRACE(c.name);
    mainMessages_.clear();
    mainShown_ = loginMode_ = 0;
    setPosition(c.stored);
    if (c.dropRows) main_->exec("DELETE FROM HRV WHERE idx LIKE '08001%'");
    C_MainTaza* w = open();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_GE(mainShown_, 1);
    EXPECT_EQ(loginMode_, 1);
    EXPECT_EQ(mainMessages_, QStringList({"검색된 성경구절이 없습니다"}));
    EXPECT_EQ(position(), c.stored);  // the stored position stays
    // A time span begun for a chapter that can't be typed would stay open, so neither the chapter
    // nor the book may have a row.
    EXPECT_EQ(member_->count("SELECT COUNT(*) FROM Jang_info WHERE B_idx = ?", {c.key}), 0);
    EXPECT_EQ(member_->count("SELECT COUNT(*) FROM B_info WHERE Bnum = 8"), 0);
  }
}

TEST_F(TypingFixture, DataErrorsGoBackToTheMainWindowAndKeepThePosition) {
  struct Case { const char* name; const char* stored; bool dropRow; };
  // "000000" has the right length and only digits but fails on its zero chapter. The case that
  // drops the progress row comes last, since the earlier ones need that row to hold their
  // position.
  for (const Case c : {Case{"not a position", "abc", false}, Case{"chapter zero", "000000", false},
                       Case{"no progress row", "001001", true}}) {
    SCOPED_TRACE(c.name);
    mainMessages_.clear();
    setPosition(c.stored);
    if (c.dropRow) member_->exec("DELETE FROM hrv_taza");
    C_MainTaza* w = open();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(mainMessages_, QStringList({"Versalune 데이타에 오류가 발생하였습니다"}));
    // Without the progress row there is no position to read back.
    if (!c.dropRow) EXPECT_EQ(position(), c.stored);
  }
}

TEST_F(TypingFixture, FinishedBookShowsItsPanelAndKeepsThePosition) {
  // Both stored forms of a finished book must lead to the same panel.
  for (const char* stored : {"yes", ""}) {
    SCOPED_TRACE(stored);
    sounds_.clear();
    setPosition(stored);
    C_MainTaza* w = open();
    ASSERT_TRUE(w->isLoaded());
    EXPECT_TRUE(w->Pic_Complete.Visible());
    EXPECT_EQ(w->Label14.Caption(), "룻기");
    EXPECT_EQ(sounds_, QStringList({"complete.wav"}));
    EXPECT_FALSE(w->Timer1.isRunning());
    EXPECT_FALSE(w->box().Visible());
    // Enter is not examined while the panel is up; the mode toggle lays nothing out.
    EXPECT_EQ(w->box().raiseKeyPress(13), 13);
    // Two clicks bring the mode back to where it was. With one click the second round would start
    // in verse mode, and its first click would not give "jul".
    w->Label9.raiseClick();
    EXPECT_EQ(vl::client::M().G_TypeMode, "jul");
    w->Label9.raiseClick();
    w->Label_home.raiseClick();
    EXPECT_FALSE(w->isLoaded());
    // Closing a window normally saves the verse in progress. Here that would replace the finished
    // mark with a position, so the stored text must be unchanged.
    EXPECT_EQ(position(), stored);
  }
}

TEST_F(TypingFixture, FinishedBibleStartsTheNextReadThrough) {
  QStringList sets;
  // The next read-through begins only when the whole Bible is finished, so the columns of the 66
  // books are set together.
  for (int b = 1; b <= 66; ++b) sets << QStringLiteral("b%1 = 'yes'").arg(b);
  ASSERT_TRUE(member_->exec("UPDATE hrv_taza SET total_cnt = 31102, week_cnt = 7, today_cnt = 3, " + sets.join(", ")));
  // The open row of read-through 0, with its empty end time, is what the window has to close
  // before it opens one for read-through 1.
  ASSERT_TRUE(member_->exec("INSERT INTO T_info (M_idx, B_read, Kind, S_Time, E_Time) VALUES (1001, 0, 'hrv', 'x', '')"));
  C_MainTaza* w = open();
  EXPECT_TRUE(w->All_Complete);
  EXPECT_EQ(member_->count("SELECT b_read FROM hrv_taza"), 1);
  // The total belongs to one read-through and starts again at 0, while the week and day counts go
  // by the calendar and carry on.
  EXPECT_EQ(member_->count("SELECT total_cnt FROM hrv_taza"), 0);
  EXPECT_EQ(member_->count("SELECT week_cnt FROM hrv_taza"), 7);
  EXPECT_EQ(member_->count("SELECT today_cnt FROM hrv_taza"), 3);
  for (int b = 1; b <= 66; ++b) EXPECT_EQ(position("b" + QString::number(b)), "001001");
  EXPECT_EQ(nuv2013_->count("SELECT Rcnt FROM Complete_History_hrv WHERE Mnum = 1001"), 1);
  EXPECT_EQ(member_->count("SELECT COUNT(*) FROM T_info WHERE B_read = 0 AND E_Time <> ''"), 1);
  EXPECT_EQ(member_->count("SELECT COUNT(*) FROM T_info WHERE B_read = 1 AND E_Time = ''"), 1);
  EXPECT_EQ(vl::client::M().G_ReadRound, 1);
  // The book-finished button leads to the whole-Bible panel, its button back without a save.
  w->Command1.raiseClick();
  EXPECT_TRUE(w->Picture2.Visible());
  EXPECT_TRUE(w->isLoaded());
  w->Command2.raiseClick();
  EXPECT_FALSE(w->isLoaded());
  EXPECT_EQ(setHome_, 1);
  // The books were just set back to their first verse. A save on the way out could move this
  // position or count a verse, so both are checked after the window has closed.
  EXPECT_EQ(position(), "001001");
  EXPECT_EQ(member_->count("SELECT total_cnt FROM hrv_taza"), 0);
}

TEST_F(TypingFixture, ClosingMidVerseStoresThatVerseAndRecordsTypedVerses) {
  C_MainTaza* w = open();
  ASSERT_TRUE(w->box().Visible());
  // Kept now because the log is searched for it after the window is gone.
  const QString firstLine = w->B_Script.value(0).trimmed();
  while (w->B_Script2.value(w->Cur_Line + 1).isEmpty()) typeLine(w);
  // The loop stops on the last line of verse 1, the one whose next line carries a verse number.
  // Accepting it completes the verse.
  typeLine(w);  // verse 1 ends
  EXPECT_EQ(w->Cur_Jul, 2);
  EXPECT_EQ(w->Label1.Caption(), "룻기 1장 2절");
  EXPECT_EQ(w->Caption(), "2");
  EXPECT_EQ(w->Label18.Caption(), "1");
  typeLine(w);  // the first line of verse 2 only
  w->Label_home.raiseClick();
  EXPECT_FALSE(w->isLoaded());
  // A verse is stored by its number alone, so a half-typed verse 2 is begun again at the next
  // opening, and the counts below stay at 1.
  EXPECT_EQ(position(), "001002");
  EXPECT_EQ(member_->count("SELECT total_cnt FROM hrv_taza"), 1);
  EXPECT_EQ(member_->count("SELECT today_cnt FROM hrv_taza"), 1);
  EXPECT_EQ(member_->value("SELECT last_date FROM hrv_taza").toString().left(10), "2024-03-02");
  EXPECT_EQ(loginMode_, 1);
  // One record per verse, in code page 949.
  QFile f(vl::client::typingLogPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  bool ok = false;
  const QString text = vl::text::fromAnsi(f.readAll(), &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(text.contains("[룻기 1장 1절]  " + firstLine)) << text.toStdString();
  // One title in the log means that the unfinished verse 2 left no record.
  EXPECT_EQ(text.count("[룻기"), 1);
}

TEST_F(TypingFixture, RefusedKeysAndButtons) {
  C_MainTaza* w = open();
  struct Case { int key, shift; const char* message; bool swallowed; };
  // Key 17 is Ctrl, 86 is V and 93 is the context-menu key; in the shift value 1 is Shift and 2 is
  // Ctrl. Key 93 brings its message and empties the box although the key itself passes on. With
  // Shift and Ctrl together, 86 is let through at this level.
  const Case cases[] = {
      {17, 2, "Ctrl키는 동작하지 않습니다", true},    {86, 2, "Ctrl키는 동작하지 않습니다", true},
      {93, 0, "속성/목록키는 동작하지 않습니다", false}, {86, 3, nullptr, false},
      {65, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    boxes_.clear();
    // The text is set afresh for each row, so an empty box afterwards shows that this key cleared
    // it.
    w->box().setText("abc");
    const int after = w->box().raiseKeyDown(c.key, c.shift);
    EXPECT_EQ(after == 0, c.swallowed);
    EXPECT_EQ(boxes_, c.message ? QStringList({c.message}) : QStringList());
    EXPECT_EQ(w->box().Text(), c.message ? "" : "abc");
  }
  boxes_.clear();
  w->box().setText("abc");
  w->User_Typ(0).raiseMouseDown(vl::forms::vbRightButton);
  EXPECT_EQ(boxes_, QStringList({"마우스 오른쪽 버튼은 동작하지 않습니다"}));
  EXPECT_EQ(w->box().Text(), "");
  QLineEdit* e = w->box().lineEdit();
  // The context menu and dropped text are two more ways to put text into the box without typing
  // it.
  EXPECT_EQ(e->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_FALSE(e->acceptDrops());

  // Real key presses: every key the platform binds to paste is refused as Ctrl+V is and pastes
  // nothing; ] and keys that carry a Hangul syllable (U+AC00, U+B85D) are typed, and only the
  // context-menu key is taken for it.
  QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
  struct KeyCase { QKeyCombination key; QString text; const char* message; QString after; };
  // 93 is also the character code of ], and U+B85D ends in the byte 5D, which is 93 again. Taking
  // the character, or only the low byte of the key, for a key code would mistake both for the
  // context-menu key.
  std::vector<KeyCase> keys = {
      {Qt::Key_BracketRight, "]", nullptr, "abc]"},
      {Qt::Key_BraceRight | Qt::ShiftModifier, "}", nullptr, "abc}"},
      {QKeyCombination::fromCombined(0xAC00), "가", nullptr, "abc가"},
      {QKeyCombination::fromCombined(0xB85D), "록", nullptr, "abc록"},
      {Qt::Key_Menu, "", "속성/목록키는 동작하지 않습니다", ""},
  };
  // The paste keys differ between platforms, so the list is asked from Qt at run time and each
  // entry becomes a further row.
  const QList<QKeySequence> paste = QKeySequence::keyBindings(QKeySequence::Paste);
  ASSERT_FALSE(paste.isEmpty());
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    // X11 binds more: Shift+Insert, Ctrl+Shift+Insert and the Paste key F18.
    EXPECT_TRUE(paste.contains(QKeySequence(Qt::Key_F18)));
    EXPECT_TRUE(paste.contains(QKeySequence(Qt::ShiftModifier | Qt::Key_Insert)));
  }
  for (const QKeySequence& k : paste) keys.push_back({k[0], "", "Ctrl키는 동작하지 않습니다", ""});
  for (const KeyCase& c : keys) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString() + " " + c.text.toStdString());
    boxes_.clear();
    w->box().setText("abc");
    // With the cursor at the end a typed character lands behind "abc", which is where the expected
    // texts have it.
    e->setCursorPosition(3);
    QKeyEvent press(QEvent::KeyPress, c.key.key(), c.key.keyboardModifiers(), c.text);
    QCoreApplication::sendEvent(e, &press);
    // The composer may still hold an unfinished syllable; committing it puts the text into the box
    // before the comparison.
    if (w->hangul()) w->hangul()->commit();
    EXPECT_EQ(boxes_, c.message ? QStringList({c.message}) : QStringList());
    EXPECT_EQ(w->box().Text(), c.after);
  }
}

TEST_F(TypingFixture, WrongLineIsRepairedWithTheSound) {
  C_MainTaza* w = open();
  const QStringList words = w->B_Script.value(0).split(' ', Qt::SkipEmptyParts);
  ASSERT_GE(words.size(), 3);
  w->box().setText(words[0] + " xyz");  // a wrong second word: the first stays
  // Space is passed on because a word was kept. The text below has no trailing blank, since
  // raising the key press runs the handler without inserting the character.
  EXPECT_EQ(w->box().raiseKeyPress(32), 32);
  EXPECT_EQ(w->box().Text(), words[0]);
  EXPECT_EQ(sounds_, QStringList({"ddang.wav"}));
  w->box().setText("xyz");
  // Nothing is left of "xyz", so the Space is swallowed, the rule checkLine sets for an empty
  // repair.
  EXPECT_EQ(w->box().raiseKeyPress(32), 0);
  EXPECT_EQ(w->box().Text(), "");
  EXPECT_EQ(w->Cur_Line, 0);
}

TEST_F(TypingFixture, WheelStepsTheScrollBarOnly) {
  setPosition("001001");
  C_MainTaza* w = open();
  ASSERT_GT(w->VScroll1.Max(), 400);
  auto wheel = [&](QWidget* target, QPoint delta) {
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &e);
  };
  QComboBox* combo = w->Combo2.view();
  // A combo box normally changes its selection on the wheel. That would switch the skin, so the
  // index is compared at the end.
  const int skin = combo->currentIndex();
  struct Case { QWidget* target; QPoint delta; int expected; };
  // The rows build on each other: 0, 150, 300, 450, back to 300, 450, 450, 300. A small delta of 8
  // moves a full step, as only its direction counts, and a sideways delta moves nothing.
  const Case cases[] = {
      {w->Picture1.widget(), {0, -120}, 150}, {w->VScroll1.widget(), {0, -120}, 300},
      {combo, {0, -120}, 450},                {w->box().lineEdit(), {0, 120}, 300},
      {w->Picture1.widget(), {0, -8}, 450},   {w->Picture1.widget(), {-120, 0}, 450},
      {w->widget(), {0, 120}, 300},
  };
  for (const Case& c : cases) {
    wheel(c.target, c.delta);
    EXPECT_EQ(w->VScroll1.Value(), c.expected);
    // One unit of the scroll bar stands for 10 twips, so at 150 the sheet lies 1500 twips above
    // the top of the bar.
    EXPECT_EQ(w->Picture1.Top(), w->VScroll1.Top() - c.expected * 10.0);
  }
  EXPECT_EQ(combo->currentIndex(), skin);
  // The guards: no step that would come within 12a units of either end.
  w->VScroll1.setValue(179);
  wheel(w->Picture1.widget(), {0, 120});
  EXPECT_EQ(w->VScroll1.Value(), 179);
  w->VScroll1.setValue(w->VScroll1.Max() - 179);
  wheel(w->Picture1.widget(), {0, -120});
  EXPECT_EQ(w->VScroll1.Value(), w->VScroll1.Max() - 179);
  // With 12 twips per pixel a step shrinks from 150 units to 120.
  vl::forms::setTwipsPerPixel(12);
  w->VScroll1.setValue(0);
  wheel(w->Picture1.widget(), {0, -120});
  EXPECT_EQ(w->VScroll1.Value(), 120);
}

TEST_F(TypingFixture, OptionHandlersSaveAtOnce) {
  C_MainTaza* w = open();
  struct Case { const char* name; std::function<void()> act; const char* column; QVariant stored; };
  // The actions run in order on one window, so their effects add up, and the checks after the loop
  // see them together. The font row has no fixed value because the list depends on the installed
  // fonts.
  const Case cases[] = {
      {"size", [&] { w->Label15.raiseClick(); }, "hfsize", 16},
      {"bold", [&] { w->Label22.raiseClick(); }, "hboval", "1"},
      {"sound", [&] { w->Label7.raiseClick(); }, "bigo", "1;1;0"},
      {"mode", [&] { w->Label9.raiseClick(); }, "htkind", "jul"},
      {"skin", [&] { w->Combo2.setListIndex(3); }, "hskin", 3},
      {"font", [&] { w->Combo1.setListIndex(w->Combo1.ListCount() - 1); }, "hfnt", QVariant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    draw(w);
    // A column name can't be bound as a query parameter, so it is put into the text.
    const QVariant v = nuv2013_->value(QStringLiteral("SELECT %1 FROM Chookie_info WHERE num = 1001").arg(c.column));
    if (c.stored.isValid()) EXPECT_EQ(v.toString(), c.stored.toString());
    else EXPECT_EQ(v.toString(), w->Combo1.List(w->Combo1.ListCount() - 1));
  }
  EXPECT_EQ(vl::client::M().G_FontSize, "16");
  EXPECT_TRUE(w->Big_Font);
  EXPECT_FALSE(w->Sound_On);
  // Verse mode lays out the current verse alone.
  EXPECT_EQ(w->B_Script2.value(0), "1");
  // The layout text is the verse with one blank added, which gives the model lines their trailing
  // blank.
  EXPECT_EQ(w->Layout_Txt, w->List1.value(0) + " ");
}

TEST_F(TypingFixture, StoredFontAndOddSkinAreKept) {
  auto& m = vl::client::M();
  // Neither number is an entry of the skin list, one lying past its end and one before its start.
  // The list shows no selection, but the stored number must survive the opening.
  for (const int odd : {7, -1}) {
    SCOPED_TRACE(odd);
    m.G_Skin = odd;
    C_MainTaza* w = open();
    EXPECT_EQ(m.G_FontKor, "굴림");  // found in the list through the substitution table
    EXPECT_EQ(w->Combo1.Text(), "굴림");
    EXPECT_EQ(w->Combo2.ListIndex(), -1);
    EXPECT_EQ(m.G_Skin, odd);
    // Painted as the second skin, its title lines too: its colour and its place below the roller.
    for (const vl::forms::Label* l : {&w->Label1, &w->Label3, &w->Label2}) EXPECT_EQ(l->ForeColor(), 0x40C0u);
    // Positions are in twips, so a place given in pixels is multiplied by 15.
    EXPECT_DOUBLE_EQ(w->Label1.Top(), 12 * 15);
    EXPECT_DOUBLE_EQ(w->Label3.Top(), 20 * 15);
    EXPECT_DOUBLE_EQ(w->Label2.Top(), 20 * 15);
    w->Unload();
  }
}

TEST_F(TypingFixture, SkinBandsCoverATallSheet) {
  C_MainTaza* w = open();
  const double heightPx = w->Picture1.Height() / 15.0;
  // A sheet of 500 pixels or less would need one band only and would prove nothing about repeating
  // them.
  ASSERT_GT(heightPx, 500);
  int bands = 0;
  double bottom = 0;
  for (const auto& op : w->Picture1.ops()) {
    if (op.kind != vl::forms::DrawingBox::Op::Picture) continue;
    ++bands;
    EXPECT_DOUBLE_EQ(op.rect.height(), 500);
    // Each band takes its picture from 60 pixels down, so the top strip of the skin isn't repeated
    // along the sheet.
    EXPECT_DOUBLE_EQ(op.source.top(), 60);
    bottom = std::max(bottom, op.rect.bottom());
  }
  // The last band is drawn at full height even if the sheet ends inside it. A sheet of 1234 pixels
  // needs 3 bands, which reach down to 1500.
  EXPECT_EQ(bands, static_cast<int>(std::ceil(heightPx / 500)));
  EXPECT_GE(bottom, heightPx);
}

// Types every line of the layout until a panel shows or the window closes.
static int typeUntilPanel(C_MainTaza* w, int maxLines = 5000) {
  int lines = 0;
  // The line limit ends the loop if no panel ever comes, so a fault shows up as a failed check and
  // not as a hang.
  while (w->isLoaded() && !w->Pic_Complete.Visible() && lines < maxLines) {
    if (!w->box().Visible()) {
      // ADD_FAILURE records the failure and goes on; the ASSERT macros can't be used in a function
      // that returns a value.
      ADD_FAILURE() << "no typing box at line " << lines;
      break;
    }
    TypingFixture::typeLineOf(w);
    ++lines;
  }
  return lines;
}

TEST_F(TypingFixture, TypingTheWholeOfRuthFinishesTheBook) {
  // A stored mode that is neither (another case) is the default chapter mode.
  for (const char* mode : {"jang", "jul", "JUL"}) {
    SCOPED_TRACE(mode);
    // The three modes share one database, so position, counts and time spans are put back before
    // each run. The total in memory is reset as well, because it is compared on its own below.
    member_->exec("UPDATE hrv_taza SET b8 = '001001', total_cnt = 0");
    member_->exec("DELETE FROM Jang_info");
    member_->exec("DELETE FROM B_info");
    vl::client::M().G_TotalCnt = 0;
    vl::client::M().G_TypeMode = mode;
    sounds_.clear();
    C_MainTaza* w = open();
    typeUntilPanel(w);
    EXPECT_TRUE(w->Pic_Complete.Visible());
    EXPECT_EQ(w->Label14.Caption(), "룻기");
    EXPECT_EQ(position(), "yes");
    // The four chapters of Ruth have 22 + 23 + 18 + 22 = 85 verses, each to be counted once in
    // both modes.
    EXPECT_EQ(member_->count("SELECT total_cnt FROM hrv_taza"), 85);
    EXPECT_EQ(vl::client::M().G_TotalCnt, 85);
    EXPECT_EQ(member_->count("SELECT COUNT(*) FROM Jang_info WHERE E_Time <> ''"), 4);
    EXPECT_EQ(member_->count("SELECT COUNT(*) FROM B_info WHERE Bnum = 8 AND E_Time <> ''"), 1);
    // The chapter sound comes after the first three chapters; the end of the fourth is the end of
    // the book and plays complete.wav instead.
    EXPECT_EQ(sounds_.count("jang.wav"), 3);
    EXPECT_EQ(sounds_.count("complete.wav"), 1);
    w->Command1.raiseClick();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(setHome_ > 0, true);
    EXPECT_EQ(position(), "yes");
  }
}

TEST_F(TypingFixture, NivShowsTranslationLinesAndSizesTheSheetForThem) {
  auto& m = vl::client::M();
  m.G_Kind = "niv";
  m.G_BibleVersion = "NIV";
  m.G_SubText = "hrv";
  // The English text keeps its progress in a table of its own, so setPosition's default table is
  // not the one to change.
  member_->exec("UPDATE niv_taza SET b8 = '004001'");
  C_MainTaza* w = open();
  ASSERT_TRUE(w->isLoaded());
  EXPECT_EQ(w->Label1.Caption(), "Ruth 4:1");
  EXPECT_EQ(w->Label2.Caption(), "Chapter [4/4]");
  // The translation is matched to the verses by place, so both lists need the same length.
  EXPECT_EQ(w->List2.size(), w->List1.size());
  EXPECT_GT(w->Trans_Lines, w->List1.size() - 1);
  const double h = w->Bible_Script0.Height();
  // For each line up to Last_Line the sheet needs two text heights and 13 pixels, and for each
  // translation line one height and 5 pixels more, on top of a fixed 160 pixels. The factor 15
  // turns pixels into twips.
  EXPECT_DOUBLE_EQ(w->Pic_Height, (2 * h + 13 * 15) * w->Last_Line + 160 * 15 + (5 * 15 + h) * w->Trans_Lines);
  typeUntilPanel(w);
  EXPECT_TRUE(w->Pic_Complete.Visible());
  EXPECT_EQ(position("b8", "niv_taza"), "yes");
  EXPECT_EQ(member_->count("SELECT total_cnt FROM niv_taza"), 22);
  QFile f(vl::client::typingLogPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = vl::text::fromAnsi(f.readAll());
  EXPECT_TRUE(text.contains("[Ruth 4:1] ")) << "the chapter's first title has a blank";
  EXPECT_TRUE(text.contains("[Ruth4:2] ")) << "later titles have none";
}

// A Korean verse beside NIV whose last word would carry its last line past the wrap width.
TEST_F(TypingFixture, NivTranslationLinesStayWithinTheWrapWidth) {
  auto& m = vl::client::M();
  m.G_Kind = "niv";
  m.G_BibleVersion = "NIV";
  m.G_SubText = "hrv";
  member_->exec("UPDATE niv_taza SET b8 = '004001'");
  // Widths depend on the installed font, so the test builds its text by measuring and not by a
  // fixed number of words.
  vl::forms::MeasureLabel printed;  // the translation lines' font
  printed.setFont("굴림", 11, true);
  QString text;
  while (printed.widthOf(text + " 가나다") / 15 < 640) text += " 가나다";
  // Short words fill the line to just under 640 pixels, then one long word is added. A wrap that
  // tests the width before adding a word, and not after, would let this one run over.
  text = text.trimmed() + " 가나다라마바사아자차카타파하";
  // If the whole text fitted on one line, the check below would pass without any wrapping.
  ASSERT_GE(printed.widthOf(" " + text) / 15, 760);
  for (const char* idx : {"08004001", "08004002"})
    ASSERT_TRUE(main_->exec("UPDATE HRV SET contents = ? WHERE idx = ?", {text, idx}));
  C_MainTaza* w = open();
  ASSERT_TRUE(w->isLoaded());
  int lines = 0;
  for (const auto& op : w->Picture1.ops()) {
    // The translation lines are told from the other drawn texts by their colour alone.
    if (op.kind != vl::forms::DrawingBox::Op::Text || op.color != QColor(0x80, 0x80, 0)) continue;
    ++lines;
    EXPECT_LT(printed.widthOf(op.text) / 15, 760) << op.text.toStdString();
  }
  // Verse 1 and verse 2 take two lines each; the count, made before the drawing, agrees.
  EXPECT_EQ(w->B_Script2.value(0), "1");
  EXPECT_GE(lines, 4);
  // Take 24 drawn lines as an example: without the two of verse 1 there are 22, and the extra one
  // after the last verse makes 23.
  EXPECT_EQ(w->Trans_Lines, lines - 2 + 1);  // verse 1 is not counted; one line after the last verse
}

TEST_F(TypingFixture, PsalmWithACountThatDisagreesEndsOnceAtItsLastVerse) {
  for (const char* mode : {"jang", "jul"}) {
    SCOPED_TRACE(mode);
    auto& m = vl::client::M();
    m.G_BookNum = 19;
    m.G_TypeMode = mode;
    m.G_TotalCnt = 0;
    member_->exec("UPDATE hrv_taza SET b19 = '072001', total_cnt = 0");
    member_->exec("DELETE FROM Jang_info");
    // Psalm 72 is one of the chapters that count one verse less, so 20 in the table gives 19 as
    // the last verse while the text goes on to verse 20.
    member_->exec("UPDATE bjul_HRV SET jcnt = 20 WHERE idx = '19072'");  // 19 counted, 20 in the text
    sounds_.clear();
    C_MainTaza* w = open();
    ASSERT_EQ(w->Max_Jul, 19);
    const int verses = w->List1.size();
    ASSERT_EQ(verses, 20);
    // The window closes by itself when the next psalm can't be loaded; the limit only guards
    // against an endless loop.
    for (int lines = 0; w->isLoaded() && lines < 2000; ++lines) TypingFixture::typeLineOf(w);
    // Psalm 73 has no text in the minimal servers: the window goes back with its message.
    EXPECT_FALSE(w->isLoaded());
    // Verse 19 equals the counted maximum and verse 20 is the last of the text. Ending the chapter
    // at both would play the sound twice and move the position on twice.
    EXPECT_EQ(sounds_.count("jang.wav"), 1);  // the chapter ended once
    EXPECT_EQ(mainMessages_.last(), "검색된 성경구절이 없습니다");
    // The move to the next chapter is stored before its text is looked for, so the position stays
    // at Psalm 73 although the window went back.
    EXPECT_EQ(position("b19"), "073001");
    EXPECT_EQ(member_->count("SELECT total_cnt FROM hrv_taza"), verses);
    EXPECT_EQ(member_->count("SELECT COUNT(*) FROM Jang_info WHERE B_idx = '19072' AND E_Time <> ''"), 1);
    // The other tests' default book is Ruth, so the book number is set back to 8.
    m.G_BookNum = 8;
  }
}

TEST_F(TypingFixture, TypedLinesShowPaleGreenWithTheBoxOnTheNextLine) {
  C_MainTaza* w = open();
  w->widget()->resize(1280, 1000);
  // The new size takes effect through events, and the picture below would show the old layout if
  // they were still waiting.
  QCoreApplication::processEvents();
  draw(w);
  // Read before typing, because accepting the line moves the box away from this slot.
  const double slotTop = w->box().Top();
  typeLine(w);
  QCoreApplication::processEvents();
  const QImage shot = w->widget()->grab().toImage();
  shot.save(qEnvironmentVariable("VL_TEST_TMP", QDir::tempPath()) + "/typing_window.png");
  // A point of the typed slot near its right end (no text there), in window pixels.
  const QPoint inSheet(static_cast<int>((120 + 760) * 1.0), static_cast<int>(slotTop / 15 + 5));
  // The picture is taken of the whole window, so a point on the scrolled sheet has to be mapped to
  // it first.
  const QPoint p = w->Picture1.widget()->mapTo(w->widget(), inSheet);
  EXPECT_EQ(shot.pixelColor(p), QColor(0xB5, 0xCC, 0xB3));
  EXPECT_GT(w->box().Top(), slotTop);
}

// The same words in the box start on the same pixel column as the model line they copy.
TEST_F(TypingFixture, TypedTextStartsUnderTheModelLine) {
  C_MainTaza* w = open();
  w->widget()->resize(1280, 1000);
  QCoreApplication::processEvents();
  draw(w);
  const QString line = w->B_Script.value(w->Cur_Line).trimmed();
  w->box().setText(line);
  // A cursor at the start of the box would be dark too and could be taken for the first letter.
  w->box().setSelStart(line.size());  // the cursor out of the way at the end
  QCoreApplication::processEvents();
  const QImage shot = w->widget()->grab().toImage();
  shot.save(qEnvironmentVariable("VL_TEST_TMP", QDir::tempPath()) + "/typing_box_under_line.png");
  QWidget* edit = w->box().lineEdit();
  const QPoint boxAt = edit->mapTo(w->widget(), QPoint(0, 0));
  const int pitchPx = edit->height() + 3;  // the model line sits one line and a 3 px gap above the box
  // Goes through the columns from left to right, starting 10 pixels before the box, and returns
  // the first one with a dark pixel between the two heights, or -1 if there is none.
  auto firstInk = [&](int top, int bottom) {
    for (int x = boxAt.x() - 10; x < boxAt.x() + 200; ++x)
      for (int y = top; y < bottom; ++y)
        if (qGray(shot.pixel(x, y)) < 110) return x;
    return -1;
  };
  const int model = firstInk(boxAt.y() - pitchPx, boxAt.y() - 3);
  // The outermost pixel rows of the box are left out, so that its edge isn't read as text.
  const int typed = firstInk(boxAt.y() + 1, boxAt.y() + edit->height() - 1);
  // Without this check two empty searches would both give -1 and count as equal.
  ASSERT_GT(model, 0);
  EXPECT_EQ(typed, model) << "box at x " << boxAt.x();
}

TEST_F(TypingFixture, DashboardOpeningsAreDestroyedWhole) {
  // The second round shows that a new window can be opened after the first one has been destroyed.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // QPointer turns null when its object is destroyed, which is how the end of the window is seen
    // below.
    QPointer<C_MainTaza> w = vl::typing::openTypingWindow();
    ASSERT_TRUE(w && w->isLoaded());
    // A second click of the same book while the window stands opens no second window.
    EXPECT_EQ(vl::typing::openTypingWindow(), w.data());
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      draw(w);
    }
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->Picture1.widget(), &e);
    EXPECT_EQ(w->VScroll1.Value(), 150);
    w->Label_home.raiseClick();
    // processEvents does not carry out deferred deletions by itself, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(vl::typing::typingWindow(), nullptr);
  }
}

TEST_F(TypingFixture, DictionaryAndViewerButtonsOpenOneWindowEachThatOutliveTheTypingWindow) {
  C_MainTaza* w = open();
  // The button is held by reference and the open window is asked for anew each time, since there
  // is none before the first click.
  struct Case { const char* name; vl::forms::Image& button; std::function<vl::forms::Form*()> current; };
  const Case cases[] = {
      {"dictionary", w->Command3, [] { return vl::typing::dictionaryWindow(); }},
      {"viewer", w->Command4, [] { return vl::typing::textViewer(); }},
  };
  std::vector<QPointer<vl::forms::Form>> side;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.button.raiseClick();
    QPointer<vl::forms::Form> first = c.current();
    ASSERT_TRUE(first && first->isLoaded());
    c.button.raiseClick();
    EXPECT_EQ(c.current(), first.data()) << "opened once, then only brought to the front";
    side.push_back(first);
  }
  w->Label_home.raiseClick();
  EXPECT_FALSE(w->isLoaded());
  // These windows must not be children that close with the typing window. Both are still loaded
  // here, and the test closes them itself so that they don't stay open for later tests.
  for (auto& f : side) {
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isLoaded());
    f->Unload();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Keys that arrive while a line is being accepted (during its yields) are not lost in the text the
// move then empties: they reach the box where it stands next, emptied.
TEST_F(TypingFixture, KeysTypedDuringAnAcceptanceReachTheNextLine) {
  struct Case {
    const char* name;
    const char* mode;
    const char* position;
    std::function<bool(C_MainTaza*)> isTarget;  // the line whose Enter the keys come during
  };
  // The four moves differ in how much is rebuilt: the next line of a verse, the next verse of the
  // same layout, a new layout for one verse, and a new chapter. "001022" is the last verse of Ruth
  // 1, so its last line leads to chapter 2.
  const Case cases[] = {
      {"next line", "jang", "001001", [](C_MainTaza* w) { return w->Cur_Line == 0; }},
      {"next verse", "jang", "001001", [](C_MainTaza* w) { return !w->B_Script2.value(w->Cur_Line + 1).isEmpty(); }},
      {"next verse in verse mode", "jul", "001001", [](C_MainTaza* w) { return w->Cur_Line == int(w->Last_Line); }},
      {"next chapter", "jang", "001022", [](C_MainTaza* w) { return w->Cur_Line == int(w->Last_Line); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vl::client::M().G_TypeMode = c.mode;
    setPosition(c.position);
    C_MainTaza* w = open();
    ASSERT_TRUE(w->box().Visible());
    // Types up to the line in question; the limit of 50 keeps a wrong target from looping, and the
    // check after it reports that.
    for (int i = 0; i < 50 && !c.isTarget(w); ++i) typeLine(w);
    ASSERT_TRUE(c.isTarget(w));
    const int verse = w->Cur_Jul, line = w->Cur_Line;
    const QString model = w->B_Script.value(w->Cur_Line).trimmed();
    w->box().setText(model);
    // Queued before the Enter is handled: a system input method's commit, then a key.
    QLineEdit* e = w->box().lineEdit();
    // Posted events belong to Qt's queue, which deletes them after delivery, so they are allocated
    // here and not freed.
    auto* commit = new QInputMethodEvent;
    commit->setCommitString(QStringLiteral("가"));
    QCoreApplication::postEvent(e, commit);
    QCoreApplication::postEvent(e, new QKeyEvent(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1")));
    // Enter is handled inside this call. Its yields let the queue run, so the two posted events
    // arrive in the middle of the acceptance. The result 0 means that Enter itself is swallowed.
    EXPECT_EQ(w->box().raiseKeyPress(13), 0);
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      draw(w);
    }
    ASSERT_TRUE(w->isLoaded());
    EXPECT_TRUE(w->box().Visible());
    EXPECT_TRUE(w->Cur_Line != line || w->Cur_Jul != verse) << "the box moved on";
    EXPECT_EQ(w->box().Text(), "가1");
    // The keys must not end up in the finished text either, neither in the verse being gathered
    // nor in its log record.
    EXPECT_FALSE(w->Typed_Jul.contains("가1"));
    QFile f(vl::client::typingLogPath());
    // The log may not exist yet, as a line in the middle of a verse writes no record.
    if (f.open(QIODevice::ReadOnly)) EXPECT_FALSE(vl::text::fromAnsi(f.readAll()).contains("가1"));
    w->box().setText(QString());
    // The composer: r before the Enter is handled, k after the box moved on.
    for (int i = 0; i < 50 && !c.isTarget(w); ++i) typeLine(w);
    w->box().setText(w->B_Script.value(w->Cur_Line).trimmed());
    // On the two-set Korean keyboard r is ㄱ and k is ㅏ, which together make 가. The unfinished
    // syllable therefore has to survive the move: if the move dropped it, k alone would give only
    // the vowel.
    QCoreApplication::postEvent(e, new QKeyEvent(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r")));
    QCoreApplication::postEvent(e, new QKeyEvent(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, QStringLiteral("r")));
    EXPECT_EQ(w->box().raiseKeyPress(13), 0);
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      draw(w);
    }
    QKeyEvent k(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    QCoreApplication::sendEvent(e, &k);
    // Ends the composition so that the finished syllable stands in the box for the comparison.
    if (w->hangul()) w->hangul()->commit();
    EXPECT_EQ(w->box().Text(), "가");
    w->Unload();
  }
}
