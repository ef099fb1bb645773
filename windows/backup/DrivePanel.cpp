/*
 * Builds the drive panel and keeps the drive list, the chosen letter, the menu caption and the
 * free space in step. A choice in the list, by the user or by loading the saved drive, arrives in
 * DCBmoveChange, which stores the letter in the program's variable, has the drive checked and
 * tells the window whether its items may run. FillDrives must run before LoadBackupDriveIntoList,
 * which can only choose a drive already in the list.
 */
#include "windows/backup/DrivePanel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "backup/BackupDrive.h"
#include "platform/Drives.h"
#include "ui/ClickLabel.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::backupwindow {

// Appends without clearing the list, so a second call on the same box would show each drive twice.
void FillDriveList(QComboBox* box) {
  for (const QChar letter : platform::PresentDriveLetters())
    box->addItem(QString(letter.toLower()) + QLatin1Char(':'), QVariant(QString(letter.toLower())));
  // QComboBox chooses the first item by itself when it is added to an empty list; this takes that
  // choice back.
  box->setCurrentIndex(-1);
}

// `drive` and `changeCount` are kept as references, so both must outlive the panel.
DrivePanel::DrivePanel(const DrivePanelTexts& texts, QChar& drive, int& changeCount, QWidget* parent)
    : QFrame(parent), texts_(texts), drive_(drive), changeCount_(changeCount) {
  setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(texts.heading, this));
  layout->addWidget(new QLabel(texts.instruction, this));
  auto* row = new QHBoxLayout;
  DCBmove = new QComboBox(this);
  row->addWidget(DCBmove);
  row->addWidget(new QLabel(QStringLiteral("ディスクの空き容量："), this));
  Lfree = new QLabel(this);
  row->addWidget(Lfree);
  BsaveIdou = new QPushButton(texts.saveCaption, this);
  BsaveIdou->setEnabled(false);
  row->addWidget(BsaveIdou);
  LcloseDrive = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), this);
  LcloseDrive->setLinkStyle();
  row->addWidget(LcloseDrive);
  layout->addLayout(row);
  layout->addWidget(new QLabel(QStringLiteral("USBなどのリムーバブルメディアを、このメニュー起動後に接続しても、ドライブ一覧には表示されません。メニューを一度終了して、再度起動して下さい。"), this));
  hide();
  connect(LcloseDrive, &ui::ClickLabel::clicked, this, &DrivePanel::Toggle);
  connect(BsaveIdou, &QPushButton::clicked, this, &DrivePanel::BsaveIdouClick);
  LX_NAME_CONTROLS(DCBmove, Lfree, BsaveIdou, LcloseDrive);
}

void DrivePanel::AttachMenuItem(QAction* item) {
  menuItem_ = item;
  connect(item, &QAction::triggered, this, &DrivePanel::Toggle);
}

void DrivePanel::FillDrives() {
  FillDriveList(DCBmove);
  // Connected after the filling, so that the passing choice of the first item does not count as a
  // change. A second connection would run DCBmoveChange twice per choice.
  connect(DCBmove, &QComboBox::currentIndexChanged, this, &DrivePanel::DCBmoveChange);
}

int DrivePanel::LoadBackupDriveIntoList() {
  QChar letter;
  const int r = backup::LoadBackupDrive(letter);
  if (r != 0) return r;
  const int index = DCBmove->findData(QString(letter));
  // A new index emits currentIndexChanged, which runs DCBmoveChange before this call returns.
  if (index >= 0 && index != DCBmove->currentIndex()) DCBmove->setCurrentIndex(index);
  // A saved drive that is not present leaves the letter and the choice as they were, and the
  // result is still 0.
  if (index >= 0) {
    drive_ = letter;
    SetDriveCaption();
  }
  return 0;
}

void DrivePanel::SetDriveCaption() {
  if (menuItem_) menuItem_->setText(texts_.menuCaption + QLatin1Char(' ') + QString(drive_) + QStringLiteral("  "));
}

void DrivePanel::DCBmoveChange(int index) {
  // Index -1 means no choice; its item data is empty and has no first character to read.
  if (index < 0) return;
  drive_ = DCBmove->itemData(index).toString().at(0);
  SetDriveCaption();
  const backup::DriveChange change = backup::ChangeBackupDrive(drive_, changeCount_);
  if (!change.readable) {
    ui::ShowMessage(window(), texts_.unreadableText);
    // Calling an empty std::function throws, so an unset enableItems is passed over.
    if (enableItems) enableItems(false);
    return;
  }
  Lfree->setText(change.freeText);
  if (change.enableSave) BsaveIdou->setEnabled(true);
  if (enableItems) enableItems(true);
}

bool DrivePanel::BsaveIdouClick() {
  if (drive_.isNull()) return false;
  if (backup::SaveBackupDrive(drive_) != 0) {
    ui::ShowMessage(window(), backup::kBackupDriveNotSavedText);
    return false;
  }
  ui::ShowMessage(window(), backup::kBackupDriveSavedText);
  if (hidesWhenSaved) hide();
  return true;
}

void DrivePanel::Toggle() { setVisible(!isVisible()); }

}  // namespace lx::backupwindow
