#pragma once
// The detail window TSyousaiDialog: every field of one book of the catalogue extract.
#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace lx::koukai {

class TSyousaiDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TSyousaiDialog(QWidget* parent = nullptr);
  // Fills the window from a sorted line (key first): 0 filled; -1 no usable line (the boxes stay empty).
  int ShowBookDetail(const QString& sortedLine);

  QLabel* Lkeyword = nullptr;
  QLabel* Ltourokubangou = nullptr;
  // 書名 … ＩＳＢＮ (record fields 1 to 14); 内容注記 is the memo Mnaiyou, the rest one-line boxes.
  QList<QLineEdit*> Efields;
  QPlainTextEdit* Mnaiyou = nullptr;
};

}  // namespace lx::koukai
