/*
 * Edits one numbered memo at a time in a modal dialog. OpenMemo takes the number, loads the text
 * and runs the dialog; the save and delete handlers then work on the file of openMemo, update the
 * clock's numeral and close. Closing ends in done, which frees openMemo for the next memo.
 */
#include "U_memo.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_tokei.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/MessageBox.h"
#include "ui/ImeMode.h"
#include "ui/NamedControls.h"

namespace lx::tokei {

TMemoDialog::TMemoDialog(CTokei&, TMainForm* clock) : QDialog(clock), clock_(clock) {
  resize(426, 293);
  auto* layout = new QVBoxLayout(this);
  Mdata = new QPlainTextEdit(this);
  ui::SetImeMode(Mdata, ui::ImeMode::Hiragana);
  layout->addWidget(Mdata, 1);
  auto* buttons = new QHBoxLayout;
  auto* Bsave = ui::Named(new QPushButton(QStringLiteral("保存"), this), "Bsave");
  auto* Bdel = ui::Named(new QPushButton(QStringLiteral("消去"), this), "Bdel");
  auto* BBclose = ui::Named(new QPushButton(QStringLiteral("閉じる"), this), "BBclose");
  buttons->addWidget(Bsave);
  buttons->addWidget(Bdel);
  buttons->addStretch();
  buttons->addWidget(BBclose);
  layout->addLayout(buttons);
  connect(Bsave, &QPushButton::clicked, this, &TMemoDialog::BsaveClick);
  connect(Bdel, &QPushButton::clicked, this, &TMemoDialog::BdelClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  LX_NAME_CONTROLS(Mdata);
}

void TMemoDialog::OpenMemo(int n) {
  if (openMemo != 0) return;
  openMemo = n;
  // U+FF10 is the full-width zero, so n = 3 gives U+FF13, the full-width 3; this holds for single
  // digits only.
  setWindowTitle(QStringLiteral("メモ") + QChar(0xFF10 + n));
  Mdata->clear();
  QStringList lines;
  // Any result but 0 leaves the editor empty, as cleared above.
  if (platform::LoadTextLines(MemoPath(n), lines) == 0) Mdata->setPlainText(lines.join(QLatin1Char('\n')));
  Mdata->setFocus();
  exec();
}

void TMemoDialog::BsaveClick() {
  const QString text = Mdata->toPlainText();
  platform::MakeFolders(QFileInfo(platform::MapPath(MemoPath(openMemo))).absolutePath());
  // Splitting an empty text would give one empty line, so an empty list is passed instead. On
  // failure the dialog stays open with its text.
  if (platform::SaveTextLines(MemoPath(openMemo), text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'))) != 0) {
    ui::ShowMessage(this, QStringLiteral("保存できませんでした！"));
    return;
  }
  // This must come before accept, because done sets openMemo to 0.
  clock_->MarkNumeral(4 + openMemo, QColor(0, 0x80, 0), QStringLiteral("メモ%1：保存中").arg(QChar(0xFF10 + openMemo)));
  accept();
}

void TMemoDialog::BdelClick() {
  Mdata->clear();
  QFile::remove(platform::MapPath(MemoPath(openMemo)));
  clock_->MarkNumeral(4 + openMemo, QColor(), QStringLiteral("メモ") + QChar(0xFF10 + openMemo));
  accept();
}

void TMemoDialog::done(int r) {
  // However the dialog closes, no memo stays open.
  openMemo = 0;
  QDialog::done(r);
}

}  // namespace lx::tokei
