/*
 * Edits the HTML of one public page as a list of lines and shows the result in a preview window.
 * ShowFor stores the page kind and requests a set-up, which the first activation carries out by
 * choosing the field panel, loading the lines and opening the preview. The panel buttons then
 * change only lines_ and the list that mirrors it. The preview reads files, not lines_, so edits
 * show there after BsavetextClick has written the work file; BsavefileClick writes the current
 * lines to a place the user chooses.
 */
#include "U_mkpage.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QScreen>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "U_browza.h"
#include "U_mokuroku.h"
#include "windows/frame/ProgramWindow.h"
#include "holdinglists/PublicPages.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/FileDialog.h"
#include "ui/FontColourDialogs.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/WindowPlace.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::siryou {

using namespace holdinglists;

namespace {

// The index of a caption is also the index of its names, check box, field and page marker, so a
// row can be added or moved only in all of them at once. Index 2 must stay the background colour,
// because the constructor code and the colour buttons use that number directly.
const char* const kV3Captions[8] = {"図書館名：", "ページの標題：", "背景色：", "背景画像：", "ポイント画像：",
                                    "データ更新日：", "ページタイトル：", "検索キーワード："};
const char* const kV4Captions[9] = {"図書館名：", "ページの標題：", "背景色：", "背景画像：", "ポイント画像：",
                                    "設定リンク：", "書誌リンク：", "ページタイトル：", "検索キーワード："};
// The names of the panels' check boxes and fields, in the order of the captions.
const char* const kV3Names[8][2] = {{"CBschname", "Elibname"},     {"CBtitle", "Etopexp"},   {"CBbkcolor", "Ebkcolor"},
                                    {"CBbkimage", "Ehaikeigif"},   {"CBpoint", "Epointgif"}, {"CBdate", "Erenewdate"},
                                    {"CBpagetitle", "Epagetitle"}, {"CBkword", "Ekeyword"}};
const char* const kV4Names[9][2] = {{"CBschname4", "Elibname4"},     {"CBtitle4", "Etopexp4"},
                                    {"CBbkcolor4", "Ebkcolor4"},     {"CBbkimage4", "Ehaikeijif4"},
                                    {"CBpoint4", "Epointjif4"},      {"CBinfolink", "Einfolink"},
                                    {"CBdatalink", "Edatalink"},     {"CBpagetitle4", "Epagetitle4"},
                                    {"CBkword4", "Ekeyword4"}};

// Builds one panel row by row and hands the widgets back through the arrays and pointer
// references. `checks` and `fields` must have room for `count` entries, and both name tables must
// hold as many.
QFrame* FieldPanel(QWidget* parent, const char* const* captions, const char* const (*names)[2], int count,
                   QCheckBox** checks, QLineEdit** fields, int colourRow, QPushButton*& colourButton, QFrame*& swatch,
                   QPushButton*& apply) {
  auto* panel = new QFrame(parent);
  auto* g = new QGridLayout(panel);
  int r = 0;
  for (int i = 0; i < count; ++i) {
    // The last two rows, page title and search keywords, get a heading saying that the browser
    // does not show them. With 8 captions it comes before index 6, with 9 before index 7.
    if (i == count - 2) {
      g->addWidget(new QLabel(QStringLiteral("以下の情報は、ブラウザには表示されません。"), panel), r++, 0, 1, 4);
    }
    checks[i] = new QCheckBox(QString::fromUtf8(captions[i]), panel);
    fields[i] = new QLineEdit(panel);
    checks[i]->setObjectName(QLatin1String(names[i][0]));
    fields[i]->setObjectName(QLatin1String(names[i][1]));
    g->addWidget(checks[i], r, 0);
    g->addWidget(fields[i], r, 1);
    if (i == colourRow) {
      colourButton = new QPushButton(QStringLiteral("色指定"), panel);
      swatch = new QFrame(panel);
      swatch->setFixedSize(24, 18);
      swatch->setFrameShape(QFrame::Box);
      swatch->setAutoFillBackground(true);
      g->addWidget(colourButton, r, 2);
      g->addWidget(swatch, r, 3);
      // The colour row takes a second grid row for its note, so field and row numbers part here:
      // in the V3 panel index 2 is in row 2, the note in row 3 and index 3 in row 4.
      ++r;
      g->addWidget(new QLabel(QStringLiteral("WEB色のコードは # を付けて入力して下さい。（例：#00ff00）"), panel), r, 1, 1, 3);
    }
    ++r;
  }
  // Created last, so it stands below all the rows; the caller connects it, since each panel has
  // its own handler.
  apply = new QPushButton(QStringLiteral("HTMLコードに反映"), panel);
  ui::SetHint(apply, QStringLiteral("チェックを付けた項目の変更点を、右のHTMLリストに反映させます。"));
  g->addWidget(apply, r, 1);
  return panel;
}

}  // namespace

