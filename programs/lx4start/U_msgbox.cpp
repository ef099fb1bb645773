/*
 * Shows the files of the received and sent folders in two lists, displays a clicked file in the
 * pane both lists share, and deletes the selected files from disk. A row holds only a file name,
 * so reading and deleting both rebuild the path from the folder constant and the row text. Open
 * must be the entry point: it fills the lists before it enters the modal loop, which the
 * constructor does not do.
 */
#include "U_msgbox.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "menus/Messages.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::start {
namespace {

// Replaces all rows with what is on disk now: plain files only, sorted by name. A missing or empty
// folder gives an empty list.
void Fill(QListWidget* list, const QString& suiteFolder) {
  list->clear();
  list->addItems(QDir(platform::MapPath(suiteFolder)).entryList(QDir::Files, QDir::Name));
}

// Goes from the last row to the first, because taking a row out moves up the rows below it. With
// rows 1 and 2 of four selected, row 2 goes first and row 1 keeps its index.
void Delete(QListWidget* list, const QString& suiteFolder) {
  const QString folder = platform::MapPath(suiteFolder);
  for (int i = list->count() - 1; i >= 0; --i) {
    if (!list->item(i)->isSelected()) continue;
    const QString name = list->item(i)->text();
    // takeItem hands the item to the caller, who must delete it; the name was copied before for
    // that reason.
    delete list->takeItem(i);
    // The row disappears in any case, but the file is touched only when its name passes the check,
    // as it is appended to the folder path.
    if (platform::IsSafeName(name)) QFile::remove(folder + QLatin1Char('/') + name);
  }
}

}  // namespace

TBoxDialog::TBoxDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("メッセージ送受信箱"));
  resize(720, 480);
  auto* v = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  // Builds one half of the window and returns the new widgets through the reference parameters, so
  // one body sets the members of both boxes.
  auto side = [&](const QString& caption, QListWidget*& list, QPushButton*& all, QPushButton*& none) {
    auto* c = new QVBoxLayout;
    c->addWidget(new QLabel(caption, this));
    list = new QListWidget(this);
    // In this mode a plain click toggles a row, and itemClicked comes with it, so a click that
    // deselects a message shows it too.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    c->addWidget(list);
    auto* b = new QHBoxLayout;
    all = new QPushButton(QStringLiteral("全て選択に"), this);
    all->setToolTip(QStringLiteral("全て選択状態にします。"));
    none = new QPushButton(QStringLiteral("全て非選択に"), this);
    none->setToolTip(QStringLiteral("選択したメッセージを全て解除します。"));
    b->addWidget(all);
    b->addWidget(none);
    c->addLayout(b);
    lists->addLayout(c);
  };
  side(QStringLiteral("受信メッセージ"), FLBrcv, Brcvallsel, Brcvallcan);
  side(QStringLiteral("送信メッセージ"), FLBsend, Bsndallsel, Bsndallcan);
  v->addLayout(lists, 1);
  Mmsg = new QPlainTextEdit(this);
  Mmsg->setReadOnly(true);
  v->addWidget(Mmsg, 1);
  auto* bottom = new QHBoxLayout;
  Bdelsel = new QPushButton(QStringLiteral("選択したﾌｧｲﾙを削除"), this);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  bottom->addWidget(Bdelsel);
  bottom->addStretch();
  bottom->addWidget(BBclose);
  v->addLayout(bottom);
  connect(FLBrcv, &QListWidget::itemClicked, this, &TBoxDialog::FLBrcvClick);
  connect(FLBsend, &QListWidget::itemClicked, this, &TBoxDialog::FLBsendClick);
  connect(Brcvallsel, &QPushButton::clicked, FLBrcv, &QListWidget::selectAll);
  connect(Brcvallcan, &QPushButton::clicked, FLBrcv, &QListWidget::clearSelection);
  connect(Bsndallsel, &QPushButton::clicked, FLBsend, &QListWidget::selectAll);
  connect(Bsndallcan, &QPushButton::clicked, FLBsend, &QListWidget::clearSelection);
  connect(Bdelsel, &QPushButton::clicked, this, &TBoxDialog::BdelselClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  LX_NAME_CONTROLS(FLBrcv, FLBsend, Mmsg, Brcvallsel, Brcvallcan, Bsndallsel, Bsndallcan, Bdelsel, BBclose);
}

void TBoxDialog::FormCreate() {
  // The folders are made before they are listed, so a first use shows two empty lists.
  for (const QString& f : {menus::kWebTmpFolder, menus::kReceivedBox, menus::kSentBox})
    platform::MakeFolders(platform::MapPath(f));
  Fill(FLBrcv, menus::kReceivedBox);
  Fill(FLBsend, menus::kSentBox);
}

void TBoxDialog::Open() {
  FormCreate();
  Mmsg->clear();
  exec();
}

void TBoxDialog::FLBrcvClick(QListWidgetItem* item) {
  QStringList lines;
  platform::LoadTextLines(platform::MapPath(menus::kReceivedBox) + QLatin1Char('/') + item->text(), lines);
  Mmsg->setPlainText(lines.join(QLatin1Char('\n')));
}

void TBoxDialog::FLBsendClick(QListWidgetItem* item) {
  QStringList lines;
  platform::LoadTextLines(platform::MapPath(menus::kSentBox) + QLatin1Char('/') + item->text(), lines);
  Mmsg->setPlainText(lines.join(QLatin1Char('\n')));
}

void TBoxDialog::BdelselClick() {
  // Counts both lists together, since one confirmation covers both deletions; any answer but OK
  // leaves rows and files alone.
  const auto n = FLBrcv->selectedItems().size() + FLBsend->selectedItems().size();
  if (ui::AskOkCancel(this, QStringLiteral("削除の確認"),
                      QStringLiteral("選択した") + QString::number(n) + QStringLiteral(" 件のﾌｧｲﾙを削除します。")) !=
      ui::Answer::OK)
    return;
  Delete(FLBrcv, menus::kReceivedBox);
  Delete(FLBsend, menus::kSentBox);
}

}  // namespace lx::start
