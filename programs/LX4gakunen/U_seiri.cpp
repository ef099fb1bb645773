/*
 * Lets the user look through the pupil files of one folder before tidying. Choosing a folder fills
 * the file list, and choosing a file there fills the line list beside it. Each choice first clears
 * what depended on the previous one.
 */
#include "U_seiri.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "U_gakunen.h"
#include "platform/SettingsText.h"
#include "ui/NamedControls.h"

namespace lx::gakunen {

TSeiriDialog::TSeiriDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("不要ファイルの整理"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("利用者管理用ファイルやフォルダーを整理します。"), this), 0, 0, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("整理により削除した場合は、復活できないので注意して下さい。"), this), 1, 0, 1, 3);
  CBuserfnm = new QComboBox(this);
  LBuserfiles = new QListWidget(this);
  LBuserdata = new QListWidget(this);
  // The buttons are enabled by the choices; the files are removed in the user management.
  Bdelfolder = new QPushButton(QStringLiteral("選択したフォルダーを削除"), this);
  Bdelfile = new QPushButton(QStringLiteral("選択したファイルを削除"), this);
  Bdelfolder->setEnabled(false);
  Bdelfile->setEnabled(false);
  auto* legend = new QLabel(QStringLiteral("０：登録フラグ\n１：ＩＤ\n２：旧ＩＤ\n３：利用者種別\n４：学年／所属コード\n５：組\n６：席\n"
                                           "７：氏名\n８：住所\n９：連絡先"),
                            this);
  layout->addWidget(CBuserfnm, 2, 0);
  layout->addWidget(Bdelfolder, 2, 1);
  layout->addWidget(LBuserfiles, 3, 0);
  layout->addWidget(LBuserdata, 3, 1);
  layout->addWidget(legend, 3, 2);
  layout->addWidget(Bdelfile, 4, 1);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  layout->addWidget(close, 4, 2);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // activated is emitted for a user's choice only, so the refill and the reset to -1 in
  // FormActivate do not run CBuserfnmClick.
  connect(CBuserfnm, &QComboBox::activated, this, &TSeiriDialog::CBuserfnmClick);
  // currentRowChanged also fires with -1 when the list loses its current row, so the slot has to
  // accept a negative row.
  connect(LBuserfiles, &QListWidget::currentRowChanged, this, &TSeiriDialog::LBuserfilesClick);
  LX_NAME_CONTROLS(CBuserfnm, LBuserfiles, LBuserdata, Bdelfolder, Bdelfile);
}

// The folder list is refilled before each modal show, so it follows the program's present folders.
void TSeiriDialog::Open() {
  FormActivate();
  exec();
}

void TSeiriDialog::FormActivate() {
  CBuserfnm->clear();
  CBuserfnm->addItems(main_.program().folders);
  // Adding items to an empty combo box selects the first one; -1 takes that back, so that no
  // folder is chosen until the user picks one.
  CBuserfnm->setCurrentIndex(-1);
}

void TSeiriDialog::CBuserfnmClick() {
  // With a file selected, this clear calls LBuserfilesClick with -1, which empties the line list
  // and returns.
  LBuserfiles->clear();
  LBuserdata->clear();
  const QStringList files = ListStudentFilesForTidy(main_.program(), CBuserfnm->currentText());
  LBuserfiles->addItems(files);
  Bdelfolder->setEnabled(!files.isEmpty());
}

void TSeiriDialog::LBuserfilesClick(int row) {
  LBuserdata->clear();
  if (row < 0) return;
  // The item text itself is used as the path, so the entries of the list must stay complete file
  // names.
  const QString path = LBuserfiles->item(row)->text();
  // A file can vanish after the listing was made; the line list then stays empty.
  if (!QFileInfo::exists(path)) return;
  QStringList lines;
  platform::LoadTextLines(path, lines);
  LBuserdata->addItems(lines);
  Bdelfile->setEnabled(true);
}

}  // namespace lx::gakunen
