/*
 * Builds the list dialog and runs it around one row list, rows_. A scan replaces rows_ and redraws
 * the grid from it, and both the file output and the printing write from rows_, not from the grid.
 * Activation scans with kind 0, a different radio button scans again with its own kind, and
 * changing an item's state scans again with the current one. The grid and rows_ keep the same
 * order, so a grid row number is also an index into rows_.
 */
#include "U_zyoseki.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FormParts.h"
#include "HaikiYotei.h"
#include "U_kobetu.h"
#include "U_zhaiki.h"
#include "DiscardDocuments.h"
#include "menus/MakerPages.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/SpreadsheetPrint.h"

namespace lx::zhaiki {

TZyosekiDialog::TZyosekiDialog(TMainForm& main, QWidget* parent) : QDialog(parent), main_(main) {
  setWindowTitle(QStringLiteral("除籍･不明資料一覧"));
  setObjectName(QStringLiteral("ZyosekiDialog"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("「除籍」・「不明」資料の一覧"), this));
  auto* kinds = new QHBoxLayout;
  // The table holds the addresses of the member pointers, so the loop both creates the buttons and
  // stores them. The position is the kind passed to the scan: 0 both, 1 withdrawn, 2 missing.
  // Reordering the entries changes what each button lists.
  const std::pair<QRadioButton**, const char*> radios[] = {{&RBboth, "除籍と不明"}, {&RBzyoseki, "除籍のみ"}, {&RBhumei, "不明のみ"}};
  const char* names[] = {"RBboth", "RBzyoseki", "RBhumei"};
  for (int i = 0; i < 3; ++i) {
    *radios[i].first = new QRadioButton(QString::fromUtf8(radios[i].second), this);
    (*radios[i].first)->setObjectName(QLatin1String(names[i]));
    kinds->addWidget(*radios[i].first);
    connect(*radios[i].first, &QRadioButton::clicked, this, [this, i] { KindClicked(i); });
  }
  // setChecked does not emit clicked, so this starts no scan; the first one comes from
  // FormActivate.
  RBboth->setChecked(true);
  kinds->addStretch();
  kinds->addWidget(new QLabel(QStringLiteral("抽出数："), this));
  Lzsuu = NamedLabel("Lzsuu", this);
  kinds->addWidget(Lzsuu);
  v->addLayout(kinds);
  SGdata = NamedGrid("SGdata",
                     {QStringLiteral("番号："), QStringLiteral("登録番号："), QStringLiteral("タイトル："), QStringLiteral("著者："),
                      QStringLiteral("出版社："), QStringLiteral("出版年："), QStringLiteral("分類："), QStringLiteral("受入年月日"),
                      QStringLiteral("状態："), QStringLiteral("ZFNi"), QStringLiteral("ZDNi")},
                     this);
  v->addWidget(SGdata, 1);
  auto* buttons = new QHBoxLayout;
  BzyosekiHK = NamedButton(QStringLiteral("状態を変更"), "BzyosekiHK", this);
  BzyosekiHK->setEnabled(false);
  BBfile = NamedButton(QStringLiteral("ファイル出力"), "BBfile", this);
  BBprint = NamedButton(QStringLiteral("印刷"), "BBprint", this);
  CBpre = new QCheckBox(QStringLiteral("プレビューを表示"), this);
  CBpre->setObjectName(QStringLiteral("CBpre"));
  Bup = NamedButton(QStringLiteral("↑"), "Bup", this);
  Bdown = NamedButton(QStringLiteral("↓"), "Bdown", this);
  BBclose = NamedButton(QStringLiteral("閉じる"), "BBclose", this);
  auto* download = new ui::ClickLabel(QStringLiteral("印刷書式ファイルダウンロード"), this);
  download->setObjectName(QStringLiteral("Ldownmacro"));
  download->setLinkStyle();
  connect(download, &ui::ClickLabel::clicked, this, [] {
    platform::OpenAddress(menus::MakerFileAddress(QStringLiteral("Lx4fphaiki.xls")));
  });
  for (QWidget* w : std::initializer_list<QWidget*>{BzyosekiHK, BBfile, BBprint, CBpre, download, Bup, Bdown, BBclose})
    buttons->addWidget(w);
  v->addLayout(buttons);
  connect(SGdata, &QTableWidget::cellClicked, this, [this] { BzyosekiHK->setEnabled(true); });
  connect(BzyosekiHK, &QPushButton::clicked, this, &TZyosekiDialog::BzyosekiHKClick);
  connect(BBfile, &QPushButton::clicked, this, &TZyosekiDialog::BBfileClick);
  connect(BBprint, &QPushButton::clicked, this, &TZyosekiDialog::BBprintClick);
  connect(Bup, &QPushButton::clicked, this, [this] {
    // Moves the top visible row up by 20, stopping at the first: from row 35 to 15, from row 12 to
    // 0. An empty grid has no item to scroll to, hence the row check.
    if (SGdata->rowCount()) SGdata->scrollToItem(SGdata->item(std::max(0, SGdata->rowAt(0) - 20), 0), QAbstractItemView::PositionAtTop);
  });
  connect(Bdown, &QPushButton::clicked, this, [this] {
    // With 50 rows and row 40 on top, 60 is cut to 49, the last row.
    if (SGdata->rowCount())
      SGdata->scrollToItem(SGdata->item(std::min(SGdata->rowCount() - 1, SGdata->rowAt(0) + 20), 0), QAbstractItemView::PositionAtTop);
  });
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  // finished is emitted however the dialog ends, by the button or by the window's close box, so
  // the position is saved in both cases.
  connect(this, &QDialog::finished, this, &TZyosekiDialog::FormCloseQuery);
  AttachReportGestures(this, SGdata, 6, main_.program().session.touchMode == 1);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TZyosekiDialog::FormActivate);
  resize(960, 560);
  // A placement that loads switches remembering on for the whole program; FormActivate and
  // FormCloseQuery test that same flag.
  if (place_.Load(this, QStringLiteral("lxz_zhaiki_5"))) main_.program().rememberWindows = true;
}

