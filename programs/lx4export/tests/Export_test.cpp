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

extern const char kLxBuildText[];
const char kLxBuildText[] = "Bld.064 2016/08/04";

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace lx::exportprog {
namespace {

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
    form->show();
    QCoreApplication::processEvents();
    form->FormActivate();
  }
  int Ticked() const {
    int n = 0;
    for (int i = 0; i < form->CLBsyosi->count(); ++i) n += form->CLBsyosi->item(i)->checkState() == Qt::Checked;
    return n;
  }
  void Tick(int i, bool on) { form->CLBsyosi->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
  // Opens the preview dialog as the main "次へ" would and closes it once its export ran.
  void RunPreview(const std::function<void()>& open) {
    auto* closer = new QTimer(form.get());
    closer->setInterval(20);
    QObject::connect(closer, &QTimer::timeout, form.get(), [this, closer] {
      if (form->DataDialog->isVisible()) {
        closer->stop();
        form->DataDialog->accept();
      }
    });
    closer->start();
    open();
    delete closer;
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CExport program;
  std::unique_ptr<TMainForm> form;
};

TEST_F(Export, KindsPanelsAndTheRangePanel) {
  EXPECT_EQ(form->windowTitle(), "LXBASEV4・データエクスポート");
  form->L1Click(form->L2);
  EXPECT_TRUE(form->Phat->isVisibleTo(form.get()));
  EXPECT_EQ(form->kind(), ExportKind::Orders);
  form->L1Click(form->L2);  // the chosen kind again: none, every panel hidden
  EXPECT_EQ(form->kind(), ExportKind::None);
  for (QFrame* p : {form->Psyosi, form->Phat, form->Puser, form->Pkasi, form->Phani})
    EXPECT_FALSE(p->isVisibleTo(form.get()));
  form->L1Click(form->L4);
  EXPECT_TRUE(form->Puser->isVisibleTo(form.get()));
  form->PsyosicloseClick(form->Luser);
  EXPECT_EQ(form->kind(), ExportKind::None);
  form->BnextClick();  // no kind: the range panel, no export
  EXPECT_TRUE(form->Phani->isVisibleTo(form.get()));
  EXPECT_FALSE(form->DataDialog->isVisible());
  // The range checks: the field at fault is emptied, no dialog opens.
  form->Eednum->clear();
  form->BtodataClick();
  EXPECT_EQ(form->Estnum->text(), "1");
  form->Estnum->setText("100");
  form->Eednum->setText("50");
  form->BtodataClick();
  EXPECT_EQ(form->Estnum->text(), "");
  EXPECT_EQ(form->Eednum->text(), "50");
  form->Estnum->setText("0");
  form->BtodataClick();
  EXPECT_EQ(form->Estnum->text(), "");
  // A panel's "次へ" enables the file button and hides itself.
  form->L1Click(form->L5);
  form->Bkasidasiok->click();
  EXPECT_TRUE(form->Bfile->isEnabled());
  EXPECT_FALSE(form->Bkasidasiok->isVisibleTo(form.get()));
}

TEST_F(Export, ItemTicksAndTheSelectionFile) {
  EXPECT_EQ(Ticked(), 58);
  Tick(0, false);
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, "登録番号は必ず出力して下さい。");
  EXPECT_EQ(form->CLBsyosi->item(0)->checkState(), Qt::Checked);
  form->LdelsyosiallClick();
  EXPECT_EQ(Ticked(), 1);
  Tick(1, true);
  Tick(8, true);
  script.Clear();
  form->LoadkoumokuClick();
  EXPECT_EQ(script.boxes()[0].text, "エキスポート設定ファイルが見つかりません！");
  form->BsavekoumokuClick();
  EXPECT_EQ(script.boxes()[1].text, "エキスポート設定ファイルを出力しました。");
  QStringList lines;
  ASSERT_EQ(platform::LoadTextLines(platform::MapPath("C:\\LX4TMP\\exportkoumoku.txt"), lines), 0);
  ASSERT_EQ(lines.size(), 58);
  EXPECT_EQ(lines.count("1"), 3);
  EXPECT_EQ(lines[8], "1");
  form->LselsyosiallClick();
  form->LoadkoumokuClick();
  EXPECT_EQ(Ticked(), 3);
  EXPECT_EQ(form->CurrentOptions().ticked[8], true);
  // The tag option switches the texts and ticks every item again.
  form->CBaddtag->setChecked(true);
  form->CBaddtagClick();
  EXPECT_EQ(form->CLBsyosi->item(1)->text(), "T1タイトル１");
  EXPECT_EQ(form->LBhat->item(1)->text(), "b;状態");
  EXPECT_EQ(Ticked(), 58);
  form->CBaddtag->setChecked(false);
  form->CBaddtagClick();
  EXPECT_EQ(form->CLBsyosi->item(1)->text(), "タイトル１");
}

TEST_F(Export, PreviewRemovesTickedLinesAndWritesTheRest) {
  QByteArray kasi(1001 * 32, '\0');
  for (int k = 0; k < 30; ++k) kasi[k * 32] = 1;
  Put("\\LXBASEDAT\\KASIDASI\\KASI_0", kasi);
  form->L1Click(form->L5);
  const QString out = roots.base() + "/貸出.csv";
  script.PushPath(out);
  form->Bkasidasiok->click();
  form->BfileClick();
  EXPECT_EQ(form->Efile->text(), out);
  RunPreview([this] { form->BnextClick(); });
  TDataDialog& d = *form->DataDialog;
  EXPECT_EQ(d.Lcount->text(), "30");
  EXPECT_EQ(d.Lkind->text(), "貸出データ:");
  EXPECT_EQ(d.Lpath->text(), out);
  for (int r : {0, 5, 29}) d.CLBdata->item(r)->setCheckState(Qt::Checked);
  d.BdelClick();
  EXPECT_EQ(d.Lcount->text(), "27");
  script.Clear();
  d.BexportClick();
  EXPECT_EQ(script.boxes()[0].text, out + " に出力しました。");
  QByteArray b;
  ASSERT_TRUE(platform::ReadWholeFile(out, b));
  EXPECT_EQ(b.count("\r\n"), 27);
  EXPECT_TRUE(b.startsWith("000000,1,0,0,0,0,0,0,0,0,0,\r\n"));
  // An unwritable path: a clear message, the lines stay for another try.
  d.Lpath->setText(roots.base() + "/no/such/x.csv");
  d.BexportClick();
  EXPECT_TRUE(script.boxes()[1].text.contains("出力できませんでした"));
  EXPECT_EQ(program.preview.size(), 27);
}

TEST_F(Export, CollectionPreviewThroughTheRange) {
  form->L1Click(form->L1);
  EXPECT_TRUE(form->Phani->isVisibleTo(form.get()));
  form->Eednum->setText("10");
  RunPreview([this] { form->BtodataClick(); });
  TDataDialog& d = *form->DataDialog;
  // No collection folder: the message, nothing listed.
  ASSERT_EQ(script.boxes().size(), 1);
  EXPECT_EQ(script.boxes()[0].text, "書誌ディレクトリが見つかりません。");
  EXPECT_EQ(d.Lcount->text(), "0");
  EXPECT_EQ(d.Lstnum->text(), "1");
  EXPECT_EQ(d.Ledum->text(), "10");
  EXPECT_TRUE(lx::testing::AllLogText(roots.base()).contains("504401"));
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

}  // namespace
}  // namespace lx::exportprog
