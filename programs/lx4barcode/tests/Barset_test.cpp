// The barcode program's windows, offscreen, with scripted boxes and dialogs, on temporary roots; jobs run the
// real printers from the program folder into a PDF file, checked by the bars read back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QStyle>
#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QHeaderView>
#include <QImage>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableWidget>

#include "C_barset.h"
#include "U_barset.h"
#include "U_card.h"
#include "U_label.h"
#include "Widgets.h"
#include "barcodes/BarcardRecord.h"
#include "barcodes/BarnumList.h"
#include "barcodes/CardPainter.h"
#include "barcodes/LayoutSettings.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/tests/Nw7Decode.h"
#include "ui/tests/Events.h"

namespace lx::barcode {
namespace {

// Temporary roots with the two printers in the program folder and the printed pages going to a PDF file.
struct Fixture {
  Fixture() : pdf(roots.base() + QStringLiteral("/out.pdf")) {
    const QString bin = platform::MapPath(QStringLiteral("\\LX4\\Bin"));
    platform::MakeFolders(bin);
    for (const char* p : {"lx4barlabel", "lx4barcard"})
      QFile::link(qEnvironmentVariable("LX_TEST_BIN_DIR") + QLatin1Char('/') + QLatin1String(p), bin + QLatin1Char('/') + QLatin1String(p));
    qputenv("LX_PRINT_PDF", pdf.toLocal8Bit());
  }
  ~Fixture() { qunsetenv("LX_PRINT_PDF"); }
  QList<QStringList> Pages() const {
    QList<QStringList> pages;
    for (const QImage& img : ui::testing::RasterisePdf(pdf)) pages.append(ui::testing::DecodeNw7Symbols(img));
    return pages;
  }
  QByteArray Barnum() const {
    QByteArray b;
    platform::ReadWholeFile(platform::MapPath(barcodes::kBarnumFile), b);
    return b;
  }
  platform::TestRoots roots;
  QString pdf;
};

using ui::testing::Choose;
using ui::testing::ChooseMenu;
using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::Enter;
using ui::testing::Leave;
using ui::testing::Retype;
using ui::testing::Scan;
using ui::testing::WhenShown;

// The main window shown and active, as the librarian works in it.
void Show(QWidget& window) {
  window.show();
  QCoreApplication::processEvents();
  ui::testing::Activate(&window);
}

// A menu item of the window by its name.
QAction* Item(QWidget& window, const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }

// A layout dialog opened from the main window's menu item `name`, `work` done in it, then closed by "閉じる".
template <class Work>
void InDialog(TMainForm& form, const char* name, LayoutDialog* dialog, Work work) {
  WhenShown(dialog, [dialog, work] {
    work();
    Click(dialog->Bclose);
  });
  ChooseMenu(Item(form, name));
  EXPECT_FALSE(dialog->isVisible());
}

QStringList Texts(const ui::TestScript& s) {
  QStringList t;
  for (const auto& b : s.boxes()) t << b.text;
  return t;
}

TEST(Barset, RangeLabelsPrintedByTheLabelPrinter) {
  Fixture f;
  ui::TestScript script;
  TMainForm form;
  Show(form);
  form.labelDialog->ApplyPaperPresets(2);
  Scan(form.Estart, QStringLiteral("0000000123"));
  EXPECT_EQ(form.digits(), 10);
  EXPECT_EQ(form.Ebarketa1->text(), QStringLiteral("10"));
  Scan(form.Eend, QStringLiteral("0000000125"));
  Click(form.Bprint);
  EXPECT_TRUE(script.boxes().isEmpty()) << Texts(script).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(f.Barnum(), "00\r\n0000000123\r\n0000000124\r\n0000000125\r\n");
  const auto pages = f.Pages();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0], (QStringList{"a0000000123a", "a0000000124a", "a0000000125a"}));
}

