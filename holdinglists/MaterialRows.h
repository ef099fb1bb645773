#pragma once
// One material as a line of the material list: 50 fields from its holding and basic record texts, with the
// extraction criteria that leave a material out, and the ten orders of the lines.
//
// Fields (0-based): 0 number (six digits), 1 T, 2 S, 3 A, 4 P, 5 p (yyyy.mm), 6 b, 7 holding Y, 8 holding u
// (yyyy/mm/dd), 9 holding q, 10 state (除籍/不明), 11 t, 12 s, 13 J, 14 a, 15 V, 16 H, 17 K, 18 k, 19 I, 20 N,
// 21 W, 22 D, 23 C, 24 g, 25 z, 26 i, 27 j, 28 L, 29 Q, 30 h, then the holding record's 31 b, 32 B, 33 M,
// 34 y, 35 Z, 36 G, 37 f, 38 c, 39 d, 40 w, 41 X, 42 E, 43 e, 44 F, 45 o, 46 R, 47 r, 48 O, 49 x. Values keep
// their blanks as "_"; T, A, a and t come from their first item (after an index digit 1).
#include <QString>
#include <QStringList>

namespace lx::holdinglists {

inline constexpr int kMaterialLineFields = 50;

// The "other" conditions of a material extraction; -1 everywhere not set.
struct ExtractCriteria {
  int classFrom = -1, classTo = -1;
  int acceptYearFrom = -1, acceptYearTo = -1;
  int publicationFrom = -1, publicationTo = -1;
  int acceptKind = -1, separateShelving = -1, bookshop = -1, subject = -1, shelf = -1, loanCode = -1;
  int sizeCategory = -1;  // 0..7 of HANSIZE.csv
};

struct MaterialRowRequest {
  int mode = 0;             // 0 an extraction run, 1 a material added by the user
  int materialNumber = 0;
  int kinds = 111;          // 1 books + 10 AV + 100 magazines; 111 all (1000 and above: other kinds too)
  QString budgetCode = QStringLiteral("0");
  QString budgetName = QStringLiteral("--");  // "--": no budget item chosen
  int budgetMatch = 0;      // 0 code, 1 name, 2 both
  int stateMark = 0;        // 0 in collection, 1 withdrawn, 2 missing
  bool takeUnknown = false; // "不明を抽出リストに加える"
  ExtractCriteria criteria;
};

// Rejection codes of BuildMaterialRow.
enum MaterialRejection {
  kRejectAcceptYear = -1, kRejectAcceptKind = -2, kRejectSeparateShelving = -3, kRejectBookshop = -4,
  kRejectSubject = -5, kRejectShelf = -6, kRejectLoanCode = -7, kRejectNoKind = -8, kRejectNoBudget = -9,
  kRejectBooks = -10, kRejectAv = -11, kRejectMagazines = -12, kRejectOtherKinds = -13, kRejectBudgetCode = -14,
  kRejectBudgetName = -15, kRejectBudgetBoth = -16, kRejectClass = -17, kRejectPublication = -18,
  // Size: -19 category 0 with a size, -20 category 7 without an irregular size, -21 .. -26 categories 1 .. 6
  // with a size outside their range.
};

// Builds the line of one material; 0 and `line` set, or a rejection code.
int BuildMaterialRow(const MaterialRowRequest& request, const QString& holdingText, const QString& basicText,
                     QString& line);
// The size rule of the lists: 0 when the material's size text `z` falls in the category, else its code. A
// category admits the sizes the collection statistics count under it (store::SizeCategory); an irregular size
// (with "*", "×", "x" or "X") belongs to category 7 only.
int CheckSizeCategory(int category, const QString& sizeText);

// The lines in one of the ten orders (type 0..9: number, acceptance date, publication year, the holding
// record's classification, ledger number; even ascending, odd descending). Equal keys: by the rest of the line.
QStringList SortExtractList(const QStringList& lines, int type);

}  // namespace lx::holdinglists
