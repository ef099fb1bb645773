#include "U_help.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lx::gakunen {

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("このメニューについて"));
  resize(560, 360);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  const std::initializer_list<std::pair<const char*, const char*>> pages{
      {"利用者の個別更新",
       "◇利用者の個別更新\n「利用者フォルダー」を選ぶと利用者が一覧に表示されます。利用者をクリックして、学年・組・席"
       "（職員は所属、一般は住所・連絡先）を修正し、＜更新･登録＞をクリックします。\n"
       "学年が変わっても、利用者IDと利用者フォルダーは変わりません。\n"
       "利用者の新規作成や追加は、メニュー｛利用者管理｝から実行します。"},
      {"ファイルを利用して更新",
       "◇ファイルを利用して更新\n名簿ファイルの例：　年 ， 組 ， 席 ， 氏名　／　年 ， 組 ， 席 ， 氏名 ， 利用者ID　／"
       "　氏名 ， 年 ， 組 ， 席　／　利用者ＩＤ，氏名 ， 年  ， 組 ， 席\n"
       "「名簿エクスポート」で書き出したファイルを新しい学年・組・席に直して使うことができます。\n"
       "「IDで更新」では、実行前にすべてのIDを確かめます。更新した行には「o ,」、更新できなかった行には「x ,」が付きます。"}};
  for (const auto& [title, text] : pages) {
    auto* label = new QLabel(QString::fromUtf8(text), PageControl1);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    PageControl1->addTab(label, QString::fromUtf8(title));
  }
  layout->addWidget(PageControl1, 1);
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  layout->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

void THelpDialog::ShowPage(int page) {
  PageControl1->setCurrentIndex(page);
  show();
  raise();
}

}  // namespace lx::gakunen
