/*
 * Builds the menu's help dialog from texts fixed in the code and brings it up at a requested tab.
 * The order of the addTab calls defines the page numbers 0 to 3 that ShowPage takes, so a page
 * inserted in the middle shifts the numbers of those after it.
 */
#include "U_help.h"

#include "ui/HelpTextPage.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lx::luser {

using ui::HelpTextPage;

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("このメニューについて"));
  resize(620, 420);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  // The adjacent literals join into one string, so a line of the help text ends at \n and not
  // where the source line ends.
  PageControl1->addTab(
      HelpTextPage(QStringLiteral("◇利用者の登録・修正・更新\n"
                          "「利用者フォルダー」で生徒（S＋入学年度）、職員（T00）、一般（E00）のフォルダーを選ぶと、"
                          "利用者が一覧に表示されます。新しい年度のフォルダーは「新規作成」で作ります。\n"
                          "登録欄には次に使えるIDが表示されています。学年・組・席・氏名を入力して＜更新･登録＞を"
                          "クリックすると登録され、続けて次の利用者を入力できます。\n"
                          "一覧の利用者をクリックすると登録欄に表示され、修正して＜更新･登録＞で更新できます。"
                          "＜削除＞で削除した利用者のIDは、再び使われることはありません。\n"
                          "氏名は、姓と名の間にスペースを入れて入力して下さい。"),
           PageControl1),
      QStringLiteral("利用者の登録・修正・更新"));
  PageControl1->addTab(
      HelpTextPage(QStringLiteral("◇ファイルを利用して登録\n"
                          "名簿などのCSVファイル（コンマ区切りのテキスト）から、利用者をまとめて登録します。\n"
                          "①利用者種別 ②ファイルの読込み ③先頭と最終データの指定 ④データ項目の対応 "
                          "⑤IDの開始番号 ⑥登録、の順に操作して下さい。\n"
                          "「ファイルで指定」では、各行に標準10桁形式の利用者IDが必要です。"
                          "学年や種別の混じったファイルは、この方法で登録して下さい。\n"
                          "読み込んだ行に、対応を指定した項目がない場合は、登録を中止します。"),
           PageControl1),
      QStringLiteral("ファイルを利用して登録"));
  PageControl1->addTab(
      HelpTextPage(QStringLiteral("◇ファイルを利用して更新\n"
                          "在籍生徒の学年・組・席を、名簿ファイルから更新します。\n"
                          "「IDで更新」は各行の利用者IDで、フォルダーを選んだ場合は氏名で利用者を探します。"
                          "同姓同名の生徒がいる場合は、更新後に手作業で確認・修正して下さい。\n"
                          "読み込んだ行に、対応を指定した項目がない場合は、更新を中止します。"),
           PageControl1),
      QStringLiteral("ファイルを利用して更新"));
  PageControl1->addTab(
      HelpTextPage(QStringLiteral("◇マイページのユーザー管理\n"
                          "生徒のフォルダーを選び、アカウント名を入力・インポート・自動作成してから"
                          "＜マイページアカウント作成＞をクリックします。\n"
                          "初期パスワードはアカウント名と同じです。＜パスワードをリセット＞で、"
                          "パスワードをアカウント名に戻せます。パスワードは画面に表示されません。"),
           PageControl1),
      QStringLiteral("マイページのユーザー管理"));
  // The stretch of 1 gives spare height to the tabs, and the close button keeps its own.
  layout->addWidget(PageControl1, 1);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  layout->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void THelpDialog::ShowPage(int page) {
  // Out-of-range pages are clamped: -1 opens page 0 and 7 opens page 3. The upper limit has to
  // follow the number of tabs.
  PageControl1->setCurrentIndex(qBound(0, page, 3));
  show();
  // For a dialog that is already open show() changes nothing, so this is what brings it to the
  // front.
  raise();
}

}  // namespace lx::luser
