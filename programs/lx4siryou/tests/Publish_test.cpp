// The new-arrivals editor, the material list's add panel and new-arrivals view, the publishing window with its
// uploads, the page builder and the catalogue window's V3 data files, headless on a hand-built collection.
#include <gtest/gtest.h>

#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTableWidget>
#include <QTextBrowser>

#include "C_siryou.h"
#include "U_browza.h"
#include "U_mkpage.h"
#include "U_mokuroku.h"
#include "U_nbook.h"
#include "U_siryou.h"
#include "U_web4.h"
#include "frame/TanmatuSettings.h"
#include "frame/tests/DayLog.h"
#include "holdinglists/KeywordSearch.h"
#include "holdinglists/tests/TestCollection.h"
#include "store/collection/IndexWordFile.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/SingleInstance.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/TestServer.h"
#include "store/collection/PlaceSlots.h"
#include "ui/FontColourDialogs.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::siryou {
namespace {

using holdinglists::test::Material;
using namespace lx::ui::testing;

QByteArray Bytes(const QString& path) {
  QByteArray b;
  platform::ReadWholeFile(platform::MapPath(path), b);
  return b;
}

QByteArray Encoded(const QList<store::SintyakuRecord>& records) {
  QByteArray b;
  for (const auto& r : records) b += store::EncodeSintyakuRecord(r);
  return b;
}

store::SintyakuRecord Rec(int n, int file, int record) { return {qint32(n), qint16(file), qint16(record), 9, 0, 1}; }

class Publish : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KIDOU"));
    QDir().mkpath(platform::MapPath("\\LXBASEGYO\\HAITA"));
    holdinglists::test::WriteTable("HIMOKU.csv", {"1,図書費"});
    const Material ms[] = {
        {1, 0, 0, 1, ",$Y1:図書費,$u2014/1/5,$q1:図書,$b913", ",$T1山の本,$b913.6,$p2010,$A1山田", {}},
        {2, 0, 1, 2, ",$Y1:図書費,$u2015/3/1,$q1:図書", ",$T1川の本,$b007", {}},
        {3, 0, 2, 1, ",$Y1:図書費,$u2016/2/2,$q1:図書", ",$T1海の本", {}},
        {123, 0, 3, 1, ",$Y1:図書費,$u2017/1/1,$q1:図書", ",$T1百二十三", {}},
    };
    for (const Material& m : ms) {
      holdinglists::test::AddMaterial(session, m);
      store::WriteSentorySlot(session, m.placeFile, m.placeRecord, m.number);
    }
    holdinglists::test::SetLastNumber(session, 123);
    QDir().mkpath(platform::MapPath("\\LXBASEDAT"));
    platform::WriteFileAtomic(platform::MapPath(store::kSintyakuListPath), Encoded({Rec(1, 0, 0), Rec(2, 0, 1), Rec(3, 0, 2)}));
    mokuroku = std::make_unique<TMokurokuDialog>(program);
    nbook = mokuroku->NbookDialog;
  }
  // A number or word typed into a field and ended with Enter.
  static void TypeAndEnter(QWidget* field, const QString& text) {
    Retype(field, text);
    Enter(field);
  }
  QStringList GridNumbers() const {
    QStringList out;
    for (const QStringList& row : nbook->grid().rows)
      if (!row[0].isEmpty()) out << row[1];
    return out;
  }
  platform::TestRoots roots;
  ui::TestScript script;
  frame::Session session;
  CSiryou program;
  std::unique_ptr<TMokurokuDialog> mokuroku;
  TNbookDialog* nbook = nullptr;
};

