/*
 * Supplies the texts of the grade update help: two pages, each a title and a body, handed to
 * HelpPagesDialog in a fixed window size.
 */
#include "U_help.h"

namespace lx::gakunen {

// The order of the pages matters, because the roster update dialog opens its help by position with
// ShowPage(1).
THelpDialog::THelpDialog(QWidget* parent)
    : HelpPagesDialog(
          parent, QSize(560, 360),
          {{QStringLiteral("利用者の個別更新"),
           QStringLiteral("◇利用者の個別更新\n「利用者フォルダー」を選ぶと利用者が一覧に表示されます。利用者をクリックして、学年・組・席"
                         "（職員は所属、一般は住所・連絡先）を修正し、＜更新･登録＞をクリックします。\n"
                         "学年が変わっても、利用者IDと利用者フォルダーは変わりません。\n"
                         "利用者の新規作成や追加は、メニュー｛利用者管理｝から実行します。")},
          {QStringLiteral("ファイルを利用して更新"),
           QStringLiteral("◇ファイルを利用して更新\n名簿ファイルの例：　年 ， 組 ， 席 ， 氏名　／　年 ， 組 ， 席 ， 氏名 ， 利用者ID　／"
                         "　氏名 ， 年 ， 組 ， 席　／　利用者ＩＤ，氏名 ， 年  ， 組 ， 席\n"
                         "「名簿エクスポート」で書き出したファイルを新しい学年・組・席に直して使うことができます。\n"
                         "「IDで更新」では、実行前にすべてのIDを確かめます。更新した行には「o ,」、更新できなかった行には「x ,」が付きます。")}}) {}

}  // namespace lx::gakunen
