#pragma once
// The discard documents of a planned-discard list (CP932, CR LF), every item looked up afresh:
//   list block     a first line, then per entry "<position from 0>,<number>,<accession G>,<title>,<class>,
//                  <cost item Y as stored>,<acceptance u as stored>" (holding fields empty when the holding
//                  record cannot be read, the title when the basic record cannot)
//   summary block  a first line; "<date>,<reason>,<process>,<count>"; per class 0-10 with a count
//                  "<name>,<count>,"; per cost-item choice "<choice>,<count>,"; per acceptance school year
//                  "<year>,<count>,"
// Printing writes C:\LX4FPTMP\lxfphaikidata1.$$$ (list) and lxfphaikidata2.$$$ (summary), first lines
// "0,<preview 0|1>,<today>"; a file holds the summary block ("＜廃棄資料　統計＞　　<today>") then the list
// block ("＜廃棄資料　一覧＞,<today>"). Entries an earlier run marked "*" are passed over.
#include <QString>
#include <QStringList>

namespace lx::zhaiki {

inline const QString kDocListPath = QStringLiteral("C:\\LX4FPTMP\\lxfphaikidata1.$$$");
inline const QString kDocSummaryPath = QStringLiteral("C:\\LX4FPTMP\\lxfphaikidata2.$$$");
inline const QString kDocWorkbook = QStringLiteral("Lx4fphaiki");

struct DocumentInput {
  QStringList entries;      // the execution list
  QString dateText;         // the date field
  QString reasonText;       // the texts of the two lists
  QString processText;
  QStringList himokuChoices;
  QString todayText;        // y.m.d
  bool preview = false;
};

struct Documents {
  QStringList list;
  QStringList summary;
};

// Builds both blocks (`print`: the print data's first lines). -1 the list holds no item; -4 an acceptance
// date whose year or month is not a whole number (`badEntry` names the entry).
int BuildDiscardDocuments(const DocumentInput& in, bool print, Documents& out, QString* badEntry = nullptr);

// WriteDiscardDocuments: mode 1 the two print data files, mode 0 the file `outputPath` (native). Each file is
// written whole through a new file renamed over the old one; the old print data go first in both modes (the
// list's also when the list holds no item). 0 written; -1 the list holds no item; -2 the
// list print data not written; -3 the summary print data or the output file not written; -4 as above.
int WriteDiscardDocuments(const DocumentInput& in, int mode, const QString& outputPath, QString* badEntry = nullptr);

}  // namespace lx::zhaiki
