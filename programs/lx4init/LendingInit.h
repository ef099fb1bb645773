#pragma once
// The lending statistics initialisation: one chosen lending summary, daily statistics, per-item monthly
// statistics or per-user statistics file set back to its empty contents. Each writer takes the item text of
// its list (relative to \LXBASEGYO\KASIDASI or \LXBASEGYO\KASITOUKEI), accepts only the names the lists
// offer, takes the lock the counter programs use for that file and replaces the file through a temporary
// file, so a failed write leaves the old file whole.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::init {

inline const QString kLendingInitQuestion = QStringLiteral("選択したデータを初期化します。よろしいか?");
inline const QString kLendingInitCaption = QStringLiteral("初期化の確認");
inline const QString kLendingInitDoneText = QStringLiteral("初期化しました。");
inline const QString kLendingInitFailedText = QStringLiteral("初期化できませんでした！ err=");

// Results of the writers: 0 done; -1 the file cannot be written; -2 a write failed; -3 the item is not a
// name the list offers (nothing written); -999 the file's lock was not obtained.
inline constexpr int kInitItemRefused = -3;
inline constexpr int kInitLockRefused = -999;

// "kasiinfo.<year>": the summary; the cumulative total is kept unless `clearTotal`.
int InitKasiinfoFile(frame::Session& session, const QString& item, bool clearTotal);
// "<year>\Ktoukei": 373 zero day records.
int InitKtoukeiFile(frame::Session& session, const QString& item);
// "<year>\ttk<n>": 1000 zero item records.
int InitTtkFile(frame::Session& session, const QString& item);
// "E00\userkasi.lxi", "T00\userkasi.lxi" or "S<nn>\userkasi.lxi": 2001 zero user records.
int InitUserkasiFile(frame::Session& session, const QString& item);

// What the lists offer, each from one folder listing.
QStringList ListKasiinfoItems();         // names of \LXBASEGYO\KASIDASI\kasiinfo.*
QList<int> ListLendingYears();           // years 2000..2049 with a folder \LXBASEGYO\KASITOUKEI\<year>
QStringList ListKtoukeiItems();          // "<year>\Ktoukei" for those years whose file exists
QStringList ListTtkFiles(int year);      // "<year>\<name>" for the ttk* files of the year (none below 2000)
QStringList ListUserkasiItems();         // "E00\userkasi.lxi", "T00\…", "S00\…" … "S99\…" that exist

// The two lending folders the dialog's backup copies: \LXBASEGYO\KASIDASI and \LXBASEGYO\KASITOUKEI.
QStringList LendingBackupFolders();

// The grade explanation list: for grade g = 1 .. `grades` (at most kMaxGrades) the folder of the pupils
// admitted in school year (today's school year - (g - 1)): "S24 = 1年生".
inline constexpr int kMaxGrades = 13;
QStringList GradeFolderLines(int grades, const QDate& today);

// The school year of the item of a summary, daily or per-item file (2000..2049), else 0.
int LendingItemYear(const QString& item);

}  // namespace lx::init
