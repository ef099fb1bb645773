#pragma once
// The older lending program of borrowed items, lx4sougokk: lists the register of borrowed items and deletes
// lines of it; started with a mode after a caller wrote a hand-off file, it lends the item named there
// (mode 2) or takes it back (mode 3) and ends. Its loans are written in the nine-line form of the loan file
// (store/lending/SougoFiles.h), under the lending root the store gives, through the lending store's owners.
#include <QString>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/lending/LendingContext.h"
#include "store/users/ClassField.h"

namespace lx::sougokk {

inline const QString kSougokkCaption = QStringLiteral("ＬＸＢＡＳＥＶ４　相互貸借・他館への貸し出し");
inline const QString kNoHandoffText = QStringLiteral("起動時に貸出情報を取得できませんでした！");
inline const QString kBadKindText = QStringLiteral("利用者IDが不正です（先頭桁）！");
inline const QString kNoUserText = QStringLiteral("利用者データが見つかりません！");
inline const QString kLentText = QStringLiteral("この資料は貸出中です！（貸出ファイルがあります。）");
inline const QString kDeleteQuestion = QStringLiteral("選択したデータを削除します、よろしいか？");

const frame::ProgramInfo& SougokkProgramInfo();

// The hand-off file of a mode: C:\LX4TMP\sougo_kasi.$$$ (1), sougo_uke.$$$ (2), sougo_hen.$$$ (3); empty else.
QString HandoffPath(int mode);
// ReadSougoHandoff: the material number (first line) and the item file's lines. 0 read; -1 a mode other
// than 1-3; -2 the hand-off file or the item file is missing (or names no safe file); -3 it is empty.
int ReadSougoHandoff(int mode, bool rootMoved, QString& material, QStringList& itemLines);

// NormalizeUserCode: the kind (1 pupil, 2 staff, 3 general user; 8 or 9: no user code) and the user ID of a
// scanned code, the school number filling the short forms.
struct ScannedUser {
  int kind = 8;
  QString userId;
};
ScannedUser NormalizeUserCode(const QString& code, const QString& schoolNumber);
// CheckUserScan: 0 and the ID in `id`; -1 the text holds a non-digit; -2 it is no user code.
int CheckUserScan(const QString& text, const QString& schoolNumber, QString& id);

// ReadBorrowerUser: the user of an ID. 0 found; -1 no user file or a kind other than 1-3.
struct BorrowerUser {
  QString grade, klass, seat, name, staffGrade;
  int gradeNumber = 0;
  int classNumber = 0;
};
// The class number is the class field's by the suite's one class rule (store/users/ClassField.h: digits are
// the number, a name is looked up in `classes`).
int ReadBorrowerUser(int kind, const QString& userId, const store::users::ClassNameList& classes, BorrowerUser& user);
// The user text of the lend panel: "<grade>年<class>組<seat>席：<name>", "<staff grade>：<name>", "一般：<name>".
QString BorrowerText(int kind, const BorrowerUser& user);

// The lending state texts of \LXBASEDAT\KASIDASI\SOUGO_0 (1,000 lending records, record i for listed row
// i): "未貸出", "貸出中：..." or empty when the user is not found. -1 the file is missing.
int ReadSougoKasiStates(int rows, QStringList& texts);

class CSougokk {
 public:
  CSougokk();
  frame::Session session;
  store::lending::LendingContext lending;
  QStringList arguments;  // the command line after the program name
  int mode = 0;
  QString handoffPath;  // the hand-off file of this run
  QStringList groupLines;
  store::users::ClassNameList classes;  // the class-name list, read at start
  void LoadSettings();
  void Log(int kind, const QString& event, const QString& message, const QString& detail);
};

}  // namespace lx::sougokk
