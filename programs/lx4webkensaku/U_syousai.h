#pragma once
// The detail window of the web book search (TSyousaiDialog "書誌検索・書誌詳細"): one found book on its pages
// "基本書誌" and "詳細基本書誌", the more-detail lookup, the union catalogue's page, and the hand-off of the
// book to the registration program or the ordering program.
#include <QDialog>

#include <functional>

#include "C_webkensaku.h"
#include "ui/DialogWindowState.h"
#include "weblookup/WebSyozouStatus.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::webkensaku {

class TSyousaiDialog : public QDialog {
  Q_OBJECT

 public:
  TSyousaiDialog(CWebkensaku& program, frame::ProgramFrame& frame, QWidget* parent = nullptr);

  void ClearDetailFields();
  // ShowWebResult: the result record into the fields.
  void ShowWebResult();
  void FormActivate();
  void BmoreClick();
  void BniiClick();
  void ShowAozoraChoices(const QString& bookText);
  void CBaozoraClick(int index);
  // The shared web holdings page: whether the school takes part, the group's members and regions (at
  // creation), the holdings of the book shown (when the page is chosen) and the region filter.
  bool UsesWebService() const;
  void PrepareWebHoldings();
  void PCbaseChange(int page);
  int ShowWebSyozou(const QString& id);
  void FillWebSyozouGrid();
  void ClearHoldingsGrid();
  void SGdataClick(int row);
  void BiraiClick();
  void BstourokuClick();
  void BhatClick();
  // Writes the hand-off file and starts `program` with "w", waiting for it: 0, -1 the file could not be
  // written (nothing started), or the start's negative result.
  int HandOff(const QString& program);

  // How a program is started and waited for (tests record the start instead).
  std::function<int(const QString&)> startWaiting;

  QTabWidget* PCbase;
  QLineEdit *EbookN, *EbookY, *EsrN, *EsrY, *EwriterN, *EwriterY, *EpubN, *EpubY, *Ebunrui, *Ekanzi, *Eteika,
      *Epage, *Esize, *Ehanb, *Eisbn, *Ezenkoku, *EsyosiID, *Ebook2N, *Ebook2Y, *Ewriter2N, *Ewriter2Y, *Egensyo,
      *EkenmeiN, *EkenmeiY, *Esankou;
  QPlainTextEdit *Mtyuuki, *Mnaiyou, *Msyuuroku, *Mtyosya;
  QPushButton *Bmore, *Bnii, *Bstouroku, *Bhat, *BBclose;
  QLabel *Lkeyword, *Lniiurl, *Lselfsyozou;
  QComboBox *CBaozora, *CBtiiki;
  QWidget* TSweb;
  QTableWidget* SGdata;
  QLabel *Lzenkoku, *Lsiryou, *Lkariukekan, *Ltouroku, *Lkariukesnum, *Lsendurl;
  QPlainTextEdit* Mirai;
  QPushButton *Birai, *Bcan;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  CWebkensaku& program_;
  frame::ProgramFrame& frame_;
  ui::DialogWindowState place_;
  weblookup::GroupMembers members_;
  QList<weblookup::Region> regions_;
  QString holdingsAnswer_;
};

}  // namespace lx::webkensaku
