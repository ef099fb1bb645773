/*
 * Keeps what the kiosk screens share: settings, window positions, keyboard input and Jr wording.
 * The settings file is read into KioskSettings for the program's use and, in parallel, into a raw
 * table, which is what SaveInfoSettings writes back and what ApplyScreenTexts takes custom wording
 * from. Window bounds pass from file to KioskWindowStates, are put on a window by PlaceKioskWindow
 * and return through KeepKioskWindow when it leaves. The screen size has to be in
 * KioskWindowStates before LoadKioskWindowStates runs, because kept bounds are checked against it.
 * Keyboard keys are converted one at a time through paired strings matched by position.
 */
#include "C_info.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "frame/HaitaLock.h"
#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/Gestures.h"

// The extern is needed: a const array at namespace scope would otherwise be local to this file and
// not refer to the shared definition.
extern const char kLxBuildText[];

namespace lx::info {

const frame::ProgramInfo& InfoProgramInfo() {
  // Built once, on the first call; the returned reference stays valid for the rest of the run.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 501;
    i.fileName = QStringLiteral("lx4info");
    i.caption = kInfoCaption;
    i.mutexName = QStringLiteral("lx4info501");
    i.buildText = kLxBuildText;
    i.tanmatuReader = frame::TanmatuReader::Full;
    i.readsReadonlyFlag = true;
    i.logsLocallyWhenReadOnly = true;
    i.skipsLocksWhenReadOnly = true;
    i.startEvent = 1;
    i.endEvent = 999;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

bool JrModeOf(const QStringList& arguments) {
  // The arguments must come without the program name, since that would make the count 2. "j" and
  // "jr" both match; a capital "J" does not.
  return arguments.size() == 1 && arguments[0].startsWith(QLatin1Char('j'));
}

// ---- settings ----

bool IsTextCode(int code) {
  // The ranges cover the slot codes of the text lists below, such as 41-49 for the search page,
  // while the switches 20, 40, 60, 80 and 100 fall in the gaps. A new text slot must lie inside a
  // range, or SaveInfoSettings turns its empty text into 0.
  return (code >= 21 && code <= 37) || (code >= 41 && code <= 49) || (code >= 61 && code <= 73) ||
         (code >= 81 && code <= 93) || (code >= 101 && code <= 131) || (code >= 141 && code <= 149);
}

int TimerChoiceSeconds(int choice) {
  static const int seconds[] = {0, 10, 20, 30, 60, 180, 300, 600};
  // The range test comes before the index, so a bad choice from the file never reaches the array.
  // Choice 3 gives 30, matching the defaults in KioskSettings.
  return choice >= 0 && choice <= 7 ? seconds[choice] : 0;
}

// The seconds are derived values: call this after changing a choice, or the old time stays in
// force. Another screen number changes nothing.
void ApplyTimerChoice(KioskSettings& s, int screen) {
  if (screen == 0) s.searchTimerSeconds = TimerChoiceSeconds(s.searchTimerChoice);
  else if (screen == 1) s.newBooksTimerSeconds = TimerChoiceSeconds(s.newBooksTimerChoice);
  else if (screen == 2) s.lendingTimerSeconds = TimerChoiceSeconds(s.lendingTimerChoice);
}

int LoadInfoSettings(KioskSettings& s, SettingsTable& table, bool jrMode, bool readOnly) {
  // Both outputs are reset first, so a code without a line keeps its default and nothing is left
  // from an earlier load.
  s = KioskSettings{};
  table.clear();
  QStringList lines;
  const bool read = platform::LoadTextLines(kInfoSettingsPath, lines) == 0;
  // A file that is there but cannot be read: the defaults, and the caller says so.
  const int rc = read || !QFileInfo::exists(platform::MapPath(kInfoSettingsPath)) ? 0 : -1;
  if (read) {
    for (const QString& line : lines) {
      if (line.isEmpty()) continue;
      const QStringList f = platform::SplitCommaText(line);
      if (f.size() < 2 || f[0].isEmpty()) continue;
      const int code = platform::FieldInt(f[0]);
      // Codes run from 0 to 149; anything else is dropped and will therefore be missing after the
      // next save.
      if (code < 0 || code >= kInfoCodes) continue;
      // When a code is repeated the later line wins, here and in the switch below. The table keeps
      // the text as read, also for codes the switch ignores, so they survive a save.
      table[code] = f[1];
      const int v = platform::FieldInt(f[1]);
      switch (code) {
        case 0: s.startPage = v; break;
        case 1: s.searchTimerChoice = v; break;
        case 2: s.newBooksTimerChoice = v; break;
        case 3: s.lendingTimerChoice = v; break;
        case 5: s.useMypage = v; break;
        // Tick counts are four per second: 10 seconds become 40 ticks. Both values must change
        // together.
        case 11: s.lendingReturnSeconds = v, s.lendingReturnTicks = 4 * v; break;
        case 12: s.lendingMessageSeconds = v, s.lendingMessageTicks = 4 * v; break;
        case 14: s.lendOnRecordError = v; break;
        case 15: s.lendUnregistered = v; break;
        case 20: s.customLendingTexts = v; break;
        case 40: s.customSearchTexts = v; break;
        case 60: s.customNewBooksTexts = v; break;
        case 80: s.customListTexts = v; break;
        case 100: s.customDetailTexts = v; break;
        default: break;
      }
    }
  }
  // Done after the loop because lines may come in any order. Only the setting is put back to 0;
  // the table still holds the 2, so saving it does not lose the choice.
  if (s.startPage == 2 && (!jrMode || readOnly)) s.startPage = 0;
  // Runs once all choices are known, and also when no file was read. A choice outside 0-7 ends as
  // 0 seconds.
  for (int screen = 0; screen < 3; ++screen) ApplyTimerChoice(s, screen);
  return rc;
}

int SaveInfoSettings(frame::Session& session, const SettingsTable& table) {
  // The lock lives until the function returns, so it covers the write. Without it the file is left
  // untouched.
  frame::ScopedHaitaLock lock(session, QStringLiteral("info"), frame::kLockAutomatic);
  if (!lock.held()) return -999;
  QStringList lines;
  // A QMap is walked in ascending key order, which gives the file its sorted lines.
  for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
    if (it.key() < 0 || it.key() >= kInfoCodes) continue;
    QString value = it.value();
    // With empty values, code 5 is written as "5,0" but text code 41 as "41,", because an empty
    // label is a valid choice.
    if (!IsTextCode(it.key()) && value.isEmpty()) value = QStringLiteral("0");
    lines << QString::number(it.key()) + QLatin1Char(',') + value;
  }
  // An empty table counts as success and leaves an existing file as it is, rather than emptying
  // it.
  if (lines.isEmpty()) return 0;
  return platform::SaveTextLines(kInfoSettingsPath, lines) == 0 ? 0 : -1;
}

// ---- window states ----

QString KioskStateFile(int window) {
  // The settings dialog's file has no number: window 0 uses lxz_info.txt, window 4 uses
  // lxz_info_4.txt.
  return window == kEnvWindow ? QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_info.txt")
                              : QStringLiteral("C:\\LX4LENV\\LXZ\\lxz_info_%1.txt").arg(window);
}

// Expects screenWidth and screenHeight to be filled in. With both at 0, every kept size would be
// dropped and every position replaced by the window's own.
void LoadKioskWindowStates(KioskWindowStates& s, const std::array<frame::Bounds, kKioskWindows>& own) {
  const QString lxz = platform::MapPath(QStringLiteral("C:\\LX4LENV\\LXZ"));
  // mkdir makes one level only, so the folder is created just when its parent already exists.
  if (QFileInfo(QFileInfo(lxz).path()).isDir()) QDir().mkdir(lxz);
  QStringList lines;
  // Only the value 1 switches saving on; 0 or any other number switches it off. A missing or empty
  // file leaves the flag alone.
  if (platform::LoadTextLines(kKioskMoveFile, lines) == 0 && !lines.isEmpty())
    s.save = platform::FieldInt(lines[0]) != 0 ? platform::FieldInt(lines[0]) == 1 : false;
  // The settings dialog's file decides for all windows: without it the other files are not read
  // and restoring is not switched on.
  if (!QFileInfo::exists(platform::MapPath(KioskStateFile(kEnvWindow)))) return;
  for (int w = 0; w < kKioskWindows; ++w) {
    QStringList l;
    // A file must have exactly four lines, in the order SaveKioskState writes them. Otherwise the
    // window's kept bounds stay as they were, and the loop goes on to the next window.
    if (platform::LoadTextLines(KioskStateFile(w), l) != 0 || l.size() != 4) continue;
    frame::Bounds b{platform::FieldInt(l[0]), platform::FieldInt(l[1]), platform::FieldInt(l[2]), platform::FieldInt(l[3])};
    // A width of 0 means "no usable size"; ApplyKioskState replaces it with the window's own width
    // at its first activation. The height works the same way.
    if (b.width < 500 || b.width > s.screenWidth) b.width = 0;
    if (b.height < 100 || b.height > s.screenHeight) b.height = 0;
    // Leaves at least 50 pixels on the screen: at a width of 1920 a left of 1870 is accepted,
    // while 1871 falls back to the window's own.
    if (b.left < 0 || b.left > s.screenWidth - 50) b.left = own[static_cast<size_t>(w)].left;
    if (b.top < 0 || b.top > s.screenHeight - 50) b.top = own[static_cast<size_t>(w)].top;
    s.kept[static_cast<size_t>(w)] = b;
  }
  s.restore = true;
}

frame::Bounds ApplyKioskState(KioskWindowStates& s, int window, const frame::Bounds& current) {
  const size_t w = static_cast<size_t>(window);
  frame::Bounds& kept = s.kept[w];
  // Taken before the restore test, so the original bounds are recorded even while restoring is
  // off; Bwin_kaijoClick needs them for the settings dialog.
  if (!s.firstTaken[w]) {
    s.firstTaken[w] = true;
    s.first[w] = current;
    if (kept.width == 0) kept.width = current.width;
    if (kept.height == 0) kept.height = current.height;
  }
  if (!s.restore) return current;
  frame::Bounds out = current;
  out.width = kept.width;
  out.height = kept.height;
  const bool itiran = window == kItiranWindow;
  // For the result list a kept 0 means "no position": a list now at 200 stays there and 200
  // becomes its kept left, while another window with a kept 0 moves to the edge. The others treat
  // only negative values as unset.
  if (itiran ? kept.left == 0 : kept.left < 0) kept.left = current.left;
  else out.left = kept.left;
  if (itiran ? kept.top == 0 : kept.top < 0) kept.top = current.top;
  else out.top = kept.top;
  return out;
}

bool SaveKioskState(KioskWindowStates& s, int window, const frame::Bounds& current) {
  if (!s.save) return false;
  frame::Bounds b = current;
  // A screen size of 0 means unknown and sets no limit. On a 1366 wide screen, 1900 becomes 1366;
  // a left of -8 becomes 0 further down.
  if (s.screenWidth > 0) b.width = std::min(b.width, s.screenWidth);
  if (s.screenHeight > 0) b.height = std::min(b.height, s.screenHeight);
  b.left = std::max(b.left, 0);
  b.top = std::max(b.top, 0);
  // The bounds are kept in memory before the write, so they apply to the next activation in this
  // run even if the file cannot be written.
  s.kept[static_cast<size_t>(window)] = b;
  const QString path = KioskStateFile(window);
  platform::MakeFolders(QFileInfo(platform::MapPath(path)).path());
  // The line order width, height, left, top is the file format; LoadKioskWindowStates reads by
  // position.
  return platform::SaveTextLines(path, {QString::number(b.width), QString::number(b.height), QString::number(b.left),
                                        QString::number(b.top)}) == 0;
}

// Qt's width and height leave out the window frame, while x and y include it. resize and move in
// PlaceKioskWindow follow the same convention, so a window does not drift with each save and
// restore.
frame::Bounds BoundsOf(const QWidget* w) { return frame::Bounds{w->width(), w->height(), w->x(), w->y()}; }

void PlaceKioskWindow(KioskWindowStates& s, int window, QWidget* w) {
  // Called before the minimised test, so that even a minimised window has its first bounds
  // recorded.
  const frame::Bounds b = ApplyKioskState(s, window, BoundsOf(w));
  if (w->isMinimized()) return;
  w->resize(b.width, b.height);
  w->move(b.left, b.top);
}

void KeepKioskWindow(KioskWindowStates& s, int window, const QWidget* w) {
  // Two switches must be on for a file to be written: restore here and save inside SaveKioskState.
  if (s.restore) SaveKioskState(s, window, BoundsOf(w));
}

void LeaveKioskDialog(CInfo& p, int window, const QWidget* dialog, const std::function<void()>& closed) {
  // The bounds are read before the opener's step runs, since that step may change what is on the
  // screen.
  KeepKioskWindow(p.windows, window, dialog);
  p.idleTicks = 0;
  // The callback may be unset, and calling an empty std::function throws.
  if (closed) closed();
}

bool CloseOnGesture(QWidget* dialog, int gesture) {
  // Other gestures return false with the dialog untouched, so the caller can still handle them.
  if (gesture != ui::sgiCheck && gesture != ui::sgiChevronDown) return false;
  dialog->close();
  return true;
}

void SaveKioskMoveFlag(KioskWindowStates& s, int flag) {
  s.save = flag == 1;
  platform::MakeFolders(QFileInfo(platform::MapPath(kKioskMoveFile)).path());
  // Switching off writes a 0 instead of deleting the file, so the choice is still there at the
  // next start.
  platform::SaveTextLines(kKioskMoveFile, {QString::number(flag == 1 ? 1 : 0)});
}

bool CBwin_moveClick(KioskWindowStates& s, KioskStateSwitches& sw, bool checked) {
  // Until the dialog is marked as created, a change of the check box has no effect, so setting up
  // its controls writes no file.
  if (!sw.created) return false;
  if (!checked) {
    // Unchecking stops only the saving; restoring keeps its present state.
    SaveKioskMoveFlag(s, 0);
    return false;
  }
  s.restore = true;
  sw.moveChecked = true;
  SaveKioskMoveFlag(s, 1);
  return true;
}

bool CBwin_stateClick(KioskWindowStates& s, const KioskStateSwitches& sw, bool checked) {
  // Needs a click on CBwin_move earlier in this run; a box that was already checked when the
  // dialog opened does not count.
  if (!sw.created || !sw.moveChecked) return false;
  s.restore = checked;
  return checked;
}

void Bwin_kaijoClick(KioskWindowStates& s) {
  QFile::remove(platform::MapPath(kKioskMoveFile));
  for (int w = 0; w < kKioskWindows; ++w) QFile::remove(platform::MapPath(KioskStateFile(w)));
  // Only the settings dialog gets its first bounds back in memory; the other windows keep theirs,
  // unused while restore is false. The save flag is not changed either, but KeepKioskWindow writes
  // nothing until restoring is on again.
  s.kept[kEnvWindow] = s.first[kEnvWindow];
  s.restore = false;
}

// ---- keyboard ----

const QString kKeyText = QStringLiteral(
    "あいうえおＡＯかきくけこＢＰさしすせそＣＱたちつてとＤＲなにぬねのＥＳはひふへほＦＴまみむめもＧＵやゆよー　ＨＶ"
    "らりるれろＩＷわをん゛゜ＪＸぁぃぅぇぉＫＹゃゅょっ　ＬＺ０１２３４Ｍ．５６７８９Ｎ－");
// Must stay as long as kKeyText, because the position is the only link between them. A space holds
// the place of a key without a companion, such as ー or the digits.
const QString kCompanionText = QStringLiteral(
    "ｱｲｳｴｵaoｶｷｸｹｺbpｻｼｽｾｿcqﾀﾁﾂﾃﾄdrﾅﾆﾇﾈﾉesﾊﾋﾌﾍﾎftﾏﾐﾑﾒﾓguﾔﾕﾖ  hvﾗﾘﾙﾚﾛiwﾜｦﾝ  jxｧｨｩｪｫkyｬｭｮｯ lz     m.     n-");

QString ConvertKeyChar(const QString& c, int mode) {
  // Each From string is paired with its To string by position: a character added to one needs its
  // partner at the same place in the other, or every later pair shifts.
  static const QString kanaFrom = QStringLiteral(
      "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんぁぃぅぇぉゃゅょっー");
  static const QString kanaTo = QStringLiteral(
      "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンァィゥェォャュョッー");
  static const QString lettersFrom = QStringLiteral("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ");
  static const QString lettersTo = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
  static const QString digitsFrom = QStringLiteral("０１２３４５６７８９．－");
  static const QString digitsTo = QStringLiteral("0123456789.-");
  // ウ stands last, after the four full rows, and gives ヴ. The semi-voiced pair below has the ハ row
  // only.
  static const QString voicedFrom = QStringLiteral("カキクケコサシスセソタチツテトハヒフヘホウ");
  static const QString voicedTo = QStringLiteral("ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ");
  static const QString semiFrom = QStringLiteral("ハヒフヘホ");
  static const QString semiTo = QStringLiteral("パピプペポ");
  // The lookup reads c[0], so an empty text must stop here; a character that takes two UTF-16
  // units is refused as well.
  if (c.size() != 1) return QString();
  auto look = [&c](const QString& from, const QString& to) -> QString {
    const qsizetype p = from.indexOf(c[0]);
    return p < 0 ? QString() : QString(to[p]);
  };
  if (mode == 0) {
    // The three sets share no characters, so at most one lookup answers and their order does not
    // matter.
    QString v = look(kanaFrom, kanaTo);
    if (v.isEmpty()) v = look(lettersFrom, lettersTo);
    if (v.isEmpty()) v = look(digitsFrom, digitsTo);
    return v;
  }
  if (mode == 1) return look(voicedFrom, voicedTo);
  if (mode == 2) return look(semiFrom, semiTo);
  return QString();
}

QString KeywordAfterKey(const QString& keyword, QChar key) {
  if (key == QChar(u'゛') || key == QChar(u'゜')) {
    if (keyword.isEmpty()) return keyword;
    // The keyword already holds katakana, which is why the voiced tables start from katakana. カ
    // and ゛ give ガ; ガ and ゛ find no pair, so the keyword stays as it is. バ and ゜ also leave バ,
    // since only plain ハ leads to パ.
    const QString v = ConvertKeyChar(keyword.right(1), key == QChar(u'゛') ? 1 : 2);
    if (v.isEmpty()) return keyword;
    return keyword.left(keyword.size() - 1) + v;
  }
  // A key without a conversion, such as the full-width space, appends the empty text and so
  // changes nothing.
  return keyword + ConvertKeyChar(QString(key), 0);
}

// ---- Jr texts ----

QList<ScreenText> SearchPageTexts() {
  // The entry without a control name is the window title. Entries with code 0 have no slot in the
  // settings file, so custom wording never reaches them. The empty text of Lkensakuexp2 clears
  // that label in the Jr mode.
  return {{0, QString(), QStringLiteral("LXBASEV4　Ｊｒインフォメーション")},
          {41, QStringLiteral("Lken01"), QStringLiteral("本をさがします。マウスをつかって「カナ」をえらび、ことばを入れてください。")},
          {42, QStringLiteral("Lken02"), QStringLiteral("キーワード:")},
          {43, QStringLiteral("Lken03"), QStringLiteral("べつのｷｰﾜｰﾄﾞ 1:")},
          {44, QStringLiteral("Lken04"), QStringLiteral("べつのｷｰﾜｰﾄﾞ 2:")},
          {45, QStringLiteral("BBitiran2"), QStringLiteral("さがした本のまとめ")},
          {46, QStringLiteral("BBnew"), QStringLiteral("あたらしい本")},
          {47, QStringLiteral("BBkasi"), QStringLiteral("かしだし")},
          {48, QStringLiteral("BBitiran"), QStringLiteral("本のまとめ")},
          {49, QStringLiteral("BBmypage"), QStringLiteral("マイページ")},
          {0, QStringLiteral("Bdelall"), QStringLiteral("えらびなおし")},
          {0, QStringLiteral("Bdelback"), QStringLiteral("１もじけす")},
          {0, QStringLiteral("Lkensakuexp2"), QString()}};
}

QList<ScreenText> NewBooksTexts() {
  QList<ScreenText> t = {{0, QString(), QStringLiteral("としょかんに あたらしく入った本")},
                         {61, QStringLiteral("BB00"), QStringLiteral("じてんなど")},
                         {62, QStringLiteral("BB01"), QStringLiteral("しゅうきょう")},
                         {63, QStringLiteral("BB02"), QStringLiteral("れきし")},
                         {64, QStringLiteral("BB03"), QStringLiteral("しゃかい")},
                         {65, QStringLiteral("BB04"), QStringLiteral("かがく")},
                         {66, QStringLiteral("BB05"), QStringLiteral("ぎじゅつ")},
                         {67, QStringLiteral("BB06"), QStringLiteral("さんぎょう")},
                         {68, QStringLiteral("BB07"), QStringLiteral("げいじゅつ")},
                         {69, QStringLiteral("BB08"), QStringLiteral("がいこくご")},
                         {70, QStringLiteral("BB09"), QStringLiteral("ぶんがく")},
                         {71, QStringLiteral("BBkensaku"), QStringLiteral("本をさがす")},
                         {72, QStringLiteral("BBkasi"), QStringLiteral("かしだし")},
                         {73, QStringLiteral("BBmypage"), QStringLiteral("マイページ")},
                         {0, QStringLiteral("BBav"), QStringLiteral("ビデオなど")}};
  // Adds the same counter word to Lsatu0 through Lsatu14; the names are built from the index, so
  // the form's labels must be numbered from 0.
  for (int i = 0; i < 15; ++i) t.append({0, QStringLiteral("Lsatu%1").arg(i), QStringLiteral("さつ")});
  return t;
}

QList<ScreenText> LendingTexts() {
  // Slots 21-37 fill the first range of IsTextCode completely, so a further lending text needs a
  // code elsewhere and a wider range there.
  return {{0, QString(), QStringLiteral("インフォメーション　貸出（かしだし）")},
          {21, QStringLiteral("Lkasi01"), QStringLiteral("きょうは")},
          {22, QStringLiteral("Lkasi02"), QStringLiteral("です。")},
          {23, QStringLiteral("Lkasi03"), QStringLiteral("まで、かりることができます。")},
          {24, QStringLiteral("Lkasi04"), QStringLiteral("いま の貸出数:")},
          {25, QStringLiteral("Lkasi05"), QStringLiteral("きょう の貸出数:")},
          {26, QStringLiteral("Lkasi06"), QStringLiteral("きょう の返却数:")},
          {27, QStringLiteral("Lkasi07"), QStringLiteral("本をかりるとき → あなたの カード の バーコード")},
          {28, QStringLiteral("Lkasi08"), QStringLiteral("本をかえすとき → 本の バーコード")},
          {29, QStringLiteral("Lkasi09"), QStringLiteral("バーコードを よみこんで ください。")},
          {30, QStringLiteral("Lkasi10"), QStringLiteral("までに、かえしてね！")},
          {31, QStringLiteral("Lkasi11"), QStringLiteral("この本は、もとの本だなに")},
          {32, QStringLiteral("Lkasi12"), QStringLiteral("もどして おいてね！")},
          {33, QStringLiteral("Lkasi13"), QStringLiteral("このひょうじ（表示）が出たら、")},
          {34, QStringLiteral("Lkasi14"), QStringLiteral("せんせいを よ（呼）んでね！")},
          {35, QStringLiteral("BBkensaku"), QStringLiteral("本をさがす")},
          {36, QStringLiteral("BBnew"), QStringLiteral("あたらしい本")},
          {37, QStringLiteral("BBmypage"), QStringLiteral("マイページ")}};
}

void ApplyScreenTexts(QWidget* form, const QList<ScreenText>& texts, const SettingsTable* custom) {
  for (const ScreenText& t : texts) {
    if (t.control.isEmpty()) {
      // Comes before the custom test, so the title gets the Jr wording even when a settings table
      // is given.
      form->setWindowTitle(t.jr);
      continue;
    }
    if (custom && t.code == 0) continue;
    // A slot missing from the table yields an empty text, which blanks the control rather than
    // keeping its old wording.
    const QString text = custom ? custom->value(t.code) : t.jr;
    QWidget* w = form->findChild<QWidget*>(t.control);
    // A name not found on the form gives a null pointer, and qobject_cast passes null through, so
    // such an entry is skipped, as is a control that is neither label nor push button.
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(text);
  }
}

QList<ScreenText> ItiranTexts() {
  // Ltitle, Lkey and BBclose also occur in SyousaiTexts under other codes: BBclose is 93 here and
  // 131 there. Each list must therefore go to its own form.
  return {{0, QString(), QStringLiteral("インフォメーション　見つかった本のまとめ")},
          {81, QStringLiteral("Ltitle"), QStringLiteral("本のまとめ")},
          {82, QStringLiteral("Lkey"), QStringLiteral("さがすことば")},
          {83, QStringLiteral("Lsatu"), QStringLiteral("さつ")},
          {84, QStringLiteral("Lmitukari"), QStringLiteral("みつかりました")},
          {85, QStringLiteral("Lban"), QStringLiteral("ばん:")},
          {86, QStringLiteral("Ls1"), QStringLiteral("ばんごう:")},
          {87, QStringLiteral("Ls2"), QStringLiteral("本のなまえ:")},
          {88, QStringLiteral("Ls3"), QStringLiteral("シリーズ:")},
          {89, QStringLiteral("Ls4"), QStringLiteral("さくしゃ:")},
          {90, QStringLiteral("Ls5"), QStringLiteral("ぶんるい:")},
          {91, QStringLiteral("Ls6"), QStringLiteral("しゅっぱん:")},
          {92, QStringLiteral("Ls7"), QStringLiteral("こうにゅう:")},
          {93, QStringLiteral("BBclose"), QStringLiteral("もどる")}};
}

QList<ScreenText> SyousaiTexts() {
  // Slots 101-131 are used without a gap and match the range in IsTextCode.
  return {{0, QString(), QStringLiteral("インフォメーション　見つかった本のないよう")},
          {101, QStringLiteral("Ltitle"), QStringLiteral("本のないよう")},
          {102, QStringLiteral("Lkey"), QStringLiteral("さがすことば:")},
          {103, QStringLiteral("Ltbangou"), QStringLiteral("本のばんごう:")},
          {104, QStringLiteral("TSkihon"), QStringLiteral("本のないよう")},
          {105, QStringLiteral("TSsyousai"), QStringLiteral("本のくわしいないよう")},
          {106, QStringLiteral("TSweb"), QStringLiteral("ほかの学校の本")},
          {107, QStringLiteral("Lbn1"), QStringLiteral("本のなまえ:")},
          {108, QStringLiteral("Lby1"), QStringLiteral("本のなまえ･よみ:")},
          {109, QStringLiteral("Lsr"), QStringLiteral("シリーズ:")},
          {110, QStringLiteral("Lsy"), QStringLiteral("シリーズ･よみ:")},
          {111, QStringLiteral("Lwn1"), QStringLiteral("書いた人:")},
          {112, QStringLiteral("Lwy1"), QStringLiteral("書いた人･よみ:")},
          {113, QStringLiteral("Lpubn"), QStringLiteral("はつばい:")},
          {114, QStringLiteral("Lpuby"), QStringLiteral("はつばい年:")},
          {115, QStringLiteral("Lbun"), QStringLiteral("ぶんるい:")},
          {116, QStringLiteral("Ltpr"), QStringLiteral("ねだん:")},
          {117, QStringLiteral("Lhan"), QStringLiteral("本のかたち:")},
          {118, QStringLiteral("Lbetu"), QStringLiteral("本のばしょ:")},
          {119, QStringLiteral("Ltana"), QStringLiteral("本だな:")},
          {120, QStringLiteral("Lkinka"), QStringLiteral("かしだし:")},
          {121, QStringLiteral("Lbn2"), QStringLiteral("本のなまえ:")},
          {122, QStringLiteral("Lby2"), QStringLiteral("本のなまえ･よみ:")},
          {123, QStringLiteral("Lwn2"), QStringLiteral("この本を書いた人:")},
          {124, QStringLiteral("Lwy2"), QStringLiteral("この本を書いた人・よみ:")},
          {125, QStringLiteral("Lgentyo"), QStringLiteral("この本を書いた人･原作:")},
          {126, QStringLiteral("Lken"), QStringLiteral("この本のテーマ:")},
          {127, QStringLiteral("Lkenyomi"), QStringLiteral("この本のテーマ･よみ:")},
          {128, QStringLiteral("Lnaiyou"), QStringLiteral("この本のないよう:")},
          {129, QStringLiteral("Lsyuuroku"), QStringLiteral("さくひんのまとめ:")},
          {130, QStringLiteral("Ltyosya"), QStringLiteral("本を書いた人のしょうかい:")},
          {131, QStringLiteral("BBclose"), QStringLiteral("もどる")}};
}

int LoadBetuButtons(QMap<int, QString>& names) {
  // Cleared before the read, so after a -1 the caller holds an empty map and not names from an
  // earlier load.
  names.clear();
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\BETU.csv"), lines) != 0) return -1;
  for (const QString& line : lines) {
    // An empty line ends the table here, whereas LoadInfoSettings skips it; rows after it are
    // never seen.
    if (line.isEmpty()) break;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int code = platform::FieldInt(f[0]);
    // Other codes are ignored without an error, and a repeated code takes the later name. A code
    // with no row is absent from the map, so callers must expect fewer than four names.
    if (code >= 1 && code <= 4) names[code] = f[1];
  }
  return 0;
}

}  // namespace lx::info
