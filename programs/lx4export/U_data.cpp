/*
 * Builds the preview dialog and runs its cycle: Open arms a flag, the next activation starts the
 * export as a long job, and when that ends the lines are listed with check boxes. List rows and
 * the program's preview lines correspond by index, so a deletion has to change both together.
 * Writing takes the preview lines, not the list items, and sends them to the path shown in the
 * dialog.
 */
#include "U_data.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "U_export.h"
#include "windows/frame/ProgramWindow.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/LongJob.h"

namespace lx::exportprog {

TDataDialog::TDataDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(kDataDialogCaption);
  resize(720, 520);
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("エクスポートするデータの一覧"), this));
  Lkind = new QLabel(this);
  head->addWidget(Lkind);
  head->addStretch();
  head->addWidget(new QLabel(QStringLiteral("データ数："), this));
  Lcount = new QLabel(this);
  head->addWidget(Lcount);
  layout->addLayout(head);
  auto* path = new QHBoxLayout;
  path->addWidget(new QLabel(QStringLiteral("出力先："), this));
  Lpath = new QLabel(this);
  path->addWidget(Lpath, 1);
  layout->addLayout(path);
  Phani = new QFrame(this);
  {
    auto* p = new QHBoxLayout(Phani);
    p->addWidget(new QLabel(QStringLiteral("開始番号："), Phani));
    Lstnum = new QLabel(Phani);
    p->addWidget(Lstnum);
    p->addWidget(new QLabel(QStringLiteral("終了番号："), Phani));
    Ledum = new QLabel(Phani);
    p->addWidget(Ledum);
    p->addStretch();
  }
  Phani->hide();
  layout->addWidget(Phani);
  Pprogress = new QFrame(this);
  {
    auto* p = new QHBoxLayout(Pprogress);
    p->addWidget(new QLabel(QStringLiteral("データ作成中・・・"), Pprogress));
    PBexport = new QProgressBar(Pprogress);
    p->addWidget(PBexport, 1);
  }
  Pprogress->hide();
  layout->addWidget(Pprogress);
  CLBdata = new QListWidget(this);
  CLBdata->setUniformItemSizes(true);
  layout->addWidget(CLBdata, 1);
  layout->addWidget(new QLabel(QStringLiteral("抽出したデータで不要なものは、選択して削除することができます。"), this));
  auto* buttons = new QHBoxLayout;
  Bdel = new QPushButton(QStringLiteral("選択したデータを削除"), this);
  Bexport = new QPushButton(QStringLiteral("エクスポート実行"), this);
  Bclose = new QPushButton(QStringLiteral("閉じる"), this);
  buttons->addWidget(Bdel);
  buttons->addStretch();
  buttons->addWidget(Bexport);
  buttons->addWidget(Bclose);
  layout->addLayout(buttons);

  connect(Bdel, &QPushButton::clicked, this, &TDataDialog::BdelClick);
  connect(Bexport, &QPushButton::clicked, this, &TDataDialog::BexportClick);
  connect(Bclose, &QPushButton::clicked, this, &QDialog::accept);
  // QDialog emits finished for accept and reject alike, so the window state is handled both for
  // the close button and for Esc.
  connect(this, &QDialog::finished, this, &TDataDialog::FormCloseQuery);
  place_.Load(this, kDataWindowState);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TDataDialog::FormActivate);
  LX_NAME_CONTROLS(Lkind, Lcount, Lpath, Lstnum, Ledum, Phani, Pprogress, PBexport, CLBdata, Bdel, Bexport, Bclose);
}

void TDataDialog::Open() {
  Begin();
  exec();
}

void TDataDialog::FormActivate() {
  // Activation can come again, for instance after a message box closes; without the flag that
  // would rerun the export and discard deletions already made.
  if (!pending_) return;
  pending_ = false;
  CExport& p = main_.program();
  p.preview.clear();
  CLBdata->clear();
  Phani->hide();
  // BexportClick writes to this label's text, so the output path is settled here for the whole
  // opening.
  Lpath->setText(main_.Efile->text());
  if (p.options.kind == ExportKind::Collection) {
    Lstnum->setText(main_.Estnum->text());
    Ledum->setText(main_.Eednum->text());
    Phani->show();
  }
  Lcount->setText(QStringLiteral("データ作成中・・・"));
  Lkind->setText(main_.KindLabel() ? main_.KindLabel()->text() : QString());
  if (p.options.kind == ExportKind::Collection) Pprogress->show();
  // The export reads the whole collection or file (seconds on a share) off the window's thread: the bar moves
  // and the dialog paints under the wait cursor until the lines are listed (ui/LongJob.h).
  auto message = std::make_shared<QString>();
  // Both functions hold the shared message, so the text the export leaves is still there when the
  // second one shows it. The lines are listed only in that second function, once preview is
  // complete.
  ui::LongJob::Of(this).Run(
      [this, &p, message](ui::LongJob& job) {
        p.Run(*message, [this, &job](int position, int maximum) {
          job.Show(0, [this, position, maximum] {
            // The maximum is set first because QProgressBar ignores a value beyond its range.
            // Position 12 of 10 shows as 10; a maximum of 0 or less becomes 0, which draws the
            // busy indicator.
            PBexport->setMaximum(qMax(0, maximum));
            PBexport->setValue(qBound(0, position, qMax(0, maximum)));
          });
        });
      },
      [this, message] {
        if (!message->isEmpty()) ui::ShowMessage(this, *message);
        ShowLines();
        Pprogress->hide();
        if (main_.programFrame()->remembering()) ui::ApplyLabelDialogWindowState(place_);
      });
}

void TDataDialog::ShowLines() {
  const QStringList& lines = main_.program().preview;
  CLBdata->setUpdatesEnabled(false);
  CLBdata->clear();
  for (const QString& l : lines) {
    auto* item = new QListWidgetItem(l, CLBdata);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The view draws a check box only for an item that has a check state, so it is set even though
    // it is unchecked.
    item->setCheckState(Qt::Unchecked);
  }
  CLBdata->setUpdatesEnabled(true);
  Lcount->setText(QString::number(lines.size()));
}

void TDataDialog::BdelClick() {
  QList<int> rows;
  // Rows are collected from the bottom, for example 4 then 1, so that taking item 4 out below does
  // not shift item 1. RemoveLines sorts its own copy and leaves this order alone.
  for (int r = CLBdata->count() - 1; r >= 0; --r)
    if (CLBdata->item(r)->checkState() == Qt::Checked) rows << r;
  main_.program().RemoveLines(rows);
  // takeItem hands ownership of the item to the caller, hence the delete.
  for (const int r : rows) delete CLBdata->takeItem(r);
  Lcount->setText(QString::number(CLBdata->count()));
}

void TDataDialog::BexportClick() {
  ui::ShowMessage(this, main_.program().WriteFile(Lpath->text()));
}

void TDataDialog::FormCloseQuery() {
  if (main_.programFrame()->remembering()) place_.Save(false);
}

}  // namespace lx::exportprog
