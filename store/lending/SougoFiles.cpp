/*
 * Keeps a borrowed item's two text files: the item file, which holds its register fields, and the
 * loan file, whose presence is what marks the item as lent. The path builders turn a material
 * number into a path or into an empty string, and the functions that take a material number stop
 * on the empty one before touching the disk. Loans travel through ParseSougoLoan and
 * SougoLoanLines, which map two line layouts onto one SougoLoan. A loan ends either by a rename to
 * a dated history name or by deletion, and the name tests keep such history files out of
 * ListSougoLoans. No lock is taken here, so callers that need several steps to hang together must
 * hold their own.
 */
#include "store/lending/SougoFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/KariukeFile.h"
#include "store/lending/LendingPaths.h"

namespace lx::store::lending {
namespace {

// The test covers the name with its extension, since that is what lands on disk. Empty is refused
// separately, as it would otherwise be tested as a bare ".txt".
bool SafeMaterial(const QString& m) { return !m.isEmpty() && platform::IsSafeName(m + QStringLiteral(".txt")); }

// Brings both date spellings to one: "2024/05/01" becomes "20240501", and a date without slashes
// passes unchanged.
QString LendDateNumber(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char('/'));
  return t;
}

}  // namespace

// The path is in the suite's backslash form, so calls into Qt wrap it in Native first.
QString SougoItemPath(bool moved, const QString& m) {
  return SafeMaterial(m) ? KariukeFolder(moved) + QLatin1Char('\\') + m + QStringLiteral(".txt") : QString();
}

QString SougoLoanPath(bool moved, const QString& m) {
  return SafeMaterial(m) ? SougoFolder(moved) + QLatin1Char('\\') + m + QStringLiteral(".txt") : QString();
}

int WriteSougoItemFile(bool moved, const QStringList& fields) {
  const QString path = SougoItemPath(moved, fields.value(2));
  if (path.isEmpty()) return -1;
  // A longer register line is cut to nine fields and a shorter one padded with empty ones, so a
  // field's line number in the file is fixed.
  QStringList nine = fields.mid(0, 9);
  while (nine.size() < 9) nine << QString();
  EnsureFolder(KariukeFolder(moved));
  // 0 only for a file written: over an item file already there, a write that failed left the old one.
  return platform::SaveTextLines(path, nine) == 0 && QFileInfo::exists(Native(path)) ? 0 : -1;
}

int ReadSougoItemFile(bool moved, const QString& m, QStringList& lines) {
  // Cleared before the name check, so a refused name does not leave the caller with the lines of
  // an earlier item.
  lines.clear();
  const QString path = SougoItemPath(moved, m);
  if (path.isEmpty()) return -1;
  return platform::LoadTextLines(path, lines) == 0 ? 0 : -1;
}

QString ReadSougoItemTitle(bool moved, const QString& m) {
  QStringList lines;
  if (ReadSougoItemFile(moved, m, lines) != 0 || lines.size() < 6) return QString();
  return lines[4];
}

int RenameSougoItemFile(bool moved, const QString& m, bool finished) {
  if (!SafeMaterial(m)) return -1;
  const QString folder = Native(KariukeFolder(moved));
  const QString live = folder + QLatin1Char('/') + platform::ResolveComponent(folder, m + QStringLiteral(".txt"));
  const QString done = folder + QLatin1Char('/') + platform::ResolveComponent(folder, QStringLiteral("sumi") + m + QStringLiteral(".txt"));
  const QString from = finished ? live : done;
  const QString to = finished ? done : live;
  // A missing source counts as done, so repeating the same rename after it succeeded returns 0
  // again.
  if (!QFileInfo::exists(from)) return 0;
  return platform::RenameFile(from, to) ? 0 : -1;
}

QString SougoUserKind(const QString& id) {
  if (id.startsWith(QLatin1Char('2'))) return QStringLiteral("2");
  if (id.startsWith(QLatin1Char('3'))) return QStringLiteral("3");
  return QStringLiteral("1");
}

// The form is told by the line count, and for ten lines also by the "0" in the fourth. The
// ten-line form has the receiving number as an extra second line, so the user ID sits at index 4
// there and at index 3 in the nine-line form. Any other shape stays kOther with just the material
// number set.
SougoLoan ParseSougoLoan(const QStringList& l) {
  SougoLoan loan;
  loan.materialNumber = l.value(0);
  if (l.size() == 10 && l[3] == QLatin1String("0")) {
    loan.form = SougoLoanForm::kTen;
    loan.receivingNumber = l[1];
    loan.userId = l[4];
    loan.userText = l[5];
    loan.userKind = l[6];
    loan.dueBack = l[7];
    loan.lendDate = LendDateNumber(l[8]);
    loan.dueDate = l[9];
  } else if (l.size() == 9) {
    loan.form = SougoLoanForm::kNine;
    loan.userId = l[3];
    loan.userText = l[4];
    loan.userKind = l[5];
    loan.dueBack = l[6];
    loan.lendDate = LendDateNumber(l[7]);
    loan.dueDate = l[8];
  }
  return loan;
}