TMKwebDialog::TMKwebDialog(CSiryou& program, TMokurokuDialog& mokuroku)
    : QDialog(&mokuroku), program_(program), mokuroku_(mokuroku) {
  setWindowTitle(QStringLiteral("公開Webページ作成"));
  setModal(true);
  BuildControls();
  new ui::FormScaler(this, QSize(1037, 601));
  // A child of this modal dialog, so it stays usable while exec() blocks the program's other
  // windows.
  preview = new TBrowzaDialog(this);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMKwebDialog::FormActivate);
  // Every way of closing (the button, the close box, Escape) ends the modal showing.
  connect(this, &QDialog::finished, this, &TMKwebDialog::FormCloseQuery);
  // The same name stands third in the windowStateNames of SiryouProgramInfo.
  place_.Load(this, QStringLiteral("lxz_siryou_3"));
}

void TMKwebDialog::BuildControls() {
  auto* v = new QVBoxLayout(this);
  Lpagename = new QLabel(this);
  v->addWidget(Lpagename);
  auto* h = new QHBoxLayout;
  auto* fields = new QVBoxLayout;
  // Both panels are built here and live as long as the dialog; FormActivate shows the one that
  // suits the page kind and hides the other.
  Pv3page = FieldPanel(this, kV3Captions, kV3Names, 8, v3Checks, v3Fields, 2, Bbkcolor, Pbkcolor, Bhanei);
  Pv4page = FieldPanel(this, kV4Captions, kV4Names, 9, v4Checks, v4Fields, 2, Bbkcolor4, Pbkcolor4, Bhanei4);
  fields->addWidget(Pv3page);
  fields->addWidget(Pv4page);
  h->addLayout(fields);
  auto* code = new QVBoxLayout;
  code->addWidget(new QLabel(QStringLiteral("HTMLコード："), this));
  LBpage = new QListWidget(this);
  code->addWidget(LBpage, 1);
  h->addLayout(code, 1);
  v->addLayout(h, 1);
  auto* buttons = new QHBoxLayout;
  Bsavetext = new QPushButton(QStringLiteral("変更を反映してWebページを再表示"), this);
  Bhinagata = new QPushButton(QStringLiteral("ひな形に戻す"), this);
  Bsavefile = new QPushButton(QStringLiteral("場所を指定して公開用ファイルを保存"), this);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  for (QPushButton* b : {Bsavetext, Bhinagata, Bsavefile, BBclose}) buttons->addWidget(b);
  v->addLayout(buttons);
  auto* bar = new QStatusBar(this);
  v->addWidget(bar);
  ui::ShowHintsIn(this, bar);
  ui::SetHint(Bsavetext, QStringLiteral("上のHTMLリストに加えた変更を有効にして、WEBページを再表示します。"));
  ui::SetHint(Bhinagata, QStringLiteral("HTMLソースを初期状態の戻し、再度編集できるようにします。"));
  ui::SetHint(Bsavefile, QStringLiteral("作成したＷＥＢページのHTMLファイルを、指定場所に保存します。"));

  connect(Bhanei, &QPushButton::clicked, this, &TMKwebDialog::BhaneiClick);
  connect(Bhanei4, &QPushButton::clicked, this, &TMKwebDialog::Bhanei4Click);
  connect(Bsavetext, &QPushButton::clicked, this, &TMKwebDialog::BsavetextClick);
  connect(Bhinagata, &QPushButton::clicked, this, &TMKwebDialog::BhinagataClick);
  connect(Bsavefile, &QPushButton::clicked, this, &TMKwebDialog::BsavefileClick);
  connect(Bbkcolor, &QPushButton::clicked, this, &TMKwebDialog::BbkcolorClick);
  connect(Bbkcolor4, &QPushButton::clicked, this, &TMKwebDialog::Bbkcolor4Click);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  LX_NAME_CONTROLS(Lpagename, LBpage, Bsavetext, Bhinagata, Bsavefile, BBclose);
  LX_NAME_CONTROLS(Pv3page, Pv4page, Bbkcolor, Pbkcolor, Bhanei, Bbkcolor4, Pbkcolor4, Bhanei4);
}

