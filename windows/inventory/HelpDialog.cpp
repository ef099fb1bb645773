/*
 * Builds a two-page help window from fixed text. Column turns a list of styled paragraphs into a
 * stack of wrapped labels, and Scrolled puts a page into a scroll area that becomes a tab. The
 * constructor does this once; after that the window is only shown and closed, so the same object
 * can serve repeatedly.
 */
#include "windows/inventory/HelpDialog.h"
#include "ui/NamedControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lx::tenken {

namespace {
enum class Style { Text, Heading, Red };
// One paragraph of a page. The text must be zero-terminated UTF-16, because Column hands it to
// QString::fromUtf16 without a length.
struct Line {
  Style style;
  const char16_t* text;
};

// Stacks one label per entry, in list order. The page belongs to parent; with a null parent it has
// no owner until Scrolled takes it over.
QWidget* Column(const std::initializer_list<Line>& lines, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* v = new QVBoxLayout(w);
  for (const Line& l : lines) {
    auto* label = new QLabel(QString::fromUtf16(l.text), w);
    // Wrapping makes a label's height depend on its width, so a long paragraph grows downwards in
    // a narrow column.
    label->setWordWrap(true);
    if (l.style == Style::Heading) label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    if (l.style == Style::Red) label->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(label);
  }
  // The stretch takes up spare height at the bottom, so a short column keeps its paragraphs
  // together at the top.
  v->addStretch(1);
  return w;
}

// A page that scrolls down when its paragraphs need more height than the dialog gives: each paragraph keeps
// the height its wrapped lines need.
QWidget* Scrolled(QWidget* page, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page follows the width of the viewport, so its labels wrap to fit. Without this the page
  // would keep its own width and, with the horizontal bar switched off, text at the right could be
  // out of reach.
  area->setWidgetResizable(true);
  // setWidget makes the area the owner of the page, so a page made without a parent is deleted
  // together with its tab.
  area->setWidget(page);
  return area;
}
}  // namespace

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("蔵書点検　ヘルプ"));
  setModal(false);
  auto* top = new QVBoxLayout(this);
  setObjectName(QStringLiteral("HelpDialog"));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  top->addWidget(PageControl1);
  PageControl1->addTab(
      Scrolled(Column({{Style::Heading, u"１． 蔵書点検の準備"},
              {Style::Text, u"①蔵書点検を行う登録番号の範囲を指定します。"},
              {Style::Red, u"通常は、全蔵書範囲で「点検作業ファイル」を作成して下さい。"},
              {Style::Text, u"特に、複数のメディアで、分散して点検後、点検データをマージする場合は、全ての点検ファイルが、同じデータ範囲のものでなければならない事に注意して下さい。"},
              {Style::Text, u"②ノートコンピュータで点検する場合は、「点検実行メニューをコピーする］にチェックを付けます。"},
              {Style::Text, u"このコンピュータで、点検を実行する場合は、コピーの必要はありません。"},
              {Style::Red, u"コンピュータのハードディスクは、震動に脆弱な機器です。デスクトップコンピュータを、キャスターなどで移動させて点検するのは、きわめて危険な行為ですので、止めて下さい。"},
              {Style::Heading, u"２． 蔵書点検の実行"},
              {Style::Text, u"③点検プログラムを起動して、書架などの資料のバーコードを全てスキャンします。"},
              {Style::Text, u"点検中に、「注意喚起資料」をスキャンすると、キーロック状態になります。キーロックを解除しなければ、点検を継続できないので、注意して下さい。"},
              {Style::Heading, u"３． 点検後の作業"},
              {Style::Text, u"④「点検結果の処理」から、点検結果を集計します。"},
              {Style::Text, u"⑤不明資料のリストを出力し、発見に努めます。"},
              {Style::Text, u"発見できた資料は、再度点検を実行して、点検後の作業を行って下さい。"}},
             nullptr), PageControl1),
      QStringLiteral("蔵書点検のすすめ方"));
  // The second page sets three columns side by side. They share one scroll area and move together,
  // and the tallest one decides how far the page scrolls.
  auto* use = new QWidget;
  auto* h = new QHBoxLayout(use);
  h->addWidget(Column({{Style::Heading, u"◆ 点検データの照合"},
                       {Style::Text, u"過去の点検データがある場合は、今回の点検データと比較・照合して、連続不明や、発見資料などを抽出する事ができます。"},
                       {Style::Text, u"①最初に、今回の点検データを集計します。手順は、通常の点検結果集計と同じです。"},
                       {Style::Text, u"②＜照合＞をクリックし、過去の点検データを指定し、照合します。"},
                       {Style::Text, u"③照合結果のパネルから、「連続不明」・「今回不明」・「前回不明」ボタンをクリックして、データを抽出します。"},
                       {Style::Text, u"④＜印刷・出力＞ボタンをクリックして、抽出したデータを出力します。"}},
                      use));
  h->addWidget(Column({{Style::Heading, u"◆ 点検データの詳細"},
                       {Style::Text, u"蔵書点検データには、個別館情報のほとんどが記録されています。この情報を抽出することで、現在の登録データの状況を、分sねきする事ができます。"},
                       {Style::Text, u"メニューバー＜点検データの詳細＞または＜点検結果の処理＞画面から、点検データを指定して、＜抽出＞をクリックして起動します。"},
                       {Style::Text, u"①点検データをセットし、ドライブを指定して、＜開始＞をクリック。"},
                       {Style::Text, u"②データが表示されたら＜抽出パネルを表示＞ボタンをクリックする。"},
                       {Style::Text, u"③抽出項目をクリックして、＜抽出実行＞ボタンをクリックする。"},
                       {Style::Text, u"※項目は複数指定できます。"}},
                      use));
  h->addWidget(Column({{Style::Heading, u"◆ 点検データのマージ"},
                       {Style::Text, u"蔵書点検を複数のノートコンピュータで実行し、データをマージ（統合）して、点検結果を集計する事ができます。"},
                       {Style::Red, u"ファイルをマージする場合は、全ての点検ファイルが、同じデータ範囲のものでなければなりません。通常は、全ての点検ファイルを、全蔵書範囲でデータ作成します。"},
                       {Style::Text, u"①最初に、今回の点検データを集計します。手順は、通常の点検結果集計と同じです。"},
                       {Style::Red, u"最初に集計したメディアは、マージデータの書き込みに使用します。マージが終了するまでは、取り出さないで下さい。"},
                       {Style::Text, u"②＜マージ＞をクリックし、別の点検データを指定し、マージを実行照合します。"},
                       {Style::Text, u"③さらに別の点検メディアがある場合は全てのマージが終わるまで繰り返します。"},
                       {Style::Text, u"④全てのマージが終わったら、最初に①で集計したメディアに、全てのデータが統合されているので、再度＜集計＞を実行して、点検結果を確認して下さい。"},
                       {Style::Red, u"①のメディアは、次年度の照合用データととして保存して下さい。"}},
                      use));
  PageControl1->addTab(Scrolled(use, PageControl1), QStringLiteral("点検データの活用"));
  BBclose = new QPushButton(QStringLiteral("このパネルを閉じる"), this);
  BBclose->setObjectName(QStringLiteral("BBclose"));
  top->addWidget(BBclose, 0, Qt::AlignRight);
  connect(BBclose, &QPushButton::clicked, this, &THelpDialog::BBcloseClick);
  resize(760, 520);
  LX_NAME_CONTROLS(PageControl1);
}

// The constructor sets no delete-on-close attribute, so closing hides the window and ShowModeless
// can bring it back.
void THelpDialog::BBcloseClick() { close(); }

void THelpDialog::ShowModeless() {
  // For a window that is already visible show() changes nothing; raise() and activateWindow() then
  // lift it above others and ask for the keyboard.
  show();
  raise();
  activateWindow();
}

}  // namespace lx::tenken
