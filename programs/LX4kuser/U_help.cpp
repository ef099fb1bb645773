/*
 * Fills a tabbed help dialog with fixed texts and brings a requested page to the front. The
 * constructor builds the pages once; ShowPage afterwards only switches the tab and shows the same
 * dialog again. Showing does not block, and the close button merely hides the window, so one
 * object can serve repeated requests.
 */
#include "U_help.h"

#include "ui/HelpTextPage.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lx::kuser {

using ui::HelpTextPage;

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("このメニューについて"));
  resize(600, 400);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  // Pages are numbered from 0 in the order of the addTab calls, and ShowPage takes that number. A
  // page inserted between two others shifts those after it, and the numbers passed by callers must
  // then move too.
  PageControl1->addTab(
      HelpTextPage(QStringLiteral("◇利用者の登録・修正・更新\n"
                          "「利用者フォルダー」か「入学年度」を選ぶと、そのフォルダーの登録者が表示されます。"
                          "＜新規IDを発行＞で次のIDが表示されますので、学年・組・席・氏名を入力して＜追　加＞を"
                          "クリックして下さい。「連続して処理する」にチェックすると、続けて次の利用者を入力できます。\n"
                          "登録者をクリックすると修正できます。＜更　新＞で、画面の項目だけが書き換えられ、"
                          "マイページアカウントなど他の情報はそのまま残ります。\n"
                          "氏名は、姓と名の間にスペースを入れて入力して下さい。"),
           PageControl1),
      QStringLiteral("利用者の登録・修正・更新"));
  PageControl1->addTab(
      HelpTextPage(QStringLiteral("◇ファイルを利用して登録\n"
                          "名簿などのCSVファイル（コンマ区切りのテキスト）から、利用者をまとめて登録します。\n"
                          "①利用者種別を選び、②ファイルを読み込み、③先頭データ（必要なら終了データ）をクリックし、"
                          "④「登録項目」をクリックしてから「読込んだデータ」の対応する列をクリックして対応を指定し、"
                          "⑤＜登　録＞をクリックします。\n"
                          "指定した項目が足りない行がある場合は、登録を行いません。"),
           PageControl1),
      QStringLiteral("ファイルを利用して登録"));
  PageControl1->addTab(
      HelpTextPage(QStringLiteral("◇ファイルを利用して更新\n"
                          "新年度の名簿ファイルから、在校生の学年・組・席を更新します。\n"
                          "名簿の例：　年 ， 組 ， 席 ， 氏名　　／　　利用者ＩＤ，氏名 ， 年  ， 組 ， 席\n"
                          "「IDで更新」では利用者IDで、入学年度を選ぶとそのフォルダーの生徒を氏名で探して更新します。"
                          "更新した行には「o ,」、更新できなかった行には「x ,」が付きます。\n"
                          "処理は途中で中止できません。"),
           PageControl1),
      QStringLiteral("ファイルを利用して更新"));
  PageControl1->addTab(
      HelpTextPage(QStringLiteral("◇マイページのユーザー管理\n"
                          "マイページのアカウントは「利用者管理」メニューで管理します。"
                          "このメニューで利用者を修正しても、登録済みのアカウントはそのまま残ります。"),
           PageControl1),
      QStringLiteral("マイページのユーザー管理"));
  layout->addWidget(PageControl1, 1);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  layout->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

// The tab is chosen before show, so the dialog does not appear on the previous page first. When it
// is already visible, show changes nothing, and raise is what brings it out from behind another
// window.
void THelpDialog::ShowPage(int page) {
  PageControl1->setCurrentIndex(page);
  show();
  raise();
}

}  // namespace lx::kuser