// The request comes before exec(), because the activation that acts on it arrives while exec() is
// running. The call returns when the dialog is closed.
int TMKwebDialog::ShowFor(int kind) {
  RequestSetUp(kind);
  return exec();
}

// Tag keeps the kind for the whole showing: the save, template and file handlers derive their
// paths from it each time.
void TMKwebDialog::RequestSetUp(int kind) {
  Tag = kind;
  setUpPending_ = true;
}

// The list is a copy of lines_ and is rebuilt whole, so it has to be called after each change to
// lines_; the selection in the list is lost.
void TMKwebDialog::ShowLines() {
  LBpage->clear();
  LBpage->addItems(lines_);
}

void TMKwebDialog::FormActivate() {
  if (mokuroku_.frame()->remembering()) ui::ApplyLabelDialogWindowState(place_);
  // The page is set up once per opening: coming back from the preview (or any other window) keeps the
  // edits made so far.
  if (!setUpPending_) return;
  const PageKind page = PageKindOf(Tag);
  Lpagename->setText(page.pageName);
  // Kinds 1 and 2 use the V3 panel, every other kind the V4 panel.
  const bool v4 = Tag != 1 && Tag != 2;
  Pv4page->setVisible(v4);
  Pv3page->setVisible(!v4);
  // The focus in the first field (図書館名), where the librarian types (the first control in the tab order is
  // that field's check box).
  (v4 ? v4Fields[0] : v3Fields[0])->setFocus();
  for (QLineEdit* e : v3Fields) e->clear();
  for (int i = 0; i < 9; ++i)
    if (i != 3 && i != 4) v4Fields[i]->clear();  // the V4 image fields keep their text
  QString file = page.workPath;
  // The work file, written by BsavetextClick, takes precedence, so earlier edits are continued;
  // the template serves only until such a file exists.
  if (!QFileInfo(platform::MapPath(file)).isFile()) file = page.templatePath;
  QStringList lines;
  if (!QFileInfo(platform::MapPath(file)).isFile() || platform::LoadTextLines(file, lines) != 0) {
    ui::ShowMessage(this, QStringLiteral("WEBページのひな形ファイルが見つかりません！"));
    return;
  }
  // Cleared only once the lines are loaded; from here on further activations leave lines_ alone.
  setUpPending_ = false;
  lines_ = lines;
  ShowLines();
  // The preview beside the builder shows the page and leaves the keyboard here.
  preview->Navigate(file);
  preview->setAttribute(Qt::WA_ShowWithoutActivating);
  PlacePreview();
  preview->show();
}

