// The export program's window: kinds and panels, item ticks and the selection file, the range checks, the
// preview dialog's lines, removal and output file, and the program started through the frame.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "U_data.h"
#include "U_export.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TestRoots.h"
#include "platform/tests/ProgramProcess.h"
#include "platform/tests/SuiteFiles.h"
#include "ui/ClickLabel.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.064 2016/08/04";

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace lx::exportprog {
namespace {

using ui::testing::Click;
using ui::testing::ClickCell;
using ui::testing::InDialog;
using ui::testing::Key;
using ui::testing::Retype;
using ui::testing::Until;

void Put(const QString& suitePath, const QByteArray& bytes) {
  const QString path = platform::MapPath(suitePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  platform::WriteFileAtomic(path, bytes);
}

void BaseSettings() {
  Put("\\LXBASEGYO\\LXI\\lsysenv.txt", "3,1,5,\r\n7,1,\r\n9,1,\r\n");
  Put("C:\\LX4LENV\\ltanmatu.txt", "0,0\r\n19,0\r\n49,1\r\n");
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\KIDOU"));
  platform::MakeFolders(platform::MapPath("\\LXBASEGYO\\HAITA"));
}

class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    BaseSettings();
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(ui::testing::ShowStarted(form.get()));
  }
  int Ticked() const {
    int n = 0;
    for (int i = 0; i < form->CLBsyosi->count(); ++i) n += form->CLBsyosi->item(i)->checkState() == Qt::Checked;
    return n;
  }
  // A list line's tick turned over as a person does: the line clicked, then Space.
  static void Toggle(QListWidget* list, int row) {
    ClickCell(list, row);
    Key(list, Qt::Key_Space, QStringLiteral(" "));
    QCoreApplication::processEvents();
  }
  // The preview dialog opened by `open` (a person's click); `steps` run in it once its export has listed the
  // lines, and the dialog is closed with its "閉じる".
  void InPreview(const std::function<void()>& open, const std::function<void(TDataDialog&)>& steps) {
    TDataDialog& d = *form->DataDialog;
    bool ran = false;
    InDialog(&d, open, [&] {
      ran = true;
      bool number = false;
      EXPECT_TRUE(Until([&] {
        d.Lcount->text().toInt(&number);
        return number;
      }));
      steps(d);
      if (d.isVisible()) Click(d.Bclose);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(d.isVisible());
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CExport program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(Export, KindsPanelsAndTheRangePanel) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・データエクスポート");
  Click(form->L2);
  EXPECT_TRUE(form->Phat->isVisibleTo(form.get()));
  EXPECT_EQ(form->kind(), ExportKind::Orders);
  Click(form->L2);  // the chosen kind again: none, every panel hidden
  EXPECT_EQ(form->kind(), ExportKind::None);
  for (QFrame* p : {form->Psyosi, form->Phat, form->Puser, form->Pkasi, form->Phani})
    EXPECT_FALSE(p->isVisibleTo(form.get()));
  Click(form->L4);
  EXPECT_TRUE(form->Puser->isVisibleTo(form.get()));
  // The users' "次へ" enables the file button; the file chosen shows the main "次へ".
  EXPECT_FALSE(form->Bfile->isEnabled());
  Click(form->Buserok);
  EXPECT_TRUE(form->Bfile->isEnabled());
  EXPECT_FALSE(form->Buserok->isVisibleTo(form.get()));
  script.PushPath(roots.base() + "/u.csv");
  Click(form->Bfile);
  ASSERT_TRUE(form->Bnext->isVisibleTo(form.get()));
  Click(form->Luser);
  EXPECT_EQ(form->kind(), ExportKind::None);
  EXPECT_FALSE(form->Puser->isVisibleTo(form.get()));
  Click(form->Bnext);  // no kind: the range panel, no export
  EXPECT_TRUE(form->Phani->isVisibleTo(form.get()));
  EXPECT_FALSE(form->DataDialog->isVisible());
  // The range checks: the field at fault is emptied and gets the focus, no dialog opens.
  Retype(form->Eednum, "");
  Click(form->Btodata);
  EXPECT_EQ(form->Estnum->text(), "1");
  EXPECT_TRUE(form->Eednum->hasFocus());
  Retype(form->Estnum, "100");
  Retype(form->Eednum, "50");
  Click(form->Btodata);
  EXPECT_EQ(form->Estnum->text(), "");
  EXPECT_EQ(form->Eednum->text(), "50");
  EXPECT_TRUE(form->Estnum->hasFocus());
  Retype(form->Estnum, "0");
  ui::testing::Enter(form->Eednum);  // Enter in the end field moves on to "データ抽出"
  EXPECT_TRUE(form->Btodata->hasFocus());
  Key(form->Btodata, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(form->Estnum->text(), "");
  EXPECT_FALSE(form->DataDialog->isVisible());
  // A panel's "次へ" enables the file button and hides itself.
  Click(form->L5);
  Click(form->Bkasidasiok);
  EXPECT_TRUE(form->Bfile->isEnabled());
  EXPECT_FALSE(form->Bkasidasiok->isVisibleTo(form.get()));
}

TEST_F(Export, ItemTicksAndTheSelectionFile) {
  EXPECT_EQ(Ticked(), 58);
  Click(form->L1);
  ASSERT_TRUE(form->Psyosi->isVisibleTo(form.get()));
  Toggle(form->CLBsyosi, 0);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, "登録番号は必ず出力して下さい。");
  EXPECT_EQ(form->CLBsyosi->item(0)->checkState(), Qt::Checked);
  Click(form->Ldelsyosiall);
  EXPECT_EQ(Ticked(), 1);
  Toggle(form->CLBsyosi, 1);
  Toggle(form->CLBsyosi, 8);
  script.Clear();
  Click(form->Loadkoumoku);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, "エキスポート設定ファイルが見つかりません！");
  EXPECT_EQ(Ticked(), 3);
  Click(form->Bsavekoumoku);
  ASSERT_EQ(script.boxes().size(), 2);
  EXPECT_EQ(script.boxes()[1].text, "エキスポート設定ファイルを出力しました。");
  QStringList lines;
  ASSERT_EQ(platform::LoadTextLines(platform::MapPath("C:\\LX4TMP\\exportkoumoku.txt"), lines), 0);
  ASSERT_EQ(lines.size(), 58);
  EXPECT_EQ(lines.count("1"), 3);
  EXPECT_EQ(lines[8], "1");
  Click(form->Lselsyosiall);
  EXPECT_EQ(Ticked(), 58);
  Click(form->Loadkoumoku);
  EXPECT_EQ(Ticked(), 3);
  EXPECT_EQ(form->CurrentOptions().ticked[8], true);
  // The tag option switches the texts and ticks every item again.
  Click(form->CBaddtag);
  ASSERT_TRUE(form->CBaddtag->isChecked());
  EXPECT_EQ(form->CLBsyosi->item(1)->text(), "T1タイトル１");
  EXPECT_EQ(form->LBhat->item(1)->text(), "b;状態");
  EXPECT_EQ(Ticked(), 58);
  Click(form->CBaddtag);
  EXPECT_EQ(form->CLBsyosi->item(1)->text(), "タイトル１");
}

TEST_F(Export, PreviewRemovesTickedLinesAndWritesTheRest) {
  QByteArray kasi(1001 * 32, '\0');
  for (int k = 0; k < 30; ++k) kasi[k * 32] = 1;
  Put("\\LXBASEDAT\\KASIDASI\\KASI_0", kasi);
  Click(form->L5);
  const QString out = roots.base() + "/貸出.csv";
  script.PushPath(out);
  Click(form->Bkasidasiok);
  Click(form->Bfile);
  EXPECT_EQ(form->Efile->text(), out);
  InPreview([this] { Click(form->Bnext); }, [&](TDataDialog& d) {
    EXPECT_EQ(d.Lcount->text(), "30");
    EXPECT_EQ(d.Lkind->text(), "貸出データ:");
    EXPECT_EQ(d.Lpath->text(), out);
    for (int r : {0, 5, 29}) Toggle(d.CLBdata, r);
    Click(d.Bdel);
    EXPECT_EQ(d.Lcount->text(), "27");
    EXPECT_EQ(d.CLBdata->count(), 27);
    script.Clear();
    Click(d.Bexport);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, out + " に出力しました。");
    QByteArray b;
    ASSERT_TRUE(platform::ReadWholeFile(out, b));
    EXPECT_EQ(b.count("\r\n"), 27);
    EXPECT_TRUE(b.startsWith("000000,1,0,0,0,0,0,0,0,0,0,\r\n"));
    // An unwritable path: a clear message, the lines stay for another try. (The path shown is the one the
    // main window chose; it is put straight into the label to stand for a share that went away.)
    d.Lpath->setText(roots.base() + "/no/such/x.csv");
    Click(d.Bexport);
    ASSERT_EQ(script.boxes().size(), 2);
    EXPECT_TRUE(script.boxes()[1].text.contains("出力できませんでした"));
    EXPECT_EQ(program.preview.size(), 27);
  });
}

TEST_F(Export, CollectionPreviewThroughTheRange) {
  Click(form->L1);
  EXPECT_TRUE(form->Phani->isVisibleTo(form.get()));
  Retype(form->Eednum, "10");
  InPreview([this] { Click(form->Btodata); }, [&](TDataDialog& d) {
    // No collection folder: the message, nothing listed.
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, "書誌ディレクトリが見つかりません。");
    EXPECT_EQ(d.Lcount->text(), "0");
    EXPECT_EQ(d.Lstnum->text(), "1");
    EXPECT_EQ(d.Ledum->text(), "10");
    EXPECT_TRUE(d.Phani->isVisibleTo(&d));
  });
  EXPECT_TRUE(lx::testing::AllLogText(roots.base()).contains("504401"));
  // The main "次へ" opens the preview with the range as the fields hold it: start 1 and an empty end list
  // nothing.
  Retype(form->Eednum, "");
  Click(form->Bsyosiok);
  script.PushPath(roots.base() + "/books.csv");
  Click(form->Bfile);
  ASSERT_TRUE(form->Bnext->isVisibleTo(form.get()));
  InPreview([this] { Click(form->Bnext); }, [&](TDataDialog& d) { EXPECT_EQ(d.Lcount->text(), "0"); });
  EXPECT_FALSE(form->Bnext->isVisibleTo(form.get()));
}

TEST(Lx4exportProgram, StartsUnattendedAndLogsItsStart) {
  platform::TestRoots roots;
  QTemporaryDir logs;
  const QString exe = qEnvironmentVariable("LX_TEST_BIN_DIR") + QStringLiteral("/lx4export");
  ASSERT_TRUE(QFile::exists(exe));
  BaseSettings();
  QProcess p;
  ASSERT_TRUE(lx::testing::StartOffscreen(p, exe, roots.base(), logs.path()));
  const QString record = platform::MapPath(QStringLiteral("\\LXBASEGYO\\KIDOU\\kidoumenu0.txt"));
  ASSERT_TRUE(lx::testing::WaitForFileText(record, QStringLiteral("504,LXBASEV4・データエクスポート")));
  EXPECT_EQ(lx::testing::CloseProgramWindow(QStringLiteral("lx4export504"), kExportCaption), platform::kCloseHandled);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_TRUE(lx::testing::AllLogText(roots.base()).contains("504001"));
  QByteArray rec;
  platform::ReadWholeFile(record, rec);
  EXPECT_FALSE(platform::FromCp932(rec).contains("504,"));
}

// The help menu's items under the names of the program's menu, the window items under their submenu.
TEST_F(Export, HelpMenuItemsInTheirOrder) {
  const QMenu* help = form->findChild<QMenu*>(QStringLiteral("Mhelp"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ui::testing::MenuItems(help),
            (QStringList{"N5 バージョン情報", "N6 このメニューの最新版をダウンロードする", "Wen1 Wenマニュアルを表示",
                         "N32 起動時のウィンドウ表示", "  N8 オリジナルに戻す", "  N9 終了時の状態を保存"}));
}

}  // namespace
}  // namespace lx::exportprog
