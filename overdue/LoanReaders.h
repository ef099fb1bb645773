#pragma once
// What the overdue program shows of an item, a user and a copy group. All readers only read and take no lock.
//
//   holding record   \LXBASEDAT\ZLDATA\LSYOSI<n>, record i: title, material kind, classification, prices,
//                    copy group and number from the record text (",$<tag><value>" items)
//   user file        \LXBASEGYO\KASIDASI\<S|T|E><yy>\<user ID>: codes 4 grade, 5 class, 6 seat, 7 name
//   copy group       <root>\hukuhon\HUKU<group>.txt: "d,y" marks a reserved group
//   borrowed title   <lending root>\SOUGO\<material number>.txt, line 5
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "store/users/ClassField.h"

namespace lx::overdue {

struct ItemFields {
  QString title;
  QString kindText;
  int kindDigit = 0;
  QString classification;
  bool classificationMissing = false;  // the record holds no classification (the text then reads "　")
  QString listPrice, priceExTax, priceInTax;
  QString copyGroupText, copyNumberText;
  int copyGroup = 0, copyNumber = 0;
};
// Parses one holding record's units (place stamp included). A text without a title item gives
// "書誌情報なし"; an empty classification gives "　".
ItemFields ParseItemRecord(const QString& units);

// The class-name list of the user files (store/users/ClassField.h).
using ClassTable = store::users::ClassNameList;
ClassTable LoadClassTable();
// The class number of a user file's class field: store::users::ClassNumberOfField.
int LookupKumiNumber(const ClassTable& classes, const QString& name);

struct LoanUser {
  QString grade, klass, seat, name;
  QString gradeClassSeat;  // grade x 10000 + class number x 100 + seat, decimal
};
// The folder of a user's file under \LXBASEGYO\KASIDASI ("S16" for pupil 1001160001); empty for a kind not
// 1-3 or an ID that cannot name a file.
QString LoanUserFolder(int userKind, const QString& userId);
// 0 read; 9 the file is missing or has 5 lines or fewer; -1 kind not 1-3 (or an ID that cannot name a file).
int ReadLoanUser(int userKind, const QString& userId, const ClassTable& classes, LoanUser& out);

// "20240405" -> "2024/04/05"; any text that is not 8 characters long is given back unchanged.
QString FormatYmdText(const QString& text);

// The title of a borrowed item, "タイトル未入力" when its item file is missing or shorter than 6 lines.
QString ReadSougoLoanTitle(bool rootMoved, const QString& materialNumber);

// Status of a copy group: 1 reserved ("d,y"), 0 not, -1 the group file is missing. `copies` (optional) gets
// the copies' material numbers.
int ReadHukuhonStatus(bool rootMoved, int group, QStringList* copies = nullptr);

}  // namespace lx::overdue