TEST_F(Publish, EditorLoadsMarksDeletesAddsAndSaves) {
  EXPECT_EQ(nbook->windowTitle(), "新着データ編集");
  nbook->show();  // as the menu opens it (without its modal loop): its activation loads the list
  QCoreApplication::processEvents();
  EXPECT_EQ(nbook->Lnbooknum->text(), "3");
  EXPECT_EQ(GridNumbers(), (QStringList{"000003", "000002", "000001"}));  // newest first
  EXPECT_EQ(nbook->SGnbook->item(0, 2)->text(), "海の本");
  ClickCell(Child<QTableWidget>(nbook, "SGnbook"), 1, 1);
  EXPECT_EQ(nbook->SGnbook->item(1, 0)->text(), "*2");
  Click(Child(nbook, "Bdelsel"));
  EXPECT_EQ(nbook->Lnbooknum->text(), "2");
  EXPECT_TRUE(nbook->Bsavenbook->isEnabled());
  // Adding by number: 000123 is material 123; an unknown number and a keyword of one character are refused.
  Click(Child(nbook, "Ltuika"));
  ASSERT_TRUE(nbook->Pzkensaku->isVisible());
  auto* number = Child<QLineEdit>(nbook, "Eznum");
  TypeAndEnter(number, "000123");
  TypeAndEnter(number, "777");  // an unused slot: no record, nothing added and nothing shown
  TypeAndEnter(number, "5001");
  EXPECT_EQ(script.boxes().last().text, "この番号に書誌データはありません！");
  TypeAndEnter(Child(nbook, "Ekensakukey"), "山");
  EXPECT_EQ(script.boxes().last().text, "検索できませんでした！");
  ASSERT_EQ(nbook->LBkensakudata->count(), 1);
  EXPECT_EQ(nbook->LBkensakudata->item(0)->text(), "123,百二十三,,,,2017/01/01,0,3,0,0,1");
  Click(Child(nbook, "Bznumtuika"));
  EXPECT_EQ(nbook->LBkensakudata->count(), 0);
  EXPECT_EQ(nbook->grid().rows[1][1], "123");  // into the blank row left by the deletion
  EXPECT_EQ(nbook->Lnbooknum->text(), "3");
  Click(Child(nbook, "Bsavenbook"));
  EXPECT_FALSE(nbook->Bsavenbook->isEnabled());
  EXPECT_EQ(Bytes(store::kSintyakuListPath),
            Encoded({Rec(3, 0, 2), {123, 0, 3, 0, 0, 1}, Rec(1, 0, 0)}));
  EXPECT_EQ(GridNumbers(), (QStringList{"000123", "000003", "000001"}));  // reloaded; 123 shows six digits
  // Duplicate removal and the count cut; the undo link brings the rows back.
  // A count typed: the box completes "2" to its item "200", which Delete takes off again.
  QLineEdit* count = Child<QComboBox>(nbook, "CBnbooknum")->lineEdit();
  Retype(count, "2");
  Key(count, Qt::Key_Delete);
  ASSERT_EQ(nbook->CBnbooknum->currentText(), "2");
  EXPECT_TRUE(nbook->BdelOverNum->isEnabled());
  Click(Child(nbook, "BdelOverNum"));
  EXPECT_EQ(GridNumbers(), (QStringList{"000123", "000003"}));
  Click(Child(nbook, "Ldelcan"));
  EXPECT_EQ(GridNumbers().size(), 3);
  Click(Child(nbook, "Bdelall"));
  Click(Child(nbook, "Bsavenbook"));
  EXPECT_FALSE(QFile::exists(platform::MapPath(store::kSintyakuListPath)));
}

TEST_F(Publish, EditorImportsTheOlderFile) {
  QByteArray old(8, '\0');
  old[0] = 123;
  const QString path = roots.data() + "/新着";
  platform::WriteFileAtomic(path, old);
  nbook->show();
  QCoreApplication::processEvents();
  Click(Child(nbook, "Lconvert"));
  ASSERT_TRUE(nbook->Pconvert->isVisible());
  EXPECT_FALSE(nbook->Bconvertexe->isEnabled());
  script.PushPath(path);
  Click(Child(nbook, "Bconvertfile"));
  EXPECT_EQ(nbook->Econvertfile->text(), path);
  EXPECT_TRUE(nbook->Bconvertexe->isEnabled());
  Click(Child(nbook, "Bconvertexe"));
  EXPECT_EQ(script.boxes().last().text, "新着データを 1件 追加しました。\n新着データを再読み込みします。");
  EXPECT_EQ(nbook->Lnbooknum->text(), "4");
  EXPECT_FALSE(nbook->Bconvertexe->isEnabled());
}

