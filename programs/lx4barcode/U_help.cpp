/*
 * Builds a three-tab help dialog whose pages hold a wrapped text and, below it, the links passed
 * in, if any. The links are labels made first, each keeping its own address, and then handed to
 * the page that shows them; a click passes that address to the platform's opener. The addresses
 * are fetched while the dialog is built, so a later change of the settings does not reach a dialog
 * that already exists.
 */
#include "U_help.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "C_barset.h"
#include "menus/MakerPages.h"
#include "menus/WebBuildList.h"
#include "platform/ShellOpen.h"
#include "ui/NamedControls.h"

namespace lx::barcode {

QString ManualAddress() { return BarcodeProgramInfo().manualAddress; }
QString FontManualAddress() { return menus::MakerManualAddress(QStringLiteral("barcodefont")); }
QString FontDownloadAddress(bool smallFont) {
  // The path is appended without a separator, so the web base has to end in a slash.
  return menus::MakerWebBase() + (smallFont ? QStringLiteral("font/qvnbar7w.zip") : QStringLiteral("font/qvnbar7.zip"));
}

namespace {
QLabel* Link(const QString& caption, const QString& address, QWidget* parent) {
  // The href only makes the label emit linkActivated; the address opened is the one captured
  // below. The caption goes into rich text, so it is escaped.
  auto* l = new QLabel(QStringLiteral("<a href=\"x\">%1</a>").arg(caption.toHtmlEscaped()), parent);
  l->setCursor(Qt::PointingHandCursor);
  QObject::connect(l, &QLabel::linkActivated, l, [address] { platform::OpenAddress(address); });
  return l;
}
QWidget* Page(const QString& text, const QList<QLabel*>& links, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* v = new QVBoxLayout(w);
  auto* t = new QLabel(text, w);
  t->setWordWrap(true);
  v->addWidget(t);
  // The links were made with the dialog as parent; here the page takes them over and deletes them
  // with itself.
  for (QLabel* l : links) {
    l->setParent(w);
    v->addWidget(l);
  }
  // Takes up the spare height, so that text and links stay together at the top.
  v->addStretch();
  return w;
}
}  // namespace

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("このメニューについて"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("PCtabs"));
  const QString manual = QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞのﾏﾆｭｱﾙを見る");
  Lmanual1 = Link(manual, ManualAddress(), this);
  Lmanual3 = Link(manual, FontManualAddress(), this);
  Lfont1 = Link(QStringLiteral("QVNＢＡＲ７"), FontDownloadAddress(false), this);
  Lfont2 = Link(QStringLiteral("QVNBAE7W"), FontDownloadAddress(true), this);
  LX_NAME_CONTROLS(Lmanual1, Lmanual3, Lfont1, Lfont2);
  tabs->addTab(Page(QStringLiteral(
      "このメニューでは、バーコードの線をプログラムが描きますので、バーコードフォントがなくても印刷できます。\n\n"
      "番号の範囲で印刷する場合は、開始番号と終了番号を入力します。開始番号と、終了番号の桁数は、同じにして下さい。"
      "バーコード桁数に満たない桁は、先頭に0を補って印刷します。\n\n"
      "ファイルから印刷する場合は、「データをファイルから取得する」でファイルを選び、印刷を開始する行をクリックし、"
      "次にバーコード番号の項目、続いてテキストの項目をクリックします。「名前ファイル利用」では、利用者フォルダーの"
      "利用者をデータとして使えます。\n\n"
      "ラベルデザインでは、バーコードのサイズ（通常パターンは20ポイント以上、小フォント用パターンではより小さく）、"
      "用紙、１行のパターン数と行数、微調整、パターンの上に印刷する文字列を設定します。"
      "１ページに印刷できるバーコードラベルは、最大５０パターンまでです。"), {Lmanual1}, tabs),
      QStringLiteral("バーコードラベル印刷"));
  tabs->addTab(Page(QStringLiteral(
      "利用者フォルダー（入学年度）を選ぶか、「参照」で任意のCSVファイルを読み込みます。印刷する利用者にチェックを付け、"
      "利用者の行をクリックしてから、利用者ID、利用者名の順にクリックします。\n\n"
      "学校番号など、決まった番号を先頭に付ける場合は「先頭に付加する番号：」に入力します。\n\n"
      "カードデザインでは、背景画像とその配置、ポイント画像、カード名、学校名、バーコードのサイズ（通常18ポイント）、"
      "用紙（厚手の名刺用紙）、微調整を設定します。"), {}, tabs),
      QStringLiteral("バーコードカード印刷"));
  tabs->addTab(Page(QStringLiteral(
      "バーコードは NW-7 で印刷します。実際にバーコードリーダーから読み取らせるには、数字の前後が　ａ　のキャラクターで"
      "挟まれていなければなりません。このメニューでは、　ａ　は、自動的に出力されます。\n\n"
      "バーコードフォントを他のソフトウェアで使う場合は、下のリンクから入手し、フォントフォルダーにコピーして"
      "インストールして下さい（管理者の権限が必要です）。"), {Lfont1, Lfont2, Lmanual3}, tabs),
      QStringLiteral("バーコードフォントについて"));
  v->addWidget(tabs);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  // WA_DeleteOnClose is not set here, so closing only hides the dialog.
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  v->addWidget(close, 0, Qt::AlignRight);
  resize(560, 420);
}

}  // namespace lx::barcode
