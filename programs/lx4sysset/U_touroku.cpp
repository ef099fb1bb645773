/*
 * Builds a scrollable help window whose texts are fixed at construction, with one panel that can
 * be switched on or off. The constructor creates the labels once, and FormActivate later sets only
 * the visibility of Phaita from lockFace_. A caller therefore picks the face with SetLockFace
 * before showing the dialog. The texts on registration numbers stay on both faces; the lock-mode
 * panel is added below them.
 */
#include "U_touroku.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/FormEvents.h"
#include "ui/NamedControls.h"

namespace lx::sysset {
namespace {

// The parent owns the returned label, so callers only place it in a layout. The texts must stay
// free of HTML-like tags: QLabel detects rich text by itself and would then ignore the \n line
// breaks.
QLabel* Text(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  // Without wrapping, the longest paragraph would set the page's minimum width and force sideways
  // scrolling.
  l->setWordWrap(true);
  return l;
}

}  // namespace

TTourokuDialog::TTourokuDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("システム設定・このメニューの説明"));
  resize(720, 640);
  auto* outer = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  // Lets the page follow the viewport's width, which the wrapped labels need to reflow when the
  // dialog is resized.
  scroll->setWidgetResizable(true);
  auto* page = new QWidget(scroll);
  auto* v = new QVBoxLayout(page);

  v->addWidget(Text(QStringLiteral("登録番号について："), page));
  v->addWidget(Text(QStringLiteral("LXBASEV4で使用する登録番号は、学校番号付き１０桁バーコードですが、カスタム設定により、"
                                   "本に添付するバーコードや利用者カードのバーコードの桁数を変更して運用することができる場合があります。"),
                    page));
  v->addWidget(Text(QStringLiteral("LXBASEV4は、標準の１０桁バーコードで利用すると最も効率的に運用できますが、"
                                   "V4形式７桁バーコードや、V3.2以前のバージョンで使用していた形式のバーコードでも運用できるようになっています。"),
                    page));
  // The letters count the digits: 0 + sss + zzzzzz is 1 + 3 + 6 = 10, and 9 + yy + uuu is 1 + 2 +
  // 3 = 6. These are the same splits that RegistrationModeLayout and UserIdModeLayout return, so a
  // change there needs this text changed too.
  v->addWidget(Text(QStringLiteral("V4・１０桁・標準・学校番号付き蔵書登録番号：0 + sss+zzzzzz\n"
                                   "V4・１０桁・標準・学校番号付き利用者登録番号：A+sss+yy+uuuu\n"
                                   "V4・７桁・蔵書登録番号：0 + zzzzzz\n"
                                   "V4・７桁・利用者登録番号：A+yy+uuuu\n"
                                   "V3.2・１０桁・学校番号付き蔵書登録番号：ssss+0+zzzzz　注：先頭の ｓ は 0 に読み換えします。\n"
                                   "V3.2・６桁・蔵書登録番号：0 + zzzzz\n"
                                   "V3.2・６桁・利用者登録番号：9 + yy + uuu"),
                    page));
  v->addWidget(Text(QStringLiteral("s=館番号　　z=蔵書番号\nA=利用者識別　y=入学年度　　u=利用者番号"), page));
  v->addWidget(Text(QStringLiteral("まだバーコードの桁数を決めていない場合は、LXBASE標準の１０桁バーコードで運用して下さい。"
                                   "既に上記とは形式の異なるバーコードを使用している場合は、カスタム設定で、"
                                   "そのまま使用できるように設定することができるかもしれません。（制約があるので、必ず使用できるとは限りません。）"),
                    page));
  v->addWidget(Text(QStringLiteral("＜蔵書登録番号について＞\n"
                                   "・将来を含めて、他校との間で相互貸借を行う可能性があれば、「学校番号」を付与して下さい。\n"
                                   "・VERIZED3.2以前で使用していた６桁バーコードは、そのまま使用することができます。"),
                    page));
  v->addWidget(Text(QStringLiteral("＜利用者登録番号について＞\n"
                                   "・利用者登録番号には、基本的には「学校番号」は必要ありませんが、自校の生徒が自分の利用者カードを使って、"
                                   "他校で借出しするような運用を行う場合には、必ず「学校番号」を付加して下さい。"),
                    page));

  // The lock-mode texts are children of this one frame, so hiding it removes them all together.
  Phaita = new QFrame(page);
  Phaita->setFrameShape(QFrame::Panel);
  Phaita->setAutoFillBackground(true);
  auto* h = new QVBoxLayout(Phaita);
  h->addWidget(Text(QStringLiteral("排他制御について："), Phaita));
  h->addWidget(Text(QStringLiteral("多端末運用の場合でも、通常は「排他制御しない・多端末運用」で問題ありません。"), Phaita));
  h->addWidget(Text(QStringLiteral("排他制御の４つの設定は、おおむね次の規準で利用して下さい。"), Phaita));
  h->addWidget(Text(QStringLiteral("◇単端末運用\n全てのメニューで排他制御を行いません。最もレスポンス効率の良い運用が行えます。\n"
                                   "・単端末運用の場合"),
                    Phaita));
  h->addWidget(Text(QStringLiteral("◇排他制御しない・多端末運用\n"
                                   "システム関係の基本的なファイルのみ排他制御します。レスポンス効率の良い運用が行えます。\n"
                                   "・多端末運用でも、書誌登録やカウンター業務を複数の端末で同時に処理しない場合\n"
                                   "・多端末運用でも、ほとんどの場合はこの設定で運用可能です。"),
                    Phaita));
  h->addWidget(Text(QStringLiteral("◇自動排他制御・多端末運用\n"
                                   "システム関係の基本的なファイルに加えて、複数のメニューで共有するファイルも排他制御します。"
                                   "この設定での運用は、少しレスポンス効率が落ちます。\n"
                                   "・多端末運用で、書誌登録やカウンター業務を、「時々」複数の端末で同時に処理する場合\n"
                                   "「時々」の頻度が大きくなるようなら、「排他制御」を有効にして運用して下さい。"),
                    Phaita));
  h->addWidget(Text(QStringLiteral("◇排他制御する・多端末運用\n"
                                   "ほとんどのファイルを排他制御します。特に「書誌登録関係」や「カウンター関係」のメニュー動作での排他制御が強化されます。"
                                   "レスポンス効率は大幅に悪くなります。\n"
                                   "・多端末運用で、書誌登録やカウンター業務を複数の端末で同時に処理することが多い場合\n"
                                   "・自動排他制御では、複数の端末での書誌登録やカウンター業務に問題が発生する場合"),
                    Phaita));
  h->addWidget(Text(QStringLiteral("排他制御を行って、「タイムアウト」を繰り返す場合は、「待ち時間」を眺めの設定して下さい。"
                                   "通常、10秒以上の設定が必要になるのは、ご使用のコンピュータの性能に問題がある場合です。"),
                    Phaita));
  v->addWidget(Phaita);
  // Takes up the spare height, so the remaining texts stay at the top when Phaita is hidden.
  v->addStretch();
  scroll->setWidget(page);
  outer->addWidget(scroll, 1);
  Bclose = new QPushButton(QStringLiteral("閉じる"), this);
  outer->addWidget(Bclose, 0, Qt::AlignRight);
  // accept hides the dialog without deleting it, so the same object can be shown again with the
  // other face.
  connect(Bclose, &QPushButton::clicked, this, &QDialog::accept);

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TTourokuDialog::FormActivate);
  LX_NAME_CONTROLS(Phaita, Bclose);
}

// Changing lockFace_ has no visible effect until this runs.
void TTourokuDialog::FormActivate() { Phaita->setVisible(lockFace_); }

}  // namespace lx::sysset