TEST_F(Publish, AddPanelAndNewArrivalsView) {
  TMainForm* form = mokuroku->MainForm;
  ASSERT_TRUE(ShowActive(form));  // leaving a field looks it up: focus moves only in the active window
  ChooseMenu(Child<QAction>(form, "N8"));
  EXPECT_TRUE(form->Pzkensaku->isVisible());
  EXPECT_TRUE(form->Eznum->hasFocus());
  TypeAndEnter(Child(form, "Eznum"), "1");
  TypeAndEnter(Child(form, "Eznum"), "0");
  EXPECT_EQ(script.boxes().last().text, "この番号に書誌データはありません！");
  ASSERT_EQ(form->CLBkensakudata->count(), 1);
  EXPECT_EQ(form->CLBkensakudata->item(0)->text(), "1,913.6/山の本,0,0");
  // The keyword search over the index, and a keyword of one character that searches nothing.
  index::IndexFileKey key;
  index::IndexFileKeyOf(u"川の"_qs, &key);
  QDir().mkpath(platform::MapPath(index::IndexWordFolderPath(key.a, key.b)));
  platform::SaveTextLines(index::IndexWordFilePath(key), {u"2,川の本,1"_qs});
  // Enter in the keyword box leaves it for the add button, and leaving it searches.
  TypeAndEnter(Child(form, "Ekensakukey"), "川の");
  EXPECT_TRUE(form->Bznumtuika->hasFocus());
  ASSERT_EQ(form->CLBkensakudata->count(), 2);
  TypeAndEnter(Child(form, "Ekensakukey"), "川");
  EXPECT_EQ(form->lastSearchResult, holdinglists::kKeywordTooShort);
  ASSERT_EQ(form->CLBkensakudata->count(), 2);
  Click(Child(form, "BselkensakuADD"));  // nothing checked: nothing added, nothing removed
  EXPECT_EQ(form->CLBkensakudata->count(), 2);
  EXPECT_TRUE(form->LBkari.isEmpty());
  Click(Child(form, "Bznumtuika"));
  EXPECT_EQ(form->CLBkensakudata->count(), 0);
  EXPECT_EQ(form->LBkari.size(), 2);
  EXPECT_EQ(form->Lselnum->text(), "2");
  EXPECT_EQ(form->Cell(2, 11), "除籍");
  // The new-arrivals view replaces the provisional extraction with the newest entries.
  ChooseMenu(Child<QAction>(form, "N21"));  // fifty
  EXPECT_EQ(script.boxes().last().text, "新着データの表示は、「並べ替え」や▼▲の機能は利用できません。");
  EXPECT_EQ(form->LBkari.size(), 3);
  EXPECT_EQ(form->Cell(1, 1), "000003");
  EXPECT_EQ(form->Cell(2, 1), "000002");
  EXPECT_EQ(form->Cell(3, 1), "000001");
  EXPECT_EQ(form->Cell(4, 1), "");
  // As many as chosen: fifty of a list of 51 (the three materials again and again).
  QList<store::SintyakuRecord> many;
  for (int i = 0; i < 51; ++i) many << Rec(1 + i % 3, 0, i % 3);
  platform::WriteFileAtomic(platform::MapPath(store::kSintyakuListPath), Encoded(many));
  ChooseMenu(Child<QAction>(form, "N21"));
  EXPECT_EQ(form->LBkari.size(), 50);
  EXPECT_FALSE(form->Cell(50, 1).isEmpty());
  EXPECT_EQ(form->Cell(51, 1), "");
}