TEST(Barset, DigitChecksAndMissingPrinter) {
  platform::TestRoots roots;
  ui::TestScript script;
  TMainForm form;
  Show(form);
  form.labelDialog->ApplyPaperPresets(2);  // a sheet laid out: a job goes on to the printer
  Click(form.Bpreview);
  Scan(form.Estart, QStringLiteral("1234567890123456"));
  Click(form.Bpreview);
  Retype(form.Estart, QStringLiteral("1"));
  Enter(form.Estart);
  Scan(form.Eend, QStringLiteral("10"));
  Retype(form.Ebarketa1, QStringLiteral("x2"));
  Leave(form.Ebarketa1);
  Click(form.Bpreview);  // no printer in the program folder: said so
  EXPECT_EQ(Texts(script).mid(0, 4),
            (QStringList{kNoDigitsText, kTooManyDigitsText, kTooManyDigitsText, kDigitsDifferText}));
  ASSERT_EQ(script.boxes().size(), 6);
  EXPECT_TRUE(script.boxes()[4].text.contains(QStringLiteral("整数")));
  EXPECT_TRUE(script.boxes()[5].text.contains(QStringLiteral("lx4barlabel")));
  EXPECT_EQ(Fixture().Barnum().isEmpty(), true);
}

TEST(Barset, DataFileColumnsAndQuotedNames) {
  Fixture f;
  const QString data = f.roots.base() + QStringLiteral("/books.csv");
  ASSERT_EQ(platform::SaveTextLines(data, {"番号,書名", "12,日本の 歴史", "345,\"空と 海\"", "7,星"}), 0);
  ui::TestScript script;
  script.PushPath(data);
  TMainForm form;
  Show(form);
  form.labelDialog->ApplyPaperPresets(2);
  Click(form.CBlabelfile);
  ASSERT_TRUE(form.CBlabelfile->isChecked());
  EXPECT_TRUE(form.Pfile->isVisibleTo(&form));
  EXPECT_EQ(form.dataLines().size(), 4);
  Click(form.Bpreview);  // no digits yet
  Retype(form.Ebarketa2, QStringLiteral("6"));
  Leave(form.Ebarketa2);
  Click(form.Bpreview);
  ClickCell(form.LBdata, 1);
  Click(form.Bpreview);
  ClickCell(form.SGfiledata, 0, 5);  // empty cell
  ClickCell(form.SGfiledata, 0, 0);
  EXPECT_EQ(form.digits(), 2);
  Retype(form.Ebarketa2, QStringLiteral("6"));
  Leave(form.Ebarketa2);
  Click(form.Bpreview);
  ClickCell(form.SGfiledata, 0, 1);
  Click(form.Bprint);
  EXPECT_EQ(Texts(script), (QStringList{kNoDigitsText, kNoFirstLineText, kNoNumberColumnText, kInvalidCellText,
                                        kNoTextColumnText}));
  EXPECT_EQ(f.Barnum(), "00\r\n" + platform::ToCp932(QStringLiteral("000012,日本の\r\n000345,\"空と 海\"\r\n000007,星\r\n")));
  const auto pages = f.Pages();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0], (QStringList{"a000012a", "a000345a", "a000007a"}));
}

void User(const QString& folder, const QString& id, const QString& name) {
  const QString dir = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\") + folder);
  platform::MakeFolders(dir);
  ASSERT_EQ(platform::SaveTextLines(dir + QLatin1Char('/') + id, {"0,1", "1,x", "2,x", "3,1", "4,3", "5,2", "6,1", "7," + name}), 0);
}