QStringList SougoLoanLines(const SougoLoan& x, SougoLoanForm form) {
  // A kind already read from a file is kept; the ID decides only when there is none.
  const QString kind = x.userKind.isEmpty() ? SougoUserKind(x.userId) : x.userKind;
  if (form == SougoLoanForm::kNine)
    return {x.materialNumber, QStringLiteral("1"), QStringLiteral("0"), x.userId, x.userText, kind, x.dueBack,
            LendDateNumber(x.lendDate), x.dueDate};
  // Slashes are stripped before they are put in, so either spelling gives "2024/05/01". A date
  // that does not come to eight characters is written without slashes.
  QString slashed = LendDateNumber(x.lendDate);
  if (slashed.size() == 8) slashed = slashed.left(4) + QLatin1Char('/') + slashed.mid(4, 2) + QLatin1Char('/') + slashed.mid(6, 2);
  return {x.materialNumber, x.receivingNumber, QStringLiteral("1"), QStringLiteral("0"), x.userId, x.userText,
          kind, x.dueBack, slashed, x.dueDate};
}

int ReadSougoLoan(bool moved, const QString& m, SougoLoan* loan) {
  const QString path = SougoLoanPath(moved, m);
  if (path.isEmpty()) return -1;
  QStringList lines;
  // A loan file that exists but cannot be loaded still counts as on loan; *loan then keeps what
  // the caller had in it.
  if (platform::LoadTextLines(path, lines) != 0) return QFileInfo::exists(Native(path)) ? 1 : 0;
  if (loan) {
    *loan = ParseSougoLoan(lines);
    loan->fileName = QFileInfo(Native(path)).fileName();
  }
  return 1;
}

int CreateSougoLoanFile(bool moved, const SougoLoan& loan, SougoLoanForm form) {
  const QString path = SougoLoanPath(moved, loan.materialNumber);
  if (path.isEmpty()) return -1;
  EnsureFolder(SougoFolder(moved));
  if (ReadSougoLoan(moved, loan.materialNumber) == 1) return -2;  // the name may differ in letter case
  // The exclusive create settles the race the check above leaves open: a file made by another
  // terminal in between gives 1 here, reported as already on loan.
  const int rc = platform::CreateFileExclusive(Native(path), platform::EncodeLines(SougoLoanLines(loan, form)));
  return rc == 0 ? 0 : rc == 1 ? -2 : -3;
}

int CloseSougoLoanFile(bool moved, const QString& m, const QDateTime& when, QString* historyName) {
  const QString path = SougoLoanPath(moved, m);
  if (path.isEmpty()) return -1;
  const QString native = Native(path);
  if (!QFileInfo::exists(native)) return -1;
  // Item M100 returned on 1 May 2024 at 09:30:15 becomes M100-20240501093015.txt, the ending
  // IsSougoLoanHistoryName looks for. Change the two together, or returned loans are listed as
  // current.
  const QString name = m + QLatin1Char('-') + when.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt");
  const QString target = QFileInfo(native).absolutePath() + QLatin1Char('/') + name;
  // An existing history file is not replaced: a second return of the item within the same second
  // gives -2 and the loan file stays.
  if (QFileInfo::exists(target) || !platform::RenameFile(native, target)) return -2;
  if (historyName) *historyName = name;
  return 0;
}

// Unlike CloseSougoLoanFile, this leaves no history file behind.
int DeleteSougoLoanFile(bool moved, const QString& m) {
  const QString path = SougoLoanPath(moved, m);
  if (path.isEmpty()) return -1;
  const QString native = Native(path);
  return QFileInfo::exists(native) && platform::RemoveFile(native) ? 0 : -1;
}

bool IsSougoLoanHistoryName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("-\\d{14}\\.txt$"), QRegularExpression::CaseInsensitiveOption);
  return re.match(name).hasMatch();
}

bool IsSougoLoanFileName(const QString& name) {
  return name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) &&
         !name.contains(QStringLiteral("sumi"), Qt::CaseInsensitive) && !IsSougoLoanHistoryName(name);
}

QList<SougoLoan> ListSougoLoans(bool moved) {
  QList<SougoLoan> out;
  const QString folder = Native(SougoFolder(moved));
  QStringList names = QDir(folder).entryList(QDir::Files);
  std::sort(names.begin(), names.end());
  for (const QString& name : names) {
    if (!IsSougoLoanFileName(name)) continue;
    QStringList lines;
    // A file that cannot be loaded is left out of the list, while one of unknown shape stays in as
    // kOther without a user.
    if (platform::LoadTextLines(folder + QLatin1Char('/') + name, lines) != 0) continue;
    SougoLoan loan = ParseSougoLoan(lines);
    // Set from the listing, so even a loan whose lines gave no material number can be traced to
    // its file.
    loan.fileName = name;
    out.append(loan);
  }
  return out;
}

}  // namespace lx::store::lending