TEST_F(Publish, PublishingWindowSavesTheFiles) {
  TWeb4Dialog* web = mokuroku->Web4Dialog;
  EXPECT_EQ(web->windowTitle(), "WEBへの公開（V4)");
  EXPECT_EQ(web->Ekoukaiurl->text(), "設定して下さい。");
  // Hover hints: entering a control shows its hint, leaving it for the background clears it.
  QEvent enter(QEvent::Enter), leave(QEvent::Leave);
  QCoreApplication::sendEvent(web->Emsg2title, &enter);
  EXPECT_TRUE(web->Lhint->text().startsWith("一般利用者へのお知らせを入力します。お知らせ２"));
  QCoreApplication::sendEvent(web->Emsg2title, &leave);
  EXPECT_EQ(web->Lhint->text(), "");
  QCoreApplication::sendEvent(web->Bsave, &enter);
  EXPECT_TRUE(web->Lhint->text().startsWith("表示されている全ての設定情報"));
  web->show();
  QCoreApplication::processEvents();
  Retype(Child(web, "Eschlname"), "東 小学校");
  Click(Child(web, "RBindexall"));
  EXPECT_TRUE(web->RBindexall->isChecked());
  Click(Child(web, "Bsave"));
  EXPECT_EQ(script.boxes().last().text, "設定データを保存しました。");
  const QString copy = roots.data() + "/koukaiinfo.txt";
  script.Push(ui::Answer::OK).PushPath(copy);
  Click(Child(web, "Bkoukai"));
  EXPECT_EQ(script.boxes().last().text, copy + " に保存しました。");
  EXPECT_TRUE(platform::FromCp932(Bytes(copy)).contains("3,\"東 小学校\"\r\n"));
  // The notices: a text of two lines.
  auto* notice = Child<QPlainTextEdit>(web, "Mmsg1");
  Retype(notice, "一行目");
  Enter(notice);
  Type(notice, "二行目");
  ASSERT_EQ(notice->toPlainText(), "一行目\n二行目");
  const QString notices = roots.data() + "/osirase.txt";
  script.Push(ui::Answer::OK).PushPath(notices);
  Click(Child(web, "Bsavemsg"));
  EXPECT_TRUE(platform::FromCp932(Bytes(notices)).contains("1,開館日の案内,一行目||二行目\r\n"));
  EXPECT_TRUE(frame::test::DaysSince(frame::test::kTestStartDay, "yyyyMMdd").contains(web->Losirasedate->text()))
      << web->Losirasedate->text().toStdString();
  // The catalogue extract: size 50000 shown, all four records, newest place first.
  const QString extract = roots.data() + "/webindex.txt";
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).PushPath(extract);
  Click(Child(web, "Bindex"));
  ASSERT_TRUE(ui::testing::JobEnded(web));
  EXPECT_EQ(script.boxes()[script.boxes().size() - 3].text, "50000");
  const QStringList lines = platform::FromCp932(Bytes(extract)).split("\r\n");
  ASSERT_EQ(lines.size(), 7);
  EXPECT_TRUE(lines[2].startsWith("000123,百二十三,"));
  EXPECT_EQ(Bytes(extract), Bytes("\\LX4\\WEBinfo\\webindex.txt"));
  EXPECT_FALSE(web->Pindex->isVisibleTo(web));
  // Cancelling the dialog saves nothing.
  QFile::remove(extract);
  script.Push(ui::Answer::OK).Push(ui::Answer::OK).Push(ui::Answer::Cancel);
  Click(Child(web, "Bindex"));
  ASSERT_TRUE(ui::testing::JobEnded(web));
  EXPECT_FALSE(QFile::exists(extract));
}