TEST(Barset, UserCardsOfAFolder) {
  Fixture f;
  User("S17", "1005170001", "山田　花子");
  User("S17", "1005170002", "\"佐藤 一郎\"");  // a blank in the name: listed and written quoted, printed whole
  User("S17", "1005170003", "鈴木");
  ui::TestScript script;
  TMainForm form;
  Show(form);
  ASSERT_EQ(form.CBclassfile->count(), 1);
  TCardsetDialog* layout = form.cardDialog;
  InDialog(form, "N4", layout, [layout] { Choose(layout->CBpaper, 0); });
  Click(form.RBcard);
  ASSERT_TRUE(form.ListFolder(QStringLiteral("S17"), true));
  ASSERT_EQ(form.CLBuser->count(), 3);
  Click(form.Ball);
  ClickCell(form.CLBuser, 0);
  ClickCell(form.SGuser, 0, 4);
  EXPECT_EQ(form.digits(), 10);
  ClickCell(form.SGuser, 0, 3);
  Click(form.Bprintcard);
  EXPECT_TRUE(script.boxes().isEmpty()) << Texts(script).join(QLatin1Char('|')).toStdString();
  const QByteArray barnum = f.Barnum();
  EXPECT_TRUE(barnum.startsWith("10\r\n"));
  EXPECT_TRUE(barnum.contains(platform::ToCp932(QStringLiteral("1005170002,\"佐藤 一郎\"\r\n"))));
  QByteArray card;
  ASSERT_TRUE(platform::ReadWholeFile(platform::MapPath(barcodes::kBarcardFile), card));
  EXPECT_EQ(card.size(), 640);
  EXPECT_EQ(card.mid(614, 3), "140");
  const auto pages = f.Pages();
  ASSERT_EQ(pages.size(), 1);
  QStringList codes = pages[0];
  codes.sort();
  EXPECT_EQ(codes, (QStringList{"a1005170001a", "a1005170002a", "a1005170003a"}));

  // A missing folder, and one without users.
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\KASIDASI\\S18")));
  EXPECT_FALSE(form.ListFolder(QStringLiteral("S19"), true));
  EXPECT_EQ(form.CLBuser->count(), 3);
  EXPECT_FALSE(form.ListFolder(QStringLiteral("S18"), true));
  EXPECT_EQ(Texts(script), (QStringList{kNoFolderText, kNoUsersText}));
}

// A mouse click (press and release) at a point of the card list.
void ClickCardList(TMainForm& form, QPoint at) {
  QWidget* viewport = form.CLBuser->viewport();
  const QPointF global = viewport->mapToGlobal(QPointF(at));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QApplication::sendEvent(viewport, &release);
}

TEST(Barset, CardLineCheckBoxOnlyMarksTheLine) {
  Fixture f;
  User("S17", "1005170001", "山田　花子");
  User("S17", "1005170002", "鈴木");
  ui::TestScript script;
  TMainForm form;
  form.show();
  ui::testing::Click(form.RBcard);
  ASSERT_TRUE(form.ListFolder(QStringLiteral("S17"), true));
  const QRect first = form.CLBuser->visualItemRect(form.CLBuser->item(0));
  const int indicator = form.CLBuser->style()->pixelMetric(QStyle::PM_IndicatorWidth);
  ClickCardList(form, QPoint(first.left() + 3 + indicator / 2, first.center().y()));
  EXPECT_EQ(form.CLBuser->item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(form.Lcardprompt->text().isEmpty());  // not chosen
  const QRect second = form.CLBuser->visualItemRect(form.CLBuser->item(1));
  ClickCardList(form, QPoint(second.right() - 5, second.center().y()));
  EXPECT_EQ(form.CLBuser->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(form.Lcardprompt->text(), kClickNumberPrompt);
  ASSERT_NE(form.SGuser->item(0, 3), nullptr);
  EXPECT_EQ(form.SGuser->item(0, 3)->text(), form.CLBuser->item(1)->text().split(QLatin1Char(','))[3]);
  form.close();
}

TEST(Barset, FunctionCodesArePreviewed) {
  Fixture f;
  ui::TestScript script;
  TMainForm form;
  Show(form);
  ChooseMenu(form.N8);
  const auto pages = f.Pages();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0].size(), 10);
  EXPECT_EQ(pages[0].first(), QStringLiteral("a9999999999a"));
  EXPECT_TRUE(f.Barnum().startsWith("21\r\n"));
}