int TZyosekiDialog::ScanZyosekiHumei(int kind) {
  // The qualifier picks the free function; the bare name would find this method.
  rows_ = zhaiki::ScanZyosekiHumei(kind);
  SGdata->setRowCount(static_cast<int>(rows_.size()));
  for (int r = 0; r < rows_.size(); ++r) {
    const ZyosekiRow& z = rows_[r];
    const QString cells[] = {QString::number(r + 1), QString::number(z.number), z.title, z.author, z.publisher, z.year,
                             z.cls, z.accept, z.stateText(), QString::number(z.placeFile), QString::number(z.placeRecord)};
    // The count 11 must match both the cells array and the headings given to NamedGrid.
    for (int c = 0; c < 11; ++c) SetCell(SGdata, r, c, cells[c]);
  }
  Lzsuu->setText(QString::number(rows_.size()));
  return static_cast<int>(rows_.size());
}

int TZyosekiDialog::SaveZyosekiList(int mode, const QString& nativePath) {
  const QStringList lines = ZyosekiLines(rows_, mode, CBpre->isChecked(), main_.program().today.dateText);
  return platform::SaveTextLines(nativePath, lines) == 0 ? 0 : -2;
}

void TZyosekiDialog::FormActivate() {
  ScanZyosekiHumei(0);
  if (main_.program().rememberWindows) ui::ApplyLabelDialogWindowState(place_);
}

void TZyosekiDialog::FormCloseQuery() {
  if (main_.program().rememberWindows) place_.Save(true);
}

void TZyosekiDialog::KindClicked(int kind) {
  // Clicking the button already checked still emits clicked; this avoids a needless scan.
  if (kind == kind_) return;
  kind_ = kind;
  ScanZyosekiHumei(kind_);
}

void TZyosekiDialog::BzyosekiHKClick() {
  BzyosekiHK->setEnabled(false);
  const int row = SGdata->currentRow();
  // currentRow is -1 when no cell is current.
  if (row < 0 || row >= rows_.size()) return;
  main_.KobetuDialog->SetMode(TKobetuDialog::kModeListChange, rows_[row].number);
  main_.KobetuDialog->exec();
  // The changed item may no longer belong to the listed kind, so the list is read again.
  ScanZyosekiHumei(kind_);
}

void TZyosekiDialog::BBfileClick() {
  const QString path = AskOutputPath(this);
  // An empty path ends the output without a message.
  if (path.isEmpty()) return;
  ui::ShowMessage(this, SaveZyosekiList(0, path) == 0 ? path + QStringLiteral("　に出力しました。")
                                                       : QStringLiteral("出力できませんでした！"));
}

void TZyosekiDialog::BBprintClick() {
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4FPTMP")));
  // The workbook is opened only once the list is written, so a failed write stops here.
  if (SaveZyosekiList(1, platform::MapPath(kDocListPath)) != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ファイルを出力できませんでした！"));
    return;
  }
  ui::OpenPrintWorkbook(this, kDocWorkbook, main_.program().openDocumentPrint() ? 1 : 0);
}

}  // namespace lx::zhaiki
