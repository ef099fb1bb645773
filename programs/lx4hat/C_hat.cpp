/*
 * Supplies the order program's fixed description, its log entries, date texts and school label,
 * the choice lists read from settings files, and the loading of the order book. The file readers
 * report failure with a negative result and leave the reaction to the caller. LoadOrders also
 * keeps nextOrderNumber one past the last number loaded.
 */
#include "C_hat.h"

#include <QDate>

#include "frame/OpLog.h"
#include "frame/WindowHints.h"
#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"

// Declared outside lx::hat because the same line inside the namespace would name a different
// variable.
extern const char kLxBuildText[];

namespace lx::hat {

// The description is built on the first call and kept for the life of the process, so callers may
// hold the reference.
const frame::ProgramInfo& HatProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 302;
    i.fileName = QStringLiteral("lx4hat");
    i.caption = kHatCaption;
    i.mutexName = QStringLiteral("lx4hat302");
    i.buildText = kLxBuildText;
    i.windowStateNames = kHatWindowStates;
    i.tanmatuReader = frame::TanmatuReader::Full;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.endEvent = 999;
    // The end line is the window's: its detail tells a web start apart.
    i.logsEndLine = false;
    i.helpItems.manual = QStringLiteral("WEBマニュアルを見る");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    frame::UseWindowHints(i.helpItems);
    // Manual, the window submenu, -, download, the print macros' download, -, the update history, version.
    i.helpItems.order = {frame::HelpItem::Manual,       frame::HelpItem::WindowMenu,   frame::HelpItem::Separator,
                         frame::HelpItem::Download,     frame::HelpItem::ProgramItems, frame::HelpItem::Separator,
                         frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

// Exactly one argument beginning with a small w counts: "w1" does, "W1" or two arguments do not.
bool IsWebStart(const QStringList& arguments) {
  return arguments.size() == 1 && arguments[0].startsWith(u'w');
}

void HatLog(frame::Session& session, int kind, int serial, const QString& message, const QString& detail) {
  // The 302 here repeats the code in HatProgramInfo, so the two have to change together.
  frame::AppendOpLog(session, kind, frame::EventCode(302, serial), message, detail);
}

// For 4 August 2016 the sum is 20160000 + 800 + 4, giving 20160804. Adding 100 and dropping the
// first digit pads month and day: 8 becomes 108, then "08", for 2016/08/04.
HatToday SetToday(const QDate& d) {
  HatToday t;
  t.digits = QString::number(d.year() * 10000 + d.month() * 100 + d.day());
  t.slashed = QString::number(d.year()) + QLatin1Char('/') + QString::number(d.month() + 100).mid(1) +
              QLatin1Char('/') + QString::number(d.day() + 100).mid(1);
  return t;
}

// Code 0 carries the number and code 1 the name; a repeated code overwrites the earlier value. A
// missing one leaves its side of the colon empty and still returns 0. If the file can't be loaded,
// label is unchanged.
int ReadSchoolLabel(QString& label) {
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), lines) != 0) return -1;
  QString number, name;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const int code = platform::FieldInt(f[0]);
    if (code == 0) number = f[1];
    else if (code == 1) name = f[1];
  }
  label = number + QStringLiteral("：") + name;
  return 0;
}

// Pads the code to three digits: 7 becomes 1007, then "007:". Codes are expected to be 0 to 999,
// as only three digits are kept.
QString CodeEntry(int code, const QString& name) {
  return QString::number(code + 1000).mid(1, 3) + QLatin1Char(':') + name;
}

// Reads ASCII digits up to the first other character: "12a3" gives 12, while empty text or a
// leading space gives 0.
int LeadingNumber(const QString& text) {
  qint64 v = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') break;
    v = v * 10 + (c.unicode() - u'0');
    if (v > 999999999) break;
  }
  return int(v);
}

namespace {

// The list is reset to its "not set" entry before reading, so it has that choice even when -1 (not
// loaded) or -2 (no lines) comes back. minFields must be at least 2 because f[1] is read.
int LoadCodeList(const char* file, const QString& first, int minFields, QStringList& list) {
  list = QStringList{first};
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\") + QLatin1String(file), lines) != 0) return -1;
  if (lines.isEmpty()) return -2;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() >= minFields) list << CodeEntry(platform::FieldInt(f[0]), f[1]);
  }
  return 0;
}

}  // namespace

int LoadHimokuList(QStringList& list) { return LoadCodeList("HIMOKU.csv", QStringLiteral("000:費目未設定"), 2, list); }
int LoadSiryouList(QStringList& list) { return LoadCodeList("SIRYOU.csv", QStringLiteral("000:種別未設定"), 2, list); }
// Lines with fewer than 5 fields are left out here, although the entry uses only the first two.
int LoadMiseList(QStringList& list) { return LoadCodeList("MISE.csv", QStringLiteral("000:書店未設定"), 5, list); }

// Index 0 is the heading, so class digit d sits at index d + 1 (9 at index 10), and index 11 means
// undecided.
const QStringList& ClassNames() {
  static const QStringList names{
      QStringLiteral("　　分類"), QStringLiteral("0:総記"),     QStringLiteral("1:哲学"),     QStringLiteral("2:歴史"),
      QStringLiteral("3:社会科学"), QStringLiteral("4:自然科学"), QStringLiteral("5:技術"),     QStringLiteral("6:産業"),
      QStringLiteral("7:芸術"),     QStringLiteral("8:言語"),     QStringLiteral("9:文学"),     QStringLiteral("分類未定")};
  return names;
}

int CHat::LoadOrders() {
  const int last = store::LoadOrderData(book);
  // On a negative result nextOrderNumber keeps its value and no dates are applied. A last number
  // of 41 makes the next one 42.
  if (last >= 0) {
    nextOrderNumber = last + 1;
    store::ApplyOrderDates(book);
  }
  return last;
}

}  // namespace lx::hat