TEST(LabelDialog, PresetsSheetAndSettings) {
  platform::TestRoots roots;
  ui::TestScript script;
  TMainForm form;
  Show(form);
  TLabelDialog& d = *form.labelDialog;
  InDialog(form, "N2", &d, [&d] {
    Choose(d.CBpaper, 3);
    EXPECT_EQ(d.adjust[0]->text(), QStringLiteral("140"));
    EXPECT_EQ(d.PerRowText(), QStringLiteral("7"));
    Choose(d.CBperrow, 7);
    Choose(d.CBrows, 6);
    EXPECT_TRUE(d.Lwarning->isVisible());
    // Enter in the top margin box sets the top adjuster.
    Retype(d.adjust[2]->edit, QStringLiteral("55mm"));
    Enter(d.adjust[2]->edit);
    EXPECT_EQ(d.adjust[2]->position(), 55);
    EXPECT_EQ(d.adjust[3]->position(), 100);
    Click(d.Bsave);
  });
  EXPECT_EQ(SampleSheetPlaces(7, 6).size(), 42);
  EXPECT_EQ(SampleSheetPlaces(8, 7).size(), 50);
  EXPECT_TRUE(SampleSheetPlaces(4, 13).isEmpty());
  EXPECT_EQ(Texts(script), QStringList{QStringLiteral("保存しました。")});
  barcodes::LabelSettings s;
  ASSERT_EQ(barcodes::ReadLabelSettings(s), 0);
  EXPECT_EQ(s.paper, 3);
  EXPECT_EQ(s.margins[2], 55);
  // Reading selects the saved paper without its presets.
  TMainForm again;
  EXPECT_EQ(again.labelDialog->CBpaper->currentIndex(), 3);
  EXPECT_EQ(again.labelDialog->adjust[2]->position(), 55);
}

// A label design save that is not written says so, where "保存しました。" was shown whatever the write gave.
TEST(LabelDialog, ASaveNotWrittenIsSaid) {
  platform::TestRoots roots;
  platform::MakeFolders(platform::MapPath(barcodes::kLabelSettingsFile));  // a folder where the file goes
  ui::TestScript script;
  TMainForm form;
  Show(form);
  InDialog(form, "N2", form.labelDialog, [&form] { Click(form.labelDialog->Bsave); });
  EXPECT_EQ(Texts(script),
            QStringList{QStringLiteral("ラベルの設定を保存できませんでした！\n") + barcodes::kLabelSettingsFile});
}

TEST(CardDialog, PresetsColourAndSave) {
  platform::TestRoots roots;
  ui::TestScript script;
  TMainForm form;
  Show(form);
  TCardsetDialog& d = *form.cardDialog;
  InDialog(form, "N4", &d, [&d, &script] {
    Choose(d.CBpaper, 0);
    EXPECT_EQ(d.adjust[0]->text(), QStringLiteral("140"));
    ui::testing::Key(d.adjust[0]->spin, Qt::Key_Up);
    EXPECT_EQ(d.adjust[0]->text(), QStringLiteral("101"));
    const int colour = d.cardColour;
    script.Push(ui::Answer::Cancel);
    Click(d.Bbkcolor);
    EXPECT_EQ(d.cardColour, colour);
    script.PushPath(QStringLiteral("#ff0000"));
    Click(d.Bbkcolor);
    EXPECT_EQ(d.cardColour, 255);
    Click(d.Bsave);
  });
  EXPECT_EQ(Texts(script).last(), QStringLiteral("設定を保存しました。"));
  // An image named in the settings that is gone is reported when the dialog reads them.
  QStringList lines;
  ASSERT_EQ(platform::LoadTextLines(platform::MapPath(barcodes::kCardSettingsFile), lines), 0);
  lines.prepend(QStringLiteral("1,/no/such/picture.jpg"));
  ASSERT_EQ(platform::SaveTextLines(platform::MapPath(barcodes::kCardSettingsFile), lines), 0);
  script.Clear();
  TMainForm again;
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_TRUE(script.boxes()[0].text.contains(QStringLiteral("/no/such/picture.jpg")));
  EXPECT_EQ(again.cardDialog->cardColour, 255);
}

