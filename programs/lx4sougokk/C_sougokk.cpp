/*
 * Holds the rules of the lending program apart from its window: start data, hand-off reading, user
 * codes and display texts. A start mode selects a hand-off file, whose first line leads to the
 * item file. A scanned text is checked and turned into a kind and a user ID, which select the user
 * file that fills the record for the display text. The state list uses the same user lookup for
 * each lent record. LoadSettings needs the session's school to be filled beforehand, since the
 * group name comes from there.
 */
#include "C_sougokk.h"

#include <QFile>
#include <QFileInfo>

#include "frame/OpLog.h"
#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"
#include "store/lending/SougoFiles.h"
#include "store/users/UserNameLines.h"
#include "store/users/UserPaths.h"

extern const char kLxBuildText[];

namespace lx::sougokk {

const frame::ProgramInfo& SougokkProgramInfo() {
  // Built once, at the first call; the returned reference stays valid until the program ends.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 207;  // the log line and the launch record are lx4sougo's
    i.fileName = QStringLiteral("lx4sougokk");
    i.caption = kSougokkCaption;
    i.mutexName = QStringLiteral("lx4sougokk208");
    i.buildText = kLxBuildText;
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.buildListCode = 208;
    i.buildListOwnBuild = 2;
    i.startEvent = 1;
    i.endEvent = 999;
    i.logsEndLine = false;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.updateFromMenuCode = 208;  // the menu download is logged under the program's own code
    i.helpItems.manual = QStringLiteral("WEBマニュアルを見る");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.manualName = "N4";
    i.helpItems.versionName = "N6";
    i.helpItems.downloadName = "N11";
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

QString HandoffPath(int mode) {
  switch (mode) {
    case 1: return QStringLiteral("C:\\LX4TMP\\sougo_kasi.$$$");
    case 2: return QStringLiteral("C:\\LX4TMP\\sougo_uke.$$$");
    case 3: return QStringLiteral("C:\\LX4TMP\\sougo_hen.$$$");
    default: return QString();
  }
}

// Both outputs are cleared first, so -1 and -3 leave them empty. When only the item file fails,
// the result is -2 but material keeps the name that was read.
int ReadSougoHandoff(int mode, bool rootMoved, QString& material, QStringList& itemLines) {
  material.clear();
  itemLines.clear();
  const QString path = HandoffPath(mode);
  if (path.isEmpty()) return -1;
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) return -2;
  if (lines.isEmpty()) return -3;
  material = lines[0].trimmed();
  // The name comes from a file another program wrote: it names an item file only when it is a plain name.
  if (store::lending::ReadSougoItemFile(rootMoved, material, itemLines) != 0) return -2;
  return 0;
}

// Ten digits are a full ID. Seven lack the school: with school 001, 1170007 becomes 1001170007.
// Both lengths give kind 9 if the first digit is not 1 to 3; other unmatched codes keep kind 8.
// The ID is empty in both cases.
ScannedUser NormalizeUserCode(const QString& code, const QString& school) {
  ScannedUser u;
  const QChar first = code.isEmpty() ? QChar() : code[0];
  const bool kindDigit = first == QLatin1Char('1') || first == QLatin1Char('2') || first == QLatin1Char('3');
  if (code.size() == 10 || code.size() == 7) {
    if (!kindDigit) {
      u.kind = 9;
      return u;
    }
    u.kind = first.unicode() - '0';
    u.userId = code.size() == 10 ? code : QString(first) + school + code.mid(1);
    return u;
  }
  // With school 001, 988123 becomes 2001000123 and 917007 becomes 1001170007. 988 and 989 are
  // tested first, so a pupil code can't carry 88 or 89 after the 9.
  if (code.size() == 6 && first == QLatin1Char('9')) {
    if (code.startsWith(QLatin1String("988"))) {
      u.kind = 2;
      u.userId = QStringLiteral("2") + school + QStringLiteral("000") + code.mid(3);
    } else if (code.startsWith(QLatin1String("989"))) {
      u.kind = 3;
      u.userId = QStringLiteral("3") + school + QStringLiteral("000") + code.mid(3);
    } else {
      u.kind = 1;
      u.userId = QStringLiteral("1") + school + code.mid(1, 2) + QStringLiteral("0") + code.mid(3);
    }
  }
  return u;
}

// Only ASCII digits pass, so full-width ones give -1. An empty text passes the loop and ends as
// -2. On failure id is left unchanged.
int CheckUserScan(const QString& text, const QString& school, QString& id) {
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
  const ScannedUser u = NormalizeUserCode(text, school);
  if (u.kind < 1 || u.kind > 3) return -2;
  id = u.userId;
  return 0;
}

int ReadBorrowerUser(int kind, const QString& id, const store::users::ClassNameList& classes, BorrowerUser& u) {
  u = BorrowerUser{};
  const QString path = store::users::UserFilePathOfKind(kind, id);
  store::users::UserNameFields f;
  if (path.isEmpty() || store::users::ReadUserNameFields(path, f) != 0) return -1;
  // value() yields an empty text for a short line. For "4,0,教務" the grade is 0 and the staff grade
  // 教務.
  u.grade = f.gradeLine.value(1);
  u.gradeNumber = platform::FieldInt(u.grade);
  u.staffGrade = f.gradeLine.value(2);
  u.klass = f.klass;
  // Without a class line the number stays 0 from the reset above.
  if (f.hasClass) u.classNumber = store::users::ClassNumberOfField(classes, f.klass);
  u.seat = f.seat;
  u.name = f.name;
  return 0;
}

QString BorrowerText(int kind, const BorrowerUser& u) {
  if (kind == 2) return u.staffGrade + QStringLiteral("：") + u.name;
  if (kind == 3) return QStringLiteral("一般：") + u.name;
  return u.grade + QStringLiteral("年") + u.klass + QStringLiteral("組") + u.seat + QStringLiteral("席：") + u.name;
}

int ReadSougoKasiStates(int rows, QStringList& texts) {
  texts.clear();
  QByteArray b;
  if (!platform::ReadWholeFile(platform::MapPath(QStringLiteral("\\LXBASEDAT\\KASIDASI\\SOUGO_0")), b)) return -1;
  // Stops at the row count, at 1,000 or at the last complete 32-byte record, so texts can be
  // shorter than rows.
  for (int i = 0; i < rows && i < 1000 && (i + 1) * 32 <= b.size(); ++i) {
    const char* r = b.constData() + i * 32;
    // The byte is read as signed, so values from 0x80 up also count as not lent.
    if (static_cast<qint8>(r[0]) <= 0) {
      texts << QStringLiteral("未貸出");
      continue;
    }
    const int kind = static_cast<quint8>(r[3]);
    qint64 id = 0;
    // The ID is stored lowest byte first, so the loop starts at the highest: bytes 01 02 followed
    // by zeros give 0x0201, 513.
    for (int k = 7; k >= 0; --k) id = (id << 8) | static_cast<quint8>(r[8 + k]);  // the whole user-ID field
    BorrowerUser u;
    if (ReadBorrowerUser(kind, QString::number(id), {}, u) != 0) {  // the texts only
      // The empty text keeps later entries on their own rows.
      texts << QString();
      continue;
    }
    if (kind == 1)
      texts << QStringLiteral("貸出中：") + u.grade + QStringLiteral("年") + u.klass + QStringLiteral("組") + u.seat +
                   QStringLiteral("席 ") + u.name;
    else if (kind == 2)
      texts << QStringLiteral("貸出中：職員 ") + u.name;
    else
      texts << QStringLiteral("貸出中：一般 ") + u.name;
  }
  return 0;
}

// Members are built in declaration order, so session must stay declared before lending.
CSougokk::CSougokk() : lending(session) {}

void CSougokk::LoadSettings() {
  lending.rootMoved = store::lending::CheckKasiDirIdou() == 1;
  groupLines.clear();
  classes = store::users::LoadClassNameList();
  const QString group = session.school.groupName;
  // The group name becomes part of a path, so an unsafe name is not loaded and groupLines stays
  // empty.
  if (!group.isEmpty() && platform::IsSafeName(group + QStringLiteral(".txt")))
    platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\") + group + QStringLiteral(".txt"), groupLines);
}

void CSougokk::Log(int kind, const QString& event, const QString& message, const QString& detail) {
  frame::AppendOpLog(session, kind, event, message, detail);
}

}  // namespace lx::sougokk
