#pragma once
// The page "他館所蔵状況" of a detail window: which schools of the group hold the title on show in the
// shared web holdings (weblookup/WebSyozouStatus.h), filtered by the chosen region, and the borrow request
// to one of them (panel Pirai). The page holds the controls and what they show; when to fetch, what the
// request says and how it is sent are the program's.
//
//   page = new webholdingsview::TWebSyozouPage(texts, 100);
//   page->LoadMembers(group) ... page->LoadRegions(base, group, schoolNumberText);
//   page->FetchHoldings(base, id); own = page->FillGrid(ownSchool, listNonMembers);
//   page->requestLines = [] { return QStringList{...}; };   // what a chosen row's request says
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "ui/MessageBox.h"
#include "weblookup/WebSyozouStatus.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace lx::webholdingsview {

// The texts in which the programs' pages differ.
struct WebSyozouPageTexts {
  QString ownRowMessage;  // shown when the own school's row is clicked
  ui::AfterBox ownRowAfter = ui::AfterBox::KeepActive;
  QString requestHint, sendHint, cancelCaption, cancelHint;
};

inline constexpr int kHoldingColumns = 5;

class TWebSyozouPage : public QWidget {
  Q_OBJECT

 public:
  // `gridRows`: the rows of the holdings grid (every cell exists, empty until filled).
  TWebSyozouPage(const WebSyozouPageTexts& texts, int gridRows, QWidget* parent = nullptr);

  // The group member file (LBusers): 0, -1 missing (no member then).
  int LoadMembers(const QString& group);
  // The group's regions from the service, "全地域" first, and the own school's region chosen: 0, -1 the
  // region list did not arrive (the choice keeps what it holds, "全地域" at the least).
  int LoadRegions(const QString& base, const QString& group, const QString& ownSchoolNumber);
  // The chosen region; nullptr for none.
  const weblookup::Region* ChosenRegion() const;

  // Fetches the holdings of `id` under `base` into LBsyozou (replacing it); Lsendurl shows the address.
  // 0, -1 not fetched (LBsyozou empty then).
  int FetchHoldings(const QString& base, const QString& id);
  // Writes the holdings of LBsyozou for the chosen region into the grid, from row 0 (the grid is emptied
  // first). A school without a member line is listed (with an empty number) only with `nonMembers`. The own
  // school's registration number, or empty when the holdings do not list it.
  QString FillGrid(int ownSchool, bool nonMembers);
  // Every cell of the grid empty.
  void ClearGrid();

  // A click on row `row` of the grid: -1 its school number is empty (nothing changes); 1 the own school's
  // row (ownRowMessage shown); 0 the school is chosen: Lkariukekan, Ltouroku and Lkariukesnum show it,
  // Mirai holds requestLines(), Birai is enabled and Mirai has the focus.
  int ChooseRow(int row);
  std::function<QStringList()> requestLines;
  // From now on Enter in the request text enables "依頼する" again.
  void EnableSendOnEnter();

  QHBoxLayout* head;  // the region choice's row (a program adds its own labels there)
  QComboBox* CBtiiki;
  QTableWidget* SGdata;
  QLabel* Lsendurl;
  QFrame* Pirai;
  QLabel *Lkariukekan, *Lsiryou, *Ltouroku, *Lzenkoku;
  QPlainTextEdit* Mirai;
  QPushButton *Birai, *Bcan;
  QString Lkariukesnum;  // the school number of the chosen school
  QString LBsyozou;      // the holdings lines as fetched
  QStringList LBusers;   // the group member file's lines

  const weblookup::GroupMembers& members() const { return members_; }
  const QList<weblookup::Region>& regions() const { return regions_; }

 private:
  WebSyozouPageTexts texts_;
  weblookup::GroupMembers members_;
  QList<weblookup::Region> regions_{weblookup::Region{QString(), weblookup::kAllRegions}};
};

}  // namespace lx::webholdingsview