// The card design goes on, on purpose, where the dialog failed or went quiet: a point image named in the settings
// that is gone is said at creation and left out of the card (the printer is handed no missing file), a chosen
// file that is no picture is refused and the card keeps its image, and a save that is not written says so.
TEST(CardDialog, MissingAndUnreadablePicturesAndAFailedSaveAreSaid) {
  platform::TestRoots roots;
  const QString picture = roots.local() + QStringLiteral("/back.png");
  QImage(8, 8, QImage::Format_RGB32).save(picture);
  const QString gone = roots.local() + QStringLiteral("/point.png");
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  ASSERT_EQ(platform::SaveTextLines(platform::MapPath(barcodes::kCardSettingsFile),
                                    {QStringLiteral("1,") + picture, QStringLiteral("2,") + gone}),
            0);
  ui::TestScript script;
  TMainForm form;
  TCardsetDialog& d = *form.cardDialog;
  ASSERT_EQ(Texts(script), QStringList{QStringLiteral("カードの画像が見つかりません。画像なしで続けます。\n") + gone});
  EXPECT_EQ(d.Record().backgroundImage, picture);
  EXPECT_TRUE(d.Record().pointImage.isEmpty());
  Show(form);
  const QString notPicture = roots.local() + QStringLiteral("/notes.jpg");
  ASSERT_EQ(platform::SaveTextLines(notPicture, {QStringLiteral("no picture")}), 0);
  QFile::remove(platform::MapPath(barcodes::kCardSettingsFile));
  platform::MakeFolders(platform::MapPath(barcodes::kCardSettingsFile));  // a folder where the file goes
  script.Clear();
  InDialog(form, "N4", &d, [&] {
    script.PushPath(notPicture);
    Click(d.Bbkimg);
    EXPECT_EQ(d.Record().backgroundImage, picture);
    Click(d.Bsave);
  });
  EXPECT_EQ(Texts(script), (QStringList{QStringLiteral("画像を読み込めませんでした！\n") + notPicture,
                                        QStringLiteral("カードの設定を保存できませんでした！\n") + barcodes::kCardSettingsFile}));
}

TEST(CardDialog, MarginBoxTakesWholeNumbersOnly) {
  platform::TestRoots roots;
  ui::TestScript script;
  TMainForm form;
  Show(form);
  AdjustBox& top = *form.cardDialog->adjust[2];
  InDialog(form, "N4", form.cardDialog, [&] {
    Retype(top.edit, QStringLiteral("250"));
    Enter(top.edit);
    EXPECT_EQ(top.position(), 250);
    EXPECT_EQ(form.cardDialog->adjust[3]->position(), 0);  // the top box sets the top adjuster only
    Retype(top.edit, QStringLiteral("12a"));
    Enter(top.edit);
    EXPECT_EQ(top.position(), 250);
  });
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, QStringLiteral("'12a' は整数ではありません。"));
  // The label dialog's boxes take the leading digits.
  AdjustBox& left = *form.labelDialog->adjust[0];
  InDialog(form, "N2", form.labelDialog, [&] {
    Retype(left.edit, QStringLiteral("12a"));
    Enter(left.edit);
  });
  EXPECT_EQ(left.position(), 12);
}

