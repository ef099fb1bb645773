/*
 * Shows the fifteen fields of one book in a window that is built once and refilled per book. The
 * constructor lays the fields out by index, and ShowBookDetail splits a sorted line with
 * DetailFields and writes the parts by the same index. Callers open the window only when it
 * returns 0.
 */
#include "U_syousai.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Catalogue.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"

namespace lx::koukai {
namespace {

// The position is the field index in the list DetailFields fills, so captions, kFieldNames and the
// grid rows must keep one order.
const char16_t* const kCaptions[] = {u"登録番号：", u"書名：",   u"書名ヨミ：", u"シリーズ：", u"シリーズヨミ：",
                                     u"著者：",     u"著者ヨミ：", u"出版者：", u"出版年：",   u"受入年月日：",
                                     u"分類番号：", u"内容注記：", u"ページ数：", u"サイズ：", u"ＩＳＢＮ："};
// This field gets a multi-line box instead of a line edit.
constexpr int kContentsField = 11;
// The fields' names, as the registration window names the same values.
const char* const kFieldNames[] = {"", "EbookN", "EbookY", "EsrN", "EsrY", "EwriterN", "EwriterY", "EpubN",
                                   "EpubY", "Eukey", "Ebunrui", "", "Epage", "Esize", "Eisbn"};

}  // namespace

TSyousaiDialog::TSyousaiDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("インフォメーション・書誌詳細"));
  resize(760, 640);
  auto* main = new QVBoxLayout(this);
  main->addWidget(new QLabel(QStringLiteral("資料詳細"), this));
  auto* key = new QHBoxLayout;
  key->addWidget(new QLabel(QStringLiteral("検索キー："), this));
  Lkeyword = new QLabel(QStringLiteral("＊＊＊"), this);
  key->addWidget(Lkeyword, 1);
  main->addLayout(key);
  auto* grid = new QGridLayout;
  for (int i = 0; i < 15; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf16(kCaptions[i]), this), i, 0);
    if (i == 0) {
      Ltourokubangou = new QLabel(QStringLiteral("0"), this);
      grid->addWidget(Ltourokubangou, i, 1);
    } else if (i == kContentsField) {
      Mnaiyou = new QPlainTextEdit(this);
      Mnaiyou->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      grid->addWidget(Mnaiyou, i, 1);
      // The null entry keeps Efields aligned at index i - 1: field 12 is found at Efields[11].
      // Loops over the list must skip it.
      Efields.append(nullptr);
    } else {
      auto* e = ui::Named(new QLineEdit(this), kFieldNames[i]);
      grid->addWidget(e, i, 1);
      Efields.append(e);
    }
  }
  main->addLayout(grid, 1);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  main->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  LX_NAME_CONTROLS(Lkeyword, Ltourokubangou, Mnaiyou);
  ui::CenterOnScreen(this);
}

// The old values are cleared before the line is checked, so a failed call leaves these boxes empty
// rather than showing the previous book.
int TSyousaiDialog::ShowBookDetail(const QString& sortedLine) {
  for (QLineEdit* e : Efields)
    if (e) e->clear();
  Mnaiyou->clear();
  QStringList f;
  // An empty line is refused before it is parsed. On success f must hold fifteen entries, 0 to 14.
  if (sortedLine.isEmpty() || !DetailFields(sortedLine, f)) return -1;
  Ltourokubangou->setText(f[0]);
  for (int i = 1; i < 15; ++i) {
    if (i == kContentsField) Mnaiyou->setPlainText(f[i]);
    else Efields[i - 1]->setText(f[i]);
  }
  return 0;
}

}  // namespace lx::koukai
