/*
 * Shows one entry file of the collection as a grid of 1000 slots with the findings on each, and
 * steps through the files 0 to 999. fileNumber is the state that picks the file: the two step
 * buttons change it, copy it into Ezfni and call Fill, which has AnalyseEntryFile produce the rows
 * and puts them into SGentorydata. The export reads its lines back from that grid, so it holds
 * what the last Fill showed. A show event runs Fill as well, so the constructor only lays out and
 * connects.
 */
#include "U_entory.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "EntryAnalysis.h"
#include "platform/SettingsText.h"
#include "store/collection/CollectionPaths.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

namespace lx::datamente {

TEntoryDialog::TEntoryDialog(CDatamente& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("書誌データ検査　－　エントリーデータ分析"));
  resize(1000, 640);
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Ezfni = new QLineEdit(QStringLiteral("0"), this);
  Ezfni->setObjectName(QStringLiteral("Ezfni"));
  Ezfni->setMaximumWidth(60);
  auto* up = new QPushButton(QStringLiteral("▲"), this);
  up->setObjectName(QStringLiteral("Bup"));
  auto* down = new QPushButton(QStringLiteral("▼"), this);
  down->setObjectName(QStringLiteral("Bdown"));
  Lzentoryname = new QLabel(this);
  Lzentoryname->setObjectName(QStringLiteral("Lzentoryname"));
  auto* exportButton = new QPushButton(QStringLiteral("この検査結果をファイル出力する"), this);
  exportButton->setObjectName(QStringLiteral("Bexport"));
  exportButton->setStatusTip(QStringLiteral("QVNにサポートを受ける際、QVNが状況を把握する為に必要なデータをファイル出力します。このファイルを、QVNへ添付送信して下さい。"));
  top->addWidget(Ezfni);
  top->addWidget(up);
  top->addWidget(down);
  top->addWidget(Lzentoryname, 1);
  top->addWidget(exportButton);
  v->addLayout(top);
  // Row 0 takes the headings and rows 1 to 1000 the slots, so slot r stands in row r + 1. The last
  // nine rows and columns 10 to 14 get no text.
  SGentorydata = new QTableWidget(1010, 15, this);
  SGentorydata->setObjectName(QStringLiteral("SGentorydata"));
  SGentorydata->verticalHeader()->hide();
  SGentorydata->horizontalHeader()->hide();
  SGentorydata->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const char* const headers[] = {"番号", "Z 登録番号", "S 登録番号", "v 登録番号", "  ZFNi", "  ZDNi", " 登録", "仮登録",
                                 "　検査判定結果", "　タイトル"};
  const int widths[] = {35, 76, 76, 76, 43, 43, 48, 51, 176, 300};
  // widths has ten entries; the test on c keeps the five columns beyond them from reading past its
  // end.
  for (int c = 0; c < 15; ++c) SGentorydata->setColumnWidth(c, c < 10 ? widths[c] : 32);
  // A heading wider than its design width ("  ZDNi" at 43) widens its column to it.
  const int margins = 2 * (SGentorydata->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, SGentorydata) + 1) + 2;
  for (int c = 0; c < 10; ++c) {
    const QString heading = QString::fromUtf8(headers[c]);
    SGentorydata->setItem(0, c, new QTableWidgetItem(heading));
    SGentorydata->setColumnWidth(
        c, std::max(SGentorydata->columnWidth(c), SGentorydata->fontMetrics().horizontalAdvance(heading) + margins));
  }
  v->addWidget(SGentorydata, 1);
  // The link and the five buttons in two rows, so that the dialog keeps to its design width.
  auto* buttons = new QGridLayout;
  auto* all = new ui::ClickLabel(QStringLiteral("全てのボタンを有効にする"), this);
  all->setObjectName(QStringLiteral("LallBTNおｋ"));
  all->setLinkStyle();
  buttons->addWidget(all, 0, 0);
  const char* const captions[] = {"①選択した番号の蔵書・書誌エントリーを初期化", "②選択した番号の蔵書エントリーを変更する",
                                  "③選択した番号の書誌エントリーを変更する", "④選択した番号の書誌データのエントリーを変更する",
                                  "⑤選択した番号の書誌データの登録番号を変更する"};
  // The link holds cell (0, 0), so button i goes to cell i + 1, three to a row: i = 1 gives row 0,
  // column 2, and i = 2 gives row 1, column 0.
  for (int i = 0; i < 5; ++i) {
    Bentry[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
    Bentry[i]->setObjectName(QStringLiteral("Bentry%1").arg(i + 1));
    // Stays disabled until LallBTNClick enables the five together.
    Bentry[i]->setEnabled(false);
    buttons->addWidget(Bentry[i], (i + 1) / 3, (i + 1) % 3);
  }
  v->addLayout(buttons);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(close);
  v->addLayout(bottom);
  connect(up, &QPushButton::clicked, this, &TEntoryDialog::BupClick);
  connect(down, &QPushButton::clicked, this, &TEntoryDialog::BdownClick);
  connect(exportButton, &QPushButton::clicked, this, &TEntoryDialog::BexportClick);
  connect(all, &ui::ClickLabel::clicked, this, &TEntoryDialog::LallBTNClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TEntoryDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TEntoryDialog::FormActivate() { Fill(); }

// The rows are indexed without a check, so AnalyseEntryFile has to leave at least 1000 rows of ten
// texts, whatever the state of the file.
void TEntoryDialog::Fill() {
  Lzentoryname->setText(store::ZentoryPath(fileNumber));
  QList<QStringList> rows;
  AnalyseEntryFile(fileNumber, rows);
  for (int r = 0; r < 1000; ++r)
    for (int c = 0; c < 10; ++c) {
      QTableWidgetItem* item = SGentorydata->item(r + 1, c);
      // Cells are created at the first fill and reused afterwards; stepping to another file only
      // replaces their texts.
      if (!item) SGentorydata->setItem(r + 1, c, item = new QTableWidgetItem);
      item->setText(rows[r][c]);
    }
}

void TEntoryDialog::BupClick() {
  // At 999 the number stays and the same file is analysed again; BdownClick stops at 0 in the same
  // way.
  fileNumber = std::min(fileNumber + 1, 999);
  Ezfni->setText(QString::number(fileNumber));
  Fill();
  SGentorydata->scrollToTop();
}

void TEntoryDialog::BdownClick() {
  fileNumber = std::max(fileNumber - 1, 0);
  Ezfni->setText(QString::number(fileNumber));
  Fill();
  SGentorydata->scrollToTop();
}

QStringList TEntoryDialog::ExportLines() const {
  QStringList lines;
  // Rows 1001 to 1004 hold no cells and come out as lines of ten commas.
  for (int r = 0; r <= 1004; ++r) {
    QString line;
    for (int c = 0; c < 10; ++c) {
      const QTableWidgetItem* item = SGentorydata->item(r, c);
      line += (item ? item->text() : QString()) + QLatin1Char(',');
    }
    lines.append(line);
  }
  return lines;
}

void TEntoryDialog::BexportClick() {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("CSVデータ|*.csv|テキストデータ|*.txt");
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (!c.ok) return;
  // Sets the working folder of the whole process to startFolder, wherever the file dialog left it.
  QDir::setCurrent(program_.startFolder);
  // Success needs both: a zero result from the write and a file that is there afterwards.
  if (platform::SaveTextLines(c.path, ExportLines()) == 0 && QFileInfo::exists(c.path))
    ui::ShowMessage(this, c.path + QStringLiteral(" に保存しました。"));
  else
    ui::ShowMessage(this, QStringLiteral("保存できませんでした！"));
}

void TEntoryDialog::LallBTNClick() {
  for (QPushButton* b : Bentry) b->setEnabled(true);
  ui::ShowMessage(this, QStringLiteral("操作には十分注意して下さい！"));
}

}  // namespace lx::datamente
