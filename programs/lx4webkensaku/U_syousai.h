#pragma once
// The detail window of the web book search (TSyousaiDialog "書誌検索・書誌詳細"): one found book on its pages
// "基本書誌" and "詳細基本書誌", the shared holdings of the group on "他館所蔵状況" with the borrow request,
// the more-detail lookup, the union catalogue's page, the free e-text choice, and the hand-off of the book to
// the registration program or the ordering program. Touch gestures move between the pages and zoom the window.
#include <QDialog>
#include <QSize>

#include <functional>

#include "C_webkensaku.h"
#include "windows/frame/DialogWindowState.h"
#include "windows/webholdings/TWebSyozouPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class GestureArea;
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
  bool FormCloseQuery();
  void BmoreClick();
  void BniiClick();
  void ShowAozoraChoices(const QString& bookText);
  void CBaozoraClick(int index);
  // The shared web holdings page: shown when the school uses the web service and has its address and pair.
  bool HoldingsPageShown() const;
  // PCbaseChange runs for a click on a tab only (code and gestures change the page without it).
  void PCbaseChange(int page);
  // 0 fetched (the grid filled), -1 the address is too short or the holdings are already there.
  int ShowWebSyozou(const QString& id);
  // For a book opened from the result list, before the window shows: the shared holdings of its national
  // bibliography number fetched (when the school uses the web service), then the own holdings looked up. The
  // list fetched stays through that showing's activation, so "他館所蔵状況" shows it without a second fetch.
  void FetchHoldingsBeforeShowing();
  void FillWebSyozouGrid();
  void ClearHoldingsGrid();
  void BiraiClick();
  void BstourokuClick();
  void BhatClick();
  // Writes the hand-off file and starts `program` with "w", waiting for it: 0, -1 the file could not be
  // written (nothing started), or the start's negative result.
  int HandOff(const QString& program);
  void FormGesture(int gesture);

  // How a program is started and waited for (tests record the start instead).
  std::function<int(const QString&)> startWaiting;

  QTabWidget* PCbase;
  QLineEdit *EbookN, *EbookY, *EsrN, *EsrY, *EwriterN, *EwriterY, *EpubN, *EpubY, *Ebunrui, *Ekanzi, *Eteika,
      *Epage, *Esize, *Ehanb, *Eisbn, *Ezenkoku, *EsyosiID, *Ebook2N, *Ebook2Y, *Ewriter2N, *Ewriter2Y, *Egensyo,
      *EkenmeiN, *EkenmeiY, *Esankou;
  QPlainTextEdit *Mtyuuki, *Mnaiyou, *Msyuuroku, *Mtyosya;
  QPushButton *Bmore, *Bnii, *Bstouroku, *Bhat, *BBclose;
  QLabel *Lkeyword, *Lselfsyozou, *Image1;
  QWidget* Paozora;
  QComboBox* CBaozora;
  webholdingsview::TWebSyozouPage* TSweb;  // "他館所蔵状況"
  // Hidden labels: the school settings copied from the main window, the union catalogue's page, the last
  // address given to the browser.
  QString Lschnum, Luserid, Lurlbase, Lgroupname, Lniiurl, Lsendurl;
  ui::GestureArea* gestures;
  QSize creationSize;  // the window at creation: the lower limit of the shrink gesture

 protected:
  void done(int r) override;

 private:
  QString WebBase() const;
  void ShowOwnHoldings();
  void ShowNoWebRecord();  // "WEBへの所蔵記録なし", until the grid finds this school's line

  CWebkensaku& program_;
  frame::ProgramFrame& frame_;
  ui::DialogWindowState place_;
  QString holdingsOf_;         // the number whose holdings the holdings list holds
  bool keepHoldings_ = false;  // fetched before this showing: not emptied by its activation
};

}  // namespace lx::webkensaku