// Opened for its data files or for an explanation, the publishing window stays within a 1280x800 screen, and
// the explanation with its links lies inside it.
TEST_F(Publish, PublishingWindowFitsTheScreenInBothOpenings) {
  TWeb4Dialog* web = mokuroku->Web4Dialog;
  for (int explanation : {0, 4, 3}) {
    bool seen = false;
    QTimer::singleShot(0, web, [&] {
      seen = true;
      EXPECT_LE(web->frameGeometry().height(), 800 - 40) << explanation;  // a title bar and a task bar
      EXPECT_LE(web->frameGeometry().width(), 1280) << explanation;
      if (explanation == 4) {
        QWidget* link = web->findChild<QWidget*>(QStringLiteral("Label13"));
        ASSERT_TRUE(link);
        EXPECT_TRUE(web->rect().contains(QRect(link->mapTo(web, QPoint(0, 0)), link->size())));
      }
      web->reject();
    });
    web->ShowFor(explanation);
    EXPECT_TRUE(seen);
  }
}

TEST_F(Publish, UploadsToTheServer) {
  int authorised = 0;
  platform::test::TestServer server([&authorised](const platform::test::SeenRequest& r) -> platform::test::Answer {
    if (r.target.endsWith("/slow/osirase.txt")) return {{}, true};
    if (r.target.endsWith("/broken/osirase.txt")) return {platform::test::HttpAnswer(500, "")};
    if (r.headers.value("authorization") != "Basic " + QByteArray("lib:secret pw").toBase64())
      return {platform::test::HttpAnswer(401, "")};
    ++authorised;
    return {platform::test::HttpAnswer(201, "")};
  });
  const QString uiLog = roots.base() + "/ui.log";
  qputenv("LX_UI_LOG", uiLog.toLocal8Bit());
  TWeb4Dialog* web = mokuroku->Web4Dialog;
  int asked = 0;
  UploadLogin next{"lib", "wrong"};
  web->askLogin = [&](UploadLogin& login) {
    ++asked;
    login = next;
    return true;
  };
  web->show();
  Retype(web->Ekoukaiurl, server.Url("/lib/"));
  EXPECT_EQ(web->SendFile(holdinglists::kNoticesName), -2);  // not made yet
  EXPECT_EQ(script.boxes().last().text, "送信する osirase.txt がありません。\n先にファイルを作成して下さい。");
  Click(Child(web, "Bsave"));
  EXPECT_EQ(web->SendFile(holdinglists::kPublishedSettingsName), -401);
  EXPECT_EQ(script.boxes().last().text, "WEBサーバーにログインできませんでした！\nkoukaiinfo.txt を送信できませんでした！");
  next = {"lib", "secret pw"};
  EXPECT_EQ(web->SendFile(holdinglists::kPublishedSettingsName), 0);
  EXPECT_EQ(script.boxes().last().text, "koukaiinfo.txt を送信しました。");
  EXPECT_EQ(asked, 2);  // asked again after the refusal only
  const platform::test::SeenRequest sent = server.requests().last();
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.target, "/lib/koukaiinfo.txt");
  EXPECT_EQ(sent.body, platform::EncodeLines(holdinglists::PublishedKoukaiInfoLines(web->PanelInfo())));
  // The extract is sent as saved; the login is held.
  platform::WriteFileAtomic(platform::MapPath("\\LX4\\WEBinfo\\webindex.txt"), "20261227\r\nx\r\n");
  EXPECT_EQ(web->SendFile(holdinglists::kWebIndexName), 0);
  EXPECT_EQ(server.requests().last().body, "20261227\r\nx\r\n");
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(authorised, 2);
  platform::WriteFileAtomic(platform::MapPath("\\LX4\\WEBinfo\\osirase.txt"), "1\r\n");
  Retype(web->Ekoukaiurl, server.Url("/broken/"));
  EXPECT_EQ(web->SendFile(holdinglists::kNoticesName), -500);
  EXPECT_EQ(script.boxes().last().text, "osirase.txt を送信できませんでした！ err=500");
  Retype(web->Ekoukaiurl, "ftp://example.jp/");
  EXPECT_EQ(web->SendFile(holdinglists::kNoticesName), -3);
  // The login never goes in the clear: an http address of another host is refused, saying why.
  const auto sentBefore = server.requests().size();
  Retype(web->Ekoukaiurl, "http://www.example.jp/lib/");
  EXPECT_EQ(web->SendFile(holdinglists::kNoticesName), -3);
  EXPECT_EQ(script.boxes().last().text, kLoginNeedsHttpsText);
  EXPECT_EQ(server.requests().size(), sentBefore);
  qunsetenv("LX_UI_LOG");
  // No password in any message, log or file.
  for (const ui::ShownBox& b : script.boxes()) EXPECT_FALSE(b.text.contains("secret")) << b.text.toStdString();
  const QString opLog = frame::test::OpLogSinceStart();
  EXPECT_FALSE(opLog.contains("secret"));
  EXPECT_FALSE(QString::fromUtf8(Bytes(uiLog)).contains("secret"));
  EXPECT_FALSE(platform::FromCp932(Bytes("\\LX4\\WEBinfo\\koukaiinfo.txt")).contains("secret"));
}

