#include "C_sougo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/OpLog.h"
#include "menus/MakerPages.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingDate.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoKasidasiFile.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/EntrySlots.h"
#include "store/users/UserNameLines.h"
#include "store/users/UserPaths.h"

extern const char kLxBuildText[];

namespace lx::sougo {

const frame::ProgramInfo& SougoProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 207;
    i.fileName = QStringLiteral("lx4sougo");
    i.caption = kSougoCaption;
    i.mutexName = QStringLiteral("lx4sougo207");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_sougo_1"), QStringLiteral("lxz_sougo_2")};
    i.startEvent = 1;
    i.endEvent = 999;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.manual = QStringLiteral("WEBマニュアルを見る");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.resetName = "N17";
    i.helpItems.rememberName = "N18";
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

StartArgument ParseStartArgument(const QStringList& args) {
  StartArgument a;
  if (args.isEmpty() || args[0] == QLatin1String("0")) return a;
  if (args[0].size() == 10) {
    a.mode = StartMode::User;
    a.userId = args[0];
  } else {
    a.mode = StartMode::List;
  }
  return a;
}

SougoDates DatesOf(const QDate& d) {
  SougoDates t;
  t.slashed = d.toString(QStringLiteral("yyyy/MM/dd"));
  t.plain = d.toString(QStringLiteral("yyyyMMdd"));
  t.schoolYear = d.month() <= 3 ? d.year() - 1 : d.year();
  t.month = d.month();
  t.dayIndex = d.month() * 31 + d.day() - 31;
  return t;
}

int ReadSougoUser(int kind, const QString& id, const store::users::ClassNameList& classes, SougoUser& u) {
  u = SougoUser{};
  const QString path = store::users::UserFilePathOfKind(kind, id);
  store::users::UserNameFields f;
  if (path.isEmpty() || store::users::ReadUserNameFields(path, f) != 0) return -1;
  u.grade = kind == 2 && f.gradeLine.size() > 2 ? f.gradeLine[2] : f.gradeLine.value(1);
  u.klass = f.klass;
  u.seat = f.seat;
  u.name = f.name;
  u.gradeNumber = platform::FieldInt(u.grade);
  u.classNumber = store::users::ClassNumberOfField(classes, u.klass);
  return 0;
}

QString SougoUserText(int kind, const SougoUser& u) {
  if (kind == 2) return QStringLiteral("職員 ") + u.name;
  if (kind == 3) return QStringLiteral("一般 ") + u.name;
  return u.grade + QStringLiteral("年") + u.klass + QStringLiteral("組") + u.seat + QStringLiteral("席 ") + u.name;
}

QString NormalizeSchoolNumber(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c >= QChar(0xFF10) && c <= QChar(0xFF19)) out += QChar('0' + (c.unicode() - 0xFF10));
    else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    else return QString();
  }
  return out;
}

int NormalizeLendingSchool(const QString& text, QString& out) {
  qsizetype colon = text.indexOf(QChar(0xFF1A));
  if (colon < 0) colon = text.indexOf(QLatin1Char(':'));
  if (colon < 0) return -1;
  const QString number = NormalizeSchoolNumber(text.left(colon));
  if (number.isEmpty()) return -2;
  out = number + QLatin1Char(':') + text.mid(colon + 1);
  return 0;
}

int FindGroupSchool(const QStringList& lines, const QString& number) {
  const QString head = number + QLatin1Char(',');
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith(head)) return i;
  return -1;
}

QString GroupLineSchool(const QString& line) {
  const QStringList f = line.split(QLatin1Char(','));
  if (f.size() <= 4) return QString();
  return f[1] + QLatin1Char(':') + f[2];
}

int CheckReceiveEntry(const ReceiveEntry& e) {
  const std::pair<const QString*, int> order[] = {{&e.number, -1}, {&e.date, -2}, {&e.material, -3}, {&e.title, -5},
                                                  {&e.classNumber, -6}, {&e.school, -7}, {&e.dueBack, -8}, {&e.due, -9}};
  for (const auto& [field, code] : order)
    if (field->isEmpty()) return code;
  return 0;
}

store::lending::KariukeItem ItemOf(const ReceiveEntry& e) {
  return {e.date, e.material, e.jan, e.title, e.classNumber, e.school, e.dueBack, e.due};
}

