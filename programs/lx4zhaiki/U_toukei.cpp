/*
 * Builds the discard statistics dialog, counts the records of the statistics file into a table and
 * writes that table out as text. A radio button sets mode_ and reloads; so does activation, which
 * gives the first contents. LoadHaikiToukeiGrid reads the records, has BuildToukeiTable count them
 * into table_ and copies that into two grids, counts on the left and row totals on the right.
 * TableLines works from the same table_ and mode_, so the output matches what is shown.
 */
#include "U_toukei.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "C_zhaiki.h"
#include "FormParts.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"

namespace lx::zhaiki {

TToukeiDialog::TToukeiDialog(CZhaiki& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("廃棄統計"));
  setObjectName(QStringLiteral("ToukeiDialog"));
  auto* v = new QVBoxLayout(this);
  auto* modes = new QHBoxLayout;
  const std::pair<QRadioButton**, const char*> radios[] = {
      {&RBbunrui, "分類統計"}, {&RBhimoku, "費目統計"}, {&RBriyuu, "理由統計"}, {&RBsyori, "処理統計"}};
  const char* names[] = {"RBbunrui", "RBhimoku", "RBriyuu", "RBsyori"};
  for (int i = 0; i < 4; ++i) {
    *radios[i].first = new QRadioButton(QString::fromUtf8(radios[i].second), this);
    (*radios[i].first)->setObjectName(QLatin1String(names[i]));
    modes->addWidget(*radios[i].first);
    // The position in radios becomes mode_, so the order of the buttons must follow the mode
    // values BuildToukeiTable expects. The lambda copies i, which changes as the loop runs.
    connect(*radios[i].first, &QRadioButton::clicked, this, [this, i] {
      mode_ = i;
      LoadHaikiToukeiGrid(mode_);
    });
  }
  // setChecked does not emit clicked, so nothing is loaded yet.
  RBbunrui->setChecked(true);
  modes->addStretch();
  v->addLayout(modes);
  auto* grids = new QHBoxLayout;
  SGdata = NamedGrid("SGdata", {}, this);
  SGdata->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGgk = NamedGrid("SGgk", {QStringLiteral("合計")}, this);
  SGgk->setFixedWidth(90);
  grids->addWidget(SGdata, 1);
  grids->addWidget(SGgk);
  v->addLayout(grids);
  // The totals scroll both grids together.
  connect(SGgk->verticalScrollBar(), &QScrollBar::valueChanged, SGdata->verticalScrollBar(), &QScrollBar::setValue);
  auto* buttons = new QHBoxLayout;
  BBfile = NamedButton(QStringLiteral("ファイル出力"), "BBfile", this);
  BBclose = NamedButton(QStringLiteral("閉じる"), "BBclose", this);
  buttons->addStretch();
  buttons->addWidget(BBfile);
  buttons->addWidget(BBclose);
  v->addLayout(buttons);
  connect(BBfile, &QPushButton::clicked, this, &TToukeiDialog::BBfileClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  // finished is emitted for accept and reject alike, so the window place is handled however the
  // dialog is closed.
  connect(this, &QDialog::finished, this, &TToukeiDialog::FormCloseQuery);
  AttachReportGestures(this, SGdata, 6, program_.session.touchMode == 1);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TToukeiDialog::FormActivate);
  resize(900, 520);
  if (place_.Load(this, QStringLiteral("lxz_zhaiki_3"))) program_.rememberWindows = true;
}

int TToukeiDialog::LoadHaikiToukeiGrid(int mode) {
  // Table and grids are emptied before the file is looked for, so after a failure no old figures
  // remain to be shown or written.
  table_ = ToukeiTable{};
  SGdata->clear();
  SGdata->setRowCount(0);
  SGdata->setColumnCount(1);
  SGdata->setHorizontalHeaderLabels({QString()});
  SGgk->setRowCount(0);
  if (!QFile::exists(platform::MapPath(HaikiToukeiPath()))) {
    ui::ShowMessage(this, QStringLiteral("廃棄統計データが見つかりません！"));
    return -1;
  }
  QList<HaikiToukeiRecord> records;
  const int rc = ReadHaikiToukeiFile(records);
  // Result -2 still shows the records that were delivered; other non-zero results stop here with
  // empty grids.
  if (rc != 0 && rc != -2) return -2;
  table_ = BuildToukeiTable(records, mode, program_.himokuChoices);
  // Column 0 holds the row label, so counts[i] goes to column i + 1: four headings make five
  // columns.
  SGdata->setColumnCount(1 + static_cast<int>(table_.headings.size()));
  SGdata->setHorizontalHeaderLabels(QStringList{QString()} + table_.headings);
  SGdata->setRowCount(static_cast<int>(table_.rows.size()));
  SGgk->setRowCount(static_cast<int>(table_.rows.size()));
  for (int r = 0; r < table_.rows.size(); ++r) {
    const ToukeiTable::Row& row = table_.rows[r];
    SetCell(SGdata, r, 0, row.label);
    for (int i = 0; i < row.counts.size(); ++i) SetCell(SGdata, r, i + 1, QString::number(row.counts[i]));
    SetCell(SGgk, r, 0, QString::number(row.total));
  }
  return 0;
}

QStringList TToukeiDialog::TableLines() const { return ToukeiTableLines(table_, mode_, program_.today.dateText); }

void TToukeiDialog::FormActivate() {
  LoadHaikiToukeiGrid(mode_);
  if (program_.rememberWindows) ui::ApplyLabelDialogWindowState(place_);
}

void TToukeiDialog::FormCloseQuery() {
  if (program_.rememberWindows) place_.Save(true);
}

void TToukeiDialog::BBfileClick() {
  const QString path = AskOutputPath(this);
  // An empty path ends without a message.
  if (path.isEmpty()) return;
  const bool ok = platform::SaveTextLines(path, TableLines()) == 0;
  ui::ShowMessage(this, ok ? path + QStringLiteral("　に出力しました。") : QStringLiteral("出力できませんでした！"));
}

}  // namespace lx::zhaiki
