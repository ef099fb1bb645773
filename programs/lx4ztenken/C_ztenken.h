#pragma once
// The inventory program lx4ztenken (program code 106): its program-wide state, settings readers and the
// preparation and creation of a check medium. The windows call these routines and show what they leave.
#include <QList>
#include <QString>

#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "inventory/CheckMedium.h"

namespace lx::ztenken {

inline const QString kZtenkenCaption = QStringLiteral("LXBASEV4・蔵書点検");
inline const QString kOverwriteCaption = QStringLiteral("上書きの確認");
inline const QString kOverwriteQuestion = QStringLiteral("既に点検ファイルがあります。上書きしてよろしいか？");
inline const QString kCreationStoppedText = QStringLiteral("作成を中止しました。");
inline const QString kBlockWriteErrorText = QStringLiteral("点検作業ファイルを作成中にエラーが発生しました。");
inline const QString kCreationFailedText = QStringLiteral("点検作業ディスクを作成することができませんでした！ err=");
inline const QString kCreatedText = QStringLiteral("点検作業ディスクを作成しました。");
inline const QString kCopyFailedText =
    QStringLiteral("点検実行メニューを作業メディアにコピーできませんでした！\n作業データは作成されています。");
inline const QString kCheckDiskText = QStringLiteral("ディスクを確認して再度ドライブを選んで下さい！");
inline const QString kPortableCheckerName = QStringLiteral("lx4tenken");
// Capacity counted for the portable checker when its files cannot be measured.
inline constexpr int kPortableCheckerKb = 1300;

const frame::ProgramInfo& ZtenkenProgramInfo();

// System settings type 4 with at least nine fields: fields 1..8 joined with ","; empty otherwise.
QString ReadRegistrationFormat();
// The last material number of the control record; 0 when it is missing or short (nothing is created).
int ReadLastMaterialNumber();
// A number box's value: the last six characters (a shorter text whole), 0 for a text that is no number.
int NumberBoxValue(const QString& text);
// Free space shown for a drive: "<n>" with unit "KB", "MB" or "GB"; false when it cannot be read.
bool FreeSpaceText(qint64 bytes, QString& number, QString& unit);

// The folder beside the checker on the medium that holds its libraries, and the platform plugins in its
// folder platforms/; the checker is linked to find them there first (for the libraries' own needs too).
inline const QString kPortableLibraryFolder = QStringLiteral("LX4TENKEN.lib");
// A file the portable checker needs on the medium: where it is read from (a native path) and its place on
// the medium (from the medium's root).
struct PortableFile {
  QString source;
  QString target;
};
// The checker's program, then the platform plugins this program uses (and the X one), then the Qt
// libraries (and the few libraries Qt brings) that the checker and the plugins ask the loader for, each
// under the name asked for (its soname), followed through what each asks for in turn. Empty when the
// program is not in \LX4\Bin.
QList<PortableFile> PortableCheckerFiles();
// Their size in KB (rounded up), or kPortableCheckerKb when they cannot be found.
int PortableCheckerKb();
// Copies the checker to LX4TENKEN.exe in the drive's root and its libraries into LX4TENKEN.lib. True
// when every file was copied.
bool CopyPortableChecker(QChar drive);

// The maker's download page of the print workbook (.ods for spreadsheet kind 1, else .xls).
QString PrintWorkbookDownloadAddress(int spreadsheet);

class CZtenken {
 public:
  CZtenken();
  frame::Session session;
  tenken::CheckMedium medium;

  QString startDate;      // yyyy/mm/dd of the program start
  QString programFolder;  // the current folder at start
  QString registrationFormat;
  bool lendingMoved = false;
  int lastNumber = 0;
  int registeredTotal = 0;
  int lentTotal = 0;
  int toCheck = 0;
  QList<int> blocks;

  // The settings and values of the program start (after the frame read the system and terminal settings).
  void LoadSettings();
  // Preparation: the whole collection. Re-count: the range (0 is no bound).
  void Prepare();
  void Recount(int start, int end);
  int RequiredCapacityKb(bool copyChecker) const;

  // Whether a block file of the list is on `drive` already (a creation there asks before it replaces them).
  bool BlockFilesOnDrive(QChar drive) const;
  // The creation on `drive`, replacing what is there; `progress` advances the bar. 0 created; -2 a block
  // file could not be written; -3 the base file or block list could not be written. `copied` tells whether
  // the checker was copied.
  int CreateMedium(QChar drive, int start, int end, const QString& startText, const QString& endText,
                   bool copyChecker, const std::function<void()>& progress, bool& copied) const;
  void Log(int kind, const QString& event, const QString& message, const QString& detail);
};

}  // namespace lx::ztenken