int WriteSougoPrintData(int kind, bool preview, const QString& path, const QString& ownSchool, bool rootMoved,
                        const SlipData* slip, const LentSlipData* lent) {
  // The older file goes first, so that a failed write never leaves the last slip for the workbook to print.
  const QString native = platform::MapPath(path);
  if (QFileInfo::exists(native) && !QFile::remove(native)) return -1;
  QStringList lines{QString::number(kind) + QLatin1Char(',') + (preview ? QStringLiteral("1") : QStringLiteral("0")) +
                    QLatin1Char(',')};
  const QString today = platform::Today().toString(QStringLiteral("yyyy/MM/dd"));
  if (kind == 0) {
    const ReceiveEntry e = slip ? slip->entry : ReceiveEntry{};
    lines << today << e.number << e.material << e.title << e.classNumber << e.jan << e.school << ownSchool
          << e.dueBack << e.due << (slip ? slip->userId : QString()) << (slip ? slip->userText : QString());
  } else if (kind == 1) {
    QStringList reg;
    if (platform::LoadTextLines(store::lending::KariukePath(rootMoved), reg) != 0) return -1;
    lines << ownSchool << today << reg;
  } else if (kind == 2) {
    lines << today << ownSchool << (lent ? lent->loanNumber : QString());
    for (int i = 0; i < 8; ++i) lines << (lent ? lent->values.value(i) : QString());
  } else if (kind == 3) {
    QStringList reg;
    if (platform::LoadTextLines(store::lending::SougoKasidasiPath(rootMoved), reg) != 0) return -1;
    lines << today << ownSchool << reg;
  } else {
    return -1;
  }
  platform::MakeFolders(QFileInfo(native).absolutePath());
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

int ScannedMaterialNumber(const QString& scan) {
  const QString part = scan.mid(4, 6);
  int n = 0;
  for (const QChar c : part) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    n = n * 10 + (c.unicode() - '0');
  }
  return n;
}

void ParseHoldingTitleClass(const QString& text, QString& title, QString& classNumber) {
  title.clear();
  classNumber.clear();
  static const QString kMark = QStringLiteral(",$");
  bool haveTitle = false, haveClass = false;
  qsizetype at = text.indexOf(kMark);
  while (at >= 0 && !(haveTitle && haveClass)) {
    const qsizetype next = text.indexOf(kMark, at + 2);
    if (next < 0) break;  // the field that ends the text is not read
    const QString field = text.mid(at + 2, next - at - 2);
    if (!field.isEmpty()) {
      const QChar tag = field[0];
      if (tag == QLatin1Char('T') && !haveTitle) {
        title = field.mid(1);
        haveTitle = true;
      } else if (tag == QLatin1Char('b') && !haveClass) {
        classNumber = field.mid(1);
        if (classNumber.startsWith(QLatin1Char('E'))) classNumber = classNumber.mid(1);
        haveClass = true;
      }
    }
    at = next;
  }
}

int ReadItemPlace(int n, int& place) {
  place = -1;
  if (n < 1 || n > 999999) return -1;
  if (!QFileInfo::exists(platform::MapPath(store::ZentoryPath((n - 1) / 1000)))) return -1;
  store::ZentorySlot slot;
  if (store::ReadZentorySlot(n, slot) != 1) return -2;
  place = slot.place();
  return 1;
}

CSougo::CSougo() : lending(session), web(http, session, weblookup::WebLookupSettings::FromEnvironment()) {
  web.webErrorEventCode = QStringLiteral("207012");
}

void CSougo::LoadSettings() {
  lending.rootMoved = store::lending::CheckKasiDirIdou() == 1;
  ownSchoolNumber = session.school.schoolNumber;
  ownSchool = session.school.schoolNumberText + QLatin1Char(':') + session.school.schoolName;
  groupName = session.school.groupName;
  groupLines.clear();
  classes = store::users::LoadClassNameList();
  startFolder = QDir::currentPath();
}

int CSougo::LoadGroupList() {
  groupLines.clear();
  if (!platform::IsSafeName(groupName + QStringLiteral(".txt"))) return -1;
  return platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\") + groupName + QStringLiteral(".txt"), groupLines) == 0 ? 0 : -1;
}

void CSougo::Log(int kind, int event, const QString& message, const QString& detail) {
  frame::AppendOpLog(session, kind, QString::number(207000 + event), message, detail);
}

}  // namespace lx::sougo