TEST(LayoutDialogs, FontDialogsCarryTheColour) {
  platform::TestRoots roots;
  ui::TestScript script;
  TMainForm form;
  Show(form);
  script.PushPath(QStringLiteral("IPAPGothic,14,#ff0000"));
  InDialog(form, "N2", form.labelDialog, [&form] { Click(form.labelDialog->Bfont); });
  EXPECT_EQ(form.labelDialog->fontColour, 255);
  EXPECT_EQ(form.labelDialog->Record().fontColour, 255);
  TCardsetDialog& d = *form.cardDialog;
  script.PushPath(QStringLiteral("IPAPMincho,16,#0000ff"));
  script.PushPath(QStringLiteral("IPAPGothic,20,#00ff00"));
  InDialog(form, "N4", &d, [&d] {
    Click(d.Bfont[1]);
    Click(d.Bfont[3]);  // the barcode font has no colour
  });
  EXPECT_EQ(d.fonts[1].colour, 0xFF0000);
  EXPECT_EQ(d.fonts[1].size, 16);
  EXPECT_EQ(d.fonts[3].size, 20);
  EXPECT_EQ(d.fonts[3].colour, 0);
  EXPECT_EQ(d.Record().schoolFont.colour, 0xFF0000);
  // The small-font pattern shows on both label samples.
  InDialog(form, "N2", form.labelDialog, [&form] { Click(form.labelDialog->RBsmall); });
  EXPECT_EQ(form.labelDialog->Lbarcode->pattern(), 1);
  EXPECT_EQ(form.Lsamplebar->pattern(), 1);
}

// A card sample rendered offscreen at four times its size; `at` reads the pixel at card coordinates (report
// pixels of the printed card, 344 x 207).
struct RenderedSample {
  explicit RenderedSample(QWidget* sample) : image(sample->size() * 4, QImage::Format_RGB32) {
    image.setDevicePixelRatio(4);
    image.fill(Qt::magenta);
    sample->render(&image);
    image.setDevicePixelRatio(1);
  }
  QColor at(double x, double y) const {
    return image.pixelColor(int(x * image.width() / barcodes::kCardWidth), int(y * image.height() / barcodes::kCardHeight));
  }
  // True when a dark pixel lies in the card's left edge between the two heights.
  bool DarkLeftEdge(int y0, int y1) const {
    for (int y = int(y0 * image.height() / barcodes::kCardHeight); y < y1 * image.height() / barcodes::kCardHeight; ++y) {
      for (int x = 0; x < 4; ++x)
        if (qGray(image.pixel(x, y)) < 100) return true;
    }
    return false;
  }
  QImage image;
};