void TMKwebDialog::PlacePreview() {
  // Beside the builder, on its right or else on its left; where the screen has room for neither, at the
  // screen's right edge, over the builder's HTML list and not its fields.
  const QRect me = frameGeometry();
  // move() places the outer frame while size() gives only the inside, so the frame's margins are
  // added before the room is measured.
  const QSize size = preview->size().grownBy(ui::FrameMargins(preview));
  const QRect area = screen() ? screen()->availableGeometry() : QRect(me.topRight(), size);
  // Take a screen 1920 wide from 0 and a preview 660 wide with its frame. A builder 1037 wide at
  // 100 gives x = 1137, which fits. At 800 the right side is too narrow and x = 800 - 660 = 140.
  // At 500 neither side fits and x = 1920 - 660 = 1260. The + 1 is needed because QRect::right()
  // is the last pixel inside.
  int x = me.right() + 1;
  if (x + size.width() > area.right() + 1)
    x = me.left() - size.width() >= area.left() ? me.left() - size.width() : std::max(area.left(), area.right() + 1 - size.width());
  // The inner max keeps the upper limit from falling below the lower one when the preview is
  // taller than the screen, as std::clamp requires; the preview then starts at the top edge.
  const int y = std::clamp(me.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
  preview->move(x, y);
}

// Only ticked rows are written, each with the marker of its own index, so an unticked field leaves
// its line as it was. There must be no more markers than check boxes and fields.
void TMKwebDialog::Apply(QCheckBox* const* checks, QLineEdit* const* fields, const QStringList& markers) {
  for (int i = 0; i < markers.size(); ++i)
    if (checks[i]->isChecked()) ReplaceMarkedLine(lines_, markers[i], fields[i]->text());
  ShowLines();
}

void TMKwebDialog::BhaneiClick() { Apply(v3Checks, v3Fields, kV3PageMarkers); }

void TMKwebDialog::Bhanei4Click() { Apply(v4Checks, v4Fields, kV4PageMarkers); }

// Saving comes first because the preview reads the file again. If it fails, the preview stays on
// its former page and lines_ keeps the edits.
void TMKwebDialog::BsavetextClick() {
  const QString work = PageKindOf(Tag).workPath;
  if (platform::SaveTextLines(work, lines_) != 0) {
    ui::ShowMessage(this, work + QStringLiteral(" に保存できませんでした！"));
    return;
  }
  preview->Navigate(work);
}

// Brings back the template in lines_ and the preview but does not touch the work file. Until
// BsavetextClick is used, the next opening therefore starts from the earlier work file, if there
// is one.
void TMKwebDialog::BhinagataClick() {
  const QString path = PageKindOf(Tag).templatePath;
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) {
    ui::ShowMessage(this, QStringLiteral("WEBページのひな形ファイルが見つかりません！"));
    return;
  }
  // Taken over only after a successful load, so a missing template costs none of the current
  // edits.
  lines_ = lines;
  ShowLines();
  preview->Navigate(path);
}

void TMKwebDialog::BsavefileClick() {
  const PageKind page = PageKindOf(Tag);
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("HTMLファイル|*.html");
  o.defaultExt = QStringLiteral("html");
  o.fileName = page.fileName;
  ui::ShowMessage(this, QStringLiteral("ファイル名は %1 で固定です。\n変更してはいけません！").arg(page.fileName));
  const ui::FileChoice choice = ui::SaveFileDialog(this, o);
  if (!choice.ok) return;
  QStringList failed;
  // Writes lines_ as it stands in memory, so changes applied with the panel button are included
  // even if BsavetextClick was not used.
  const int rc = SavePageWithImages(lines_, Tag, choice.path, &failed);
  if (rc == -1) {
    ui::ShowMessage(this, QStringLiteral("保存できませんでした！"));
    return;
  }
  QString text = choice.path + QStringLiteral(" に保存しました。");
  // With -2 the page itself is stored and only images are missing, so the success text stays and
  // the names in `failed` are added.
  if (rc == -2) text += QStringLiteral("\n画像ファイル %1 をコピーできませんでした！").arg(failed.join(QStringLiteral("、")));
  ui::ShowMessage(this, text);
}

void TMKwebDialog::BbkcolorClick() {
  QColor c(Qt::white);
  // Cancelling leaves both the swatch and the field unchanged.
  if (!ui::ChooseColour(this, &c, QStringLiteral("CDbk"))) return;
  Pbkcolor->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
  // Only the field is filled; the HTML changes when the row is ticked and Bhanei is pressed. The
  // V3 page takes the colour as WindowsColorText, the V4 page in the handler below as
  // WebColorText.
  v3Fields[2]->setText(WindowsColorText(c.red(), c.green(), c.blue()));
}

void TMKwebDialog::Bbkcolor4Click() {
  QColor c(Qt::white);
  if (!ui::ChooseColour(this, &c, QStringLiteral("CDbk"))) return;
  Pbkcolor4->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
  v4Fields[2]->setText(WebColorText(c.red(), c.green(), c.blue()));
}

// Runs from the finished signal, when the dialog is already closing, so the returned value cannot
// hold it open. The preview is only hidden and serves the next showing again.
bool TMKwebDialog::FormCloseQuery() {
  if (mokuroku_.frame()->remembering()) place_.Save(true);
  preview->close();
  return true;
}

}  // namespace lx::siryou