TEST_F(Publish, UploadTimeOutIsReported) {
  platform::test::TestServer server([](const platform::test::SeenRequest&) -> platform::test::Answer { return {{}, true}; });
  TWeb4Dialog* web = mokuroku->Web4Dialog;
  web->askLogin = [](UploadLogin& login) {
    login = {};
    return true;
  };
  QDir().mkpath(platform::MapPath("\\LX4\\WEBinfo"));
  platform::WriteFileAtomic(platform::MapPath("\\LX4\\WEBinfo\\osirase.txt"), "1\r\n");
  web->show();
  Retype(web->Ekoukaiurl, server.Url("/"));
  web->uploadTimeoutMs = 500;  // the program's 30 s, shortened for the test
  EXPECT_EQ(web->SendFile(holdinglists::kNoticesName), -5);
  EXPECT_EQ(script.boxes().last().text, "WEBサーバーが応答しません。\nosirase.txt を送信できませんでした！");
}

// The builder opens with the focus in its first field (図書館名), where the librarian types, not on the check
// box before it, also with the preview window shown beside it, on the screen.
TEST_F(Publish, ThePageBuilderOpensInTheLibraryNameField) {
  QDir().mkpath(platform::MapPath("\\LX4\\WEBinfo"));
  for (const QString& name : QDir(LX_SIRYOU_WEBINFO).entryList(QDir::Files))
    QFile::copy(QStringLiteral(LX_SIRYOU_WEBINFO "/") + name, platform::MapPath("\\LX4\\WEBinfo\\" + name));
  TMKwebDialog* page = mokuroku->MKwebDialog;
  for (const int kind : {1, 3}) {
    page->RequestSetUp(kind);
    page->show();
    page->FormActivate();
    QCoreApplication::processEvents();
    QLineEdit* first = kind == 1 ? page->v3Fields[0] : page->v4Fields[0];
    EXPECT_EQ(page->focusWidget(), first) << kind << " " << (page->focusWidget() ? page->focusWidget()->objectName().toStdString() : "none");
    ASSERT_TRUE(page->preview->isVisible());
    EXPECT_TRUE(page->screen()->availableGeometry().contains(page->preview->frameGeometry()));
    page->hide();
  }
}

