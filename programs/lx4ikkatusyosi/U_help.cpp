/*
 * Builds the help window once, as read-only text pages above a close button, and brings it up on
 * demand. The constructor makes the pages through Page, and the order of those calls fixes both
 * the tab order and the object names. Closing merely hides the window, so Open can show the same
 * object again, starting from its first page.
 */
#include "U_help.h"
#include "ui/NamedControls.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lx::ikkatu {

namespace {

// Each page's text box is named after its page: "Mhelp1", "Mhelp2", …
QWidget* Page(QTabWidget* tabs, const QString& caption, const QString& text) {
  auto* t = new QPlainTextEdit(tabs);
  // count() is read before addTab below, so the first page gets 0 + 1, "Mhelp1". After addTab the
  // numbers would be one too high.
  t->setObjectName(QStringLiteral("Mhelp%1").arg(tabs->count() + 1));
  t->setReadOnly(true);
  t->setPlainText(text);
  tabs->addTab(t, caption);
  return t;
}

}  // namespace

// The parent given here owns the window, and the tabs and the button are in turn children of the
// dialog, so nothing needs deleting by hand.
THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("一括書誌修正　ヘルプ"));
  // The main window stays usable, so the user can follow the steps while reading them.
  setModal(false);
  auto* v = new QVBoxLayout(this);
  PChelp = new QTabWidget(this);
  PChelp->setObjectName(QStringLiteral("PChelp"));
  Page(PChelp, QStringLiteral("一括書誌修正について"),
       QStringLiteral("◇このメニューは、複数の資料の書誌に対して、一度に同じ修正を行います。\n"
                      "メニューは、次の２とおりの方法で起動できます。\n"
                      "・主メニューから｛一括書誌修正｝で起動\n"
                      "　修正する資料を指定してから、修正するデータを指定します。\n"
                      "・｛予算管理｝メニューから起動\n"
                      "　予算管理で、購入書店・支出費目・受入年月日が未入力の資料を抽出し、その一覧を引き継いで起動します。\n\n"
                      "◇一括書誌修正を行う前に\n"
                      "一括書誌修正を実行する前に、バックアップを行って下さい。\n"
                      "間違えて一括修正を行うと、多くの書誌に影響が及びます。\n\n"
                      "◇一括書誌修正を実行した後に行う事\n"
                      "一括書誌修正は書誌データを修正しますが、蔵書統計とインデックスは修正しません。次のメニューで再構築して下さい。\n"
                      "・蔵書統計\n　｛蔵書管理｝｛蔵書統計｝から「蔵書統計の再集計」\n"
                      "・インデックス\n　｛蔵書管理｝｛インデックス構築｝"));
  Page(PChelp, QStringLiteral("一括修正の環境設定"),
       QStringLiteral("一括修正を実行する時の動作設定を行います。\n"
                      "一括書誌修正を実行する前に、修正対象の書誌ファイルのバックアップを行って下さい。\n\n"
                      "◇書誌データを表示しないで連続して処理する\n"
                      "多くの資料に単純な修正を行う場合にだけ推奨します。\n"
                      "確認しないで連続処理を行う場合は、修正項目の設定を十分に確認してから実行して下さい。途中で中断できないので、間違えて実行した場合の影響が大きくなります。\n\n"
                      "◇以下の設定を全て無視する\n"
                      "登録されている設定を変えずに、今回の実行だけ個別の設定を無効にします。\n\n"
                      "◇個別項目の設定\n"
                      "・コード情報の処理\n　書店・費目・別置などのコード項目は、コードと名称で記録されています。コードから名称を取得し直して、コードと異なる名称を置き換えます。\n"
                      "・基本書誌\n　個別館書誌と一緒に、基本書誌も再構成して記録し直します。\n"
                      "・資料種別補完\n　資料種別の未入力を許可しない場合にだけ指定して下さい。\n"
                      "・受入種別補完\n　受入種別の未入力を許可しない場合にだけ指定して下さい。\n"
                      "・分類番号の置換\n　ＥやＣで入力された分類番号を置き換えます。分類番号による検索で漏れるためです。"));
  Page(PChelp, QStringLiteral("一括修正の手順"),
       QStringLiteral("◇修正対象の資料を指定する\n"
                      "一件ずつ指定する場合は、開始番号欄に登録番号を入力してEnterキーを押します。範囲で指定する場合は、開始番号と終了番号を入力して＜範囲追加＞ボタンをクリックします。予算管理から起動した場合は、既に資料が一覧に入っています。\n\n"
                      "◇修正する書誌の指定\n"
                      "チェックボックスにチェックを付け、データを入力した項目だけが修正されます。書店は、割引率と計算式も一緒に指定できます。消費税やその他の項目も同じように指定します。\n\n"
                      "◇修正の実行\n"
                      "最初にバックアップを行って下さい。\n"
                      "一件ずつ修正する場合は、一覧の番号をクリックし、番号と書名を確認してから＜詳細を表示＞をクリックします。詳細画面で確認して＜登  録＞をクリックします。指定した項目以外も修正できます。\n"
                      "一括して修正する場合は、修正しない番号のチェックを外してから＜一括修正実行＞をクリックします。"));
  v->addWidget(PChelp);
  BBclose = new QPushButton(QStringLiteral("このパネルを閉じる"), this);
  BBclose->setObjectName(QStringLiteral("BBclose"));
  v->addWidget(BBclose);
  // close() hides the dialog without deleting it, as WA_DeleteOnClose is not set; the owner's
  // pointer stays valid for the next Open.
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  resize(640, 480);
  LX_NAME_CONTROLS(PChelp, BBclose);
}

// Also works while the window is already open: it then goes back to the first page and comes to
// the front.
void THelpDialog::Open() {
  PChelp->setCurrentIndex(0);
  show();
  // show() does nothing for a window that is already visible, so raise() brings it out from behind
  // others.
  raise();
}

}  // namespace lx::ikkatu