TEST(CardDialog, SamplesDrawTheCardAsPrinted) {
  platform::TestRoots roots;
  ui::TestScript script;
  const QString picture = roots.base() + QStringLiteral("/haikei.png");
  QImage yellow(68, 41, QImage::Format_RGB32);
  yellow.fill(QColor(255, 255, 0));
  ASSERT_TRUE(yellow.save(picture));
  TMainForm form;
  TCardsetDialog& d = *form.cardDialog;
  d.cardColour = 0xFFCC99;  // a light blue (blue in the third byte)
  d.fonts[0].colour = 255;  // a red title
  d.backgroundImage = picture;
  // The title typed and entered in the dialog, which draws the sample again.
  Show(form);
  InDialog(form, "N4", &d, [&d] {
    ui::testing::Retype(d.Etitle, QStringLiteral("図書館利用者証"));
    ui::testing::Enter(d.Etitle);
  });
  form.RefreshSamples();
  // The main window's sample shows the dialog's layout; both draw the card of the card printer.
  EXPECT_EQ(form.Lcardsample->design().record, d.Record());
  for (QWidget* sample : {static_cast<QWidget*>(d.Pcard), static_cast<QWidget*>(form.Lcardsample)}) {
    const RenderedSample r(sample);
    EXPECT_EQ(ui::testing::DecodeNw7Symbols(r.image), QStringList{QStringLiteral("a0123456789a")});
    EXPECT_EQ(r.at(300, 60), QColor(255, 255, 0));   // the background image over the upper part
    EXPECT_EQ(r.at(300, 190), QColor(0x99, 0xCC, 0xFF));  // below it the card colour
    EXPECT_FALSE(r.DarkLeftEdge(140, 200));  // no frame
    bool redTitle = false;
    for (int x = 15; x < 120 && !redTitle; ++x)
      for (int y = 15; y < 40 && !redTitle; ++y) {
        const QColor c = r.at(x, y);
        redTitle = c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    EXPECT_TRUE(redTitle);
  }
  // "全画面" and "フレームを印刷": the image covers the whole card, the dotted frame is drawn round it.
  InDialog(form, "N4", &d, [&d] {
    Click(d.RBfull);
    Click(d.CBframe);
  });
  ASSERT_TRUE(d.RBfull->isChecked());
  ASSERT_TRUE(d.CBframe->isChecked());
  for (QWidget* sample : {static_cast<QWidget*>(d.Pcard), static_cast<QWidget*>(form.Lcardsample)}) {
    const RenderedSample r(sample);
    EXPECT_EQ(r.at(300, 190), QColor(255, 255, 0));
    EXPECT_TRUE(r.DarkLeftEdge(140, 200));
    EXPECT_EQ(ui::testing::DecodeNw7Symbols(r.image), QStringList{QStringLiteral("a0123456789a")});
  }
}

TEST(Barset, WindowStates) {
  platform::TestRoots roots;
  ui::TestScript script;
  const QString folder = platform::MapPath(QStringLiteral("C:\\LX4LENV\\LXZ"));
  platform::MakeFolders(folder);
  ASSERT_EQ(platform::SaveTextLines(folder + QStringLiteral("/lxz_barset_1.txt"), {"800", "600", "10"}), 0);
  {
    TMainForm form;
    Show(form);
    EXPECT_FALSE(form.remembering());  // three lines: ignored
    ChooseMenu(form.Nremember);
    EXPECT_TRUE(form.remembering());
    form.close();
  }
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/lxz_barset_1.txt")));
  TMainForm form;
  Show(form);
  EXPECT_TRUE(form.remembering());
  ChooseMenu(Item(form, "Nreset"));
  EXPECT_FALSE(form.remembering());
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/lxz_barset_1.txt")));
}


// A control's hint shows in the status bar of the window it stands in: the main window's, or the layout
// dialog's own while that dialog is in front.
TEST(Barset, HintsShowInTheWindowsStatusBar) {
  platform::TestRoots roots;
  TMainForm form;
  auto hover = [](QWidget* control) {
    QStatusTipEvent tip(control->statusTip());
    QCoreApplication::sendEvent(control, &tip);
  };
  hover(form.Eaddbar);
  EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("VERIZED3.2までの利用者IDには、先頭に９を付加します。"));
  TLabelDialog& d = *form.labelDialog;
  hover(d.RBsmall);
  EXPECT_EQ(d.StatusBar1->currentMessage(),
            QStringLiteral("印刷品位が良ければ、１２ポイントからスキャンできます。通常パターンよりもパターンは長くなります。"));
  EXPECT_EQ(d.RBsmall->toolTip(), d.RBsmall->statusTip());
  EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("VERIZED3.2までの利用者IDには、先頭に９を付加します。"));
  EXPECT_NE(form.cardDialog->StatusBar1, nullptr);
}

// At the end of a resize the data grid's columns and row follow the factors, taken to the nearest pixel.
TEST(Barset, DataGridRescaledAtTheEndOfAResize) {
  platform::TestRoots roots;
  TMainForm form;
  QTableWidget* g = form.SGfiledata;
  const int design = g->columnWidth(3);
  form.ResizeKit1ExitResize(1.25, 1.5);
  EXPECT_EQ(g->columnWidth(3), static_cast<int>(design * 1.25 + 0.5));
  EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 27);
  EXPECT_EQ(g->height(), 72);
  form.ResizeKit1ExitResize(1.0, 1.0);
  EXPECT_EQ(g->columnWidth(3), design);
  EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 18);
}

TEST(LabelDialog, EnterInTheLabelAndCardDialogsFieldsPressesNoButton) {
  platform::TestRoots roots;
  ui::TestScript script;
  TMainForm form;
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter({form.labelDialog, form.cardDialog});
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::barcode