TEST_F(Publish, PageBuilderAppliesFieldsAndSavesWithImages) {
  TMKwebDialog* page = mokuroku->MKwebDialog;
  page->RequestSetUp(1);
  page->FormActivate();
  EXPECT_EQ(script.boxes().last().text, "WEBページのひな形ファイルが見つかりません！");
  // The templates as the build installs them.
  QDir().mkpath(platform::MapPath("\\LX4\\WEBinfo"));
  for (const QString& name : QDir(LX_SIRYOU_WEBINFO).entryList(QDir::Files))
    QFile::copy(QStringLiteral(LX_SIRYOU_WEBINFO "/") + name, platform::MapPath("\\LX4\\WEBinfo\\" + name));
  const QByteArray templateBytes = Bytes("\\LX4\\WEBinfo\\books_.html");
  page->FormActivate();  // the set-up waits for the template, still asked for
  EXPECT_EQ(page->Lpagename->text(), "V3形式新着図書ページ作成");
  page->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(page->Pv3page->isVisible());
  Retype(page->v3Fields[0], "東小学校図書館");
  Click(page->v3Checks[0]);
  ASSERT_TRUE(page->v3Checks[0]->isChecked());
  // The background colour picked in the colour dialog: the swatch shows it and its field takes its value.
  script.PushPath(QString::fromLatin1(ui::kShowDialogAnswer));
  InNextModal([&] { Click(page->Bbkcolor); }, [&](QWidget* dialog) {
    EXPECT_EQ(dialog->objectName(), "CDbk");
    EXPECT_TRUE(AnswerColourDialog(dialog, QColor(0x12, 0x34, 0x56)));
  });
  EXPECT_EQ(page->v3Fields[2]->text(), "5649426");  // the blue-green-red value 0x563412
  EXPECT_TRUE(page->Pbkcolor->styleSheet().contains("#123456"));
  Click(page->v3Checks[2]);
  Click(Child(page, "Bhanei"));
  page->FormActivate();  // back from the preview: the edits stay
  EXPECT_EQ(page->v3Fields[0]->text(), "東小学校図書館");
  const QStringList lines = page->pageLines();
  const qsizetype marker = lines.indexOf("<!-- schlname -->");
  ASSERT_GE(marker, 0);
  EXPECT_EQ(lines[marker + 1], "東小学校図書館");
  const qsizetype colour = lines.indexOf("<!-- bkcolor -->");
  ASSERT_GE(colour, 0);
  EXPECT_EQ(lines[colour + 1], "5649426");
  Click(Child(page, "Bsavetext"));
  const QString saved = platform::FromCp932(Bytes("\\LX4\\WEBinfo\\books.html"));
  EXPECT_TRUE(saved.contains("東小学校図書館"));
  EXPECT_TRUE(saved.contains("<!-- bkcolor -->\r\n5649426\r\n")) << saved.toStdString();
  const QString out = roots.data() + "/site";
  QDir().mkpath(out);
  script.Push(ui::Answer::OK).PushPath(out + "/books.html");
  Click(Child(page, "Bsavefile"));
  EXPECT_EQ(script.boxes().last().text, out + "/books.html に保存しました。");
  EXPECT_EQ(Bytes(out + "/book1.gif"), Bytes("\\LX4\\WEBinfo\\book1.gif"));
  EXPECT_TRUE(QFile::exists(out + "/haikei.jpg"));
  EXPECT_EQ(Bytes("\\LX4\\WEBinfo\\books_.html"), templateBytes);  // the template is never written
  // Back to the template, then shown: the working copy holds the template's lines.
  Click(Child(page, "Bhinagata"));
  Click(Child(page, "Bsavetext"));
  EXPECT_EQ(Bytes("\\LX4\\WEBinfo\\books.html"), templateBytes);
  EXPECT_FALSE(page->preview->CWBpage->toPlainText().isEmpty());
  page->FormCloseQuery();
}

