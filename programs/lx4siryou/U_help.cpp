/*
 * Builds a two-tab window of fixed texts once and shows it on request. ShowPage picks the tab,
 * places the window if it is hidden and brings it to the front, so one dialog object serves
 * repeated requests.
 */
#include "U_help.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/HelpTextPage.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"

namespace lx::siryou {

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(kHelpCaption);
  // Set before the window is first shown, since modality takes effect on showing. Because show()
  // is used and not exec(), ShowPage returns at once while the window blocks the others.
  setWindowModality(Qt::ApplicationModal);
  auto* v = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  TShelp1 = ui::HelpTextPage(
      QStringLiteral(
          "◇目録や資料が期待通りに抽出できない場合\n\n"
          "・資料種別・受入種別・費目が登録されていない資料は、「不明を抽出リストに加える」（目録では「費目･資料･受入不明を"
          "抽出リストに加える」）にチェックを付けないと抽出されません。\n"
          "・費目は「費目コードで抽出」では番号で、「費目名で抽出」では名前で照合します。費目の設定を変更した後に登録した"
          "資料と以前の資料で費目コードが異なる場合は、「両方で抽出」を選んで下さい。\n"
          "・除籍・不明の資料は、「除籍･不明の扱い」が「抽出しない」の場合は抽出されません。\n"
          "・蔵書目録で「蔵書統計集計データを使用」を選んでいる場合、最後に蔵書統計を再集計した後に登録・修正した資料は"
          "反映されません。「統計データ再集計」を実行するか、「蔵書エントリーデータを使用」を選んで下さい。\n"
          "・受入年月日で抽出する場合、受入年月日が正しい形式（例： 2014/1/1）で登録されていない資料は抽出されません。\n"
          "・「その他」の条件（分類番号・受入年度・書棚など）は保存されません。ウィンドウを開き直した時は指定し直して"
          "下さい。"),
      PageControl1);
  // By the rule in this text, number 3000 still belongs to Zentory2 (2×1000+1000), and 3001 is the
  // first of Zentory3.
  TShelp2 = ui::HelpTextPage(
      QStringLiteral(
          "◇エントリーデータについて\n\n"
          "蔵書の登録番号は、1000冊ごとに一つの「蔵書エントリー」ファイル（Zentory0, Zentory1, …）で管理されています。"
          "Zentory<k> には登録番号 k×1000+1 から k×1000+1000 までの資料が入ります（例： Zentory2 は 2001～3000）。\n\n"
          "・蔵書エントリー（ZENTORY）：登録番号ごとに、書誌データの格納場所と状態（所蔵・除籍・不明）を記録しています。\n"
          "・格納エントリー（SENTORY）：書誌データの格納場所ごとに、使用中かどうかを記録しています。\n\n"
          "「蔵書ｴﾝﾄﾘｰで抽出」では、選んだ蔵書エントリーの範囲に登録されている資料を、1000冊ずつのページで表示します。"
          "「登録番号で抽出」では、指定した番号の範囲だけを読み込みます。"),
      PageControl1);
  PageControl1->addTab(TShelp1, QStringLiteral("目録や資料で期待通り抽出できない場合"));
  PageControl1->addTab(TShelp2, QStringLiteral("エントリーデータについて"));
  v->addWidget(PageControl1, 1);
  Bclose = new QPushButton(QStringLiteral("このパネルを閉じる"), this);
  v->addWidget(Bclose, 0, Qt::AlignRight);
  // Closing only hides the dialog; its tabs and texts remain for the next ShowPage.
  connect(Bclose, &QPushButton::clicked, this, &QDialog::close);
  resize(560, 400);
  LX_NAME_CONTROLS(PageControl1, Bclose);
}

void THelpDialog::ShowPage(int page, QWidget* over) {
  // A page number other than 2 falls back to the first page.
  PageControl1->setCurrentWidget(page == 2 ? TShelp2 : TShelp1);
  // Must be tested before show(), after which the window counts as visible. A help that is already
  // open keeps the place the user gave it.
  if (!isVisible()) ui::CenterOver(this, over);
  show();
  raise();
  activateWindow();
}

}  // namespace lx::siryou