TEST_F(Publish, CatalogueWindowWritesTheV3DataFiles) {
  const QString tosyo = roots.data() + "/tosyo.txt";
  mokuroku->show();
  QCoreApplication::processEvents();
  script.Push(ui::Answer::OK).PushPath(tosyo);
  ChooseMenu(Child<QAction>(mokuroku.get(), "N31"));  // 50
  const QStringList lines = platform::FromCp932(Bytes(tosyo)).split("\r\n");
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[1], "1,000001,山の本,,山田,,2010,913.6,2014/01/05");
  EXPECT_EQ(Bytes(tosyo), Bytes("\\LX4\\WEBinfo\\tosyo.txt"));
  const QString index = roots.data() + "/index.txt";
  script.Push(ui::Answer::OK).PushPath(index);
  ChooseMenu(Child<QAction>(mokuroku.get(), "N34"));
  ASSERT_TRUE(ui::testing::JobEnded(mokuroku.get()));
  const QStringList indexLines = platform::FromCp932(Bytes(index)).split("\r\n");
  ASSERT_EQ(indexLines.size(), 6);
  EXPECT_EQ(indexLines[1], "1,1,山の本,山田,,2010,2014/01/05,913.6");
  EXPECT_FALSE(mokuroku->publishing);
  EXPECT_TRUE(mokuroku->menuBar()->isEnabled());
  // While a build runs (its progress lets window events run), no second build starts over the shared list.
  // The publishing window's button can be pressed then; the menu bar is off during a build, so its items
  // are called for their guard only.
  mokuroku->publishing = true;
  const qsizetype shown = script.boxes().size();
  const QStringList built = mokuroku->LBnbook;
  mokuroku->N34Click();
  mokuroku->N31Click(50);
  mokuroku->Web4Dialog->show();
  Click(Child(mokuroku->Web4Dialog, "Bindex"));
  EXPECT_EQ(script.boxes().size(), shown);
  EXPECT_EQ(mokuroku->LBnbook, built);
  mokuroku->publishing = false;
  // No new arrivals at all.
  QFile::remove(platform::MapPath(store::kSintyakuListPath));
  TMokurokuDialog fresh(program);
  fresh.show();
  QCoreApplication::processEvents();
  ChooseMenu(Child<QAction>(&fresh, "N38"));  // all
  EXPECT_EQ(script.boxes().last().text, "新着データが見つかりません！");
}

TEST(Lx4siryouPublishing, AnUnattendedRunLeavesTheTemplatesAlone) {
  platform::TestRoots roots;
  QDir().mkpath(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  QDir().mkpath(platform::MapPath("\\LX4\\WEBinfo"));
  QMap<QString, QByteArray> before;
  for (const QString& name : QDir(LX_SIRYOU_WEBINFO).entryList(QDir::Files)) {
    QFile::copy(QStringLiteral(LX_SIRYOU_WEBINFO "/") + name, platform::MapPath("\\LX4\\WEBinfo\\" + name));
    before.insert(name, Bytes("\\LX4\\WEBinfo\\" + name));
  }
  frame::WriteTanmatuSet({QStringLiteral("0,0")});  // the main terminal, as installed
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("LX_UI_LOG", roots.base() + "/ui.log");
  env.insert("LX_UI_ANSWERS", roots.base() + "/answers.txt");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("LX_TEST_BIN_DIR") + "/lx4siryou", {});
  ASSERT_TRUE(p.waitForStarted(10000));
  ASSERT_TRUE(lx::testing::WaitForFileText(platform::MapPath("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"), "103,"));
  EXPECT_EQ(platform::RequestClose("lx4siryou103", "LXBASEV4・蔵書目録", 10000), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  const QString log = frame::test::OpLogSinceStart();
  EXPECT_TRUE(log.contains(",起動,103001,")) << log.toStdString();
  EXPECT_TRUE(log.contains(",終了,103004,")) << log.toStdString();
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    EXPECT_EQ(Bytes("\\LX4\\WEBinfo\\" + it.key()), it.value()) << it.key().toStdString();
  EXPECT_EQ(QDir(platform::MapPath("\\LX4\\WEBinfo")).entryList(QDir::Files).size(), before.size());
}

TEST_F(Publish, EnterInThePageBuildersFieldsPressesNoButton) {
  TMKwebDialog* page = mokuroku->MKwebDialog;
  page->RequestSetUp(1);
  const QStringList pressed = ui::testing::ButtonsPressedByFieldEnter(page);
  EXPECT_TRUE(pressed.isEmpty()) << pressed.join(' ').toStdString();
}

}  // namespace
}  // namespace lx::siryou
