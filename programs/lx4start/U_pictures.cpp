// The start menu's background pictures: the base picture, one picture per page and one for the six category
// tabs, chosen per PC and kept in C:\LX4LENV\haikeiimg.txt.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>

#include "U_menupages.h"
#include "U_start.h"
#include "platform/Paths.h"
#include "ui/BackgroundPicture.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::start {
namespace {
// Positions in pictureNames.paths, which is loaded and saved as a whole; renumbering would give
// the saved paths to other pages. kTabs is a single entry shared by the six category tabs.
enum Place { kBase = 0, kKantan = 1, kCate = 2, kMokuteki = 3, kTabs = 4 };
}

// Needs the pages and their tab widget to exist already, since each picture is created on the
// widget it lies behind. The constructor therefore calls it after creating TMenuPages.
void TMainForm::AttachPictures(QWidget* central) {
  IMGback = new ui::BackgroundPicture(central);
  IMGkantan = new ui::BackgroundPicture(pages->TSMpage1);
  IMGcate = new ui::BackgroundPicture(pages->TSMpage2);
  IMGmokuteki = new ui::BackgroundPicture(pages->TSMpage3);
  for (int i = 0; i < 6; ++i) {
    IMGold[static_cast<size_t>(i)] = new ui::BackgroundPicture(pages->PCcategory->widget(i));
    // Object names count from 1 while the array counts from 0: IMGold[0] is named IMGold1.
    IMGold[static_cast<size_t>(i)]->setObjectName(QStringLiteral("IMGold%1").arg(i + 1));
  }
  LX_NAME_CONTROLS(IMGback, IMGkantan, IMGcate, IMGmokuteki);
}

// Builds the menu in its "pictures off" state: N45 ticked and the four background submenus
// disabled. LoadBackgroundImages or N46Click turns this over later, so the menu has to be built
// before either runs.
void TMainForm::BuildPictureMenu(QMenu* n9) {
  QMenu* n42 = n9->addMenu(QStringLiteral("背景画像の利用"));
  n42->setObjectName(QStringLiteral("N42"));
  N45 = n42->addAction(QStringLiteral("背景画像を表示しない"));
  N46 = n42->addAction(QStringLiteral("背景画像を表示する"));
  // The two items are not in an exclusive action group, so each handler has to set both ticks
  // itself; a click on the item already ticked would otherwise clear its tick.
  N45->setCheckable(true);
  N46->setCheckable(true);
  N45->setChecked(true);
  connect(N45, &QAction::triggered, this, &TMainForm::N45Click);
  connect(N46, &QAction::triggered, this, &TMainForm::N46Click);
  n9->addSeparator();
  // Each background's text colour item (not offered).
  auto disabled = [](QMenu* m, const char* name) {
    QAction* a = ui::Named(m->addAction(QStringLiteral("文字色設定")), name);
    a->setEnabled(false);
  };
  QMenu* n30 = n9->addMenu(QStringLiteral("基本背景"));
  n30->setObjectName(QStringLiteral("N30"));
  connect(ui::Named(n30->addAction(QStringLiteral("画像ファイル設定")), "N34"), &QAction::triggered, this, &TMainForm::N34Click);
  disabled(n30, "N35");
  n30->addSeparator();
  connect(ui::Named(n30->addAction(QStringLiteral("全ての背景に基本画像を表示")), "N49"), &QAction::triggered, this, &TMainForm::N49Click);
  QMenu* n31 = n9->addMenu(QStringLiteral("簡単メニュー背景"));
  n31->setObjectName(QStringLiteral("N31"));
  connect(ui::Named(n31->addAction(QStringLiteral("画像ファイル設定")), "N36"), &QAction::triggered, this, &TMainForm::N36Click);
  disabled(n31, "N37");
  QMenu* n32 = n9->addMenu(QStringLiteral("カテゴリー背景"));
  n32->setObjectName(QStringLiteral("N32"));
  connect(ui::Named(n32->addAction(QStringLiteral("ｶﾃｺﾞﾘｰ背景画像設定")), "N38"), &QAction::triggered, this, &TMainForm::N38Click);
  N67 = n32->addAction(QStringLiteral("メニュー背景画像設定"));
  connect(N67, &QAction::triggered, this, &TMainForm::N67Click);
  disabled(n32, "N39");
  QMenu* n33 = n9->addMenu(QStringLiteral("目的メニュー背景"));
  n33->setObjectName(QStringLiteral("N33"));
  connect(ui::Named(n33->addAction(QStringLiteral("画像ファイル設定")), "N40"), &QAction::triggered, this, &TMainForm::N40Click);
  disabled(n33, "N41");
  N30to33 = {n30, n31, n32, n33};
  for (QMenu* m : N30to33) m->setEnabled(false);  // while the pictures are off
  n9->addSeparator();
  connect(ui::Named(n9->addAction(QStringLiteral("設定を保存")), "N44"), &QAction::triggered, this, &TMainForm::N44Click);
  LX_NAME_CONTROLS(N45, N46, N67);
}

void TMainForm::ShowPictures() {
  const auto& p = pictureNames.paths;
  IMGback->SetPicture(p[kBase]);
  IMGkantan->SetPicture(p[kKantan]);
  IMGcate->SetPicture(p[kCate]);
  IMGmokuteki->SetPicture(p[kMokuteki]);
  // The results of SetPicture are not looked at in this method; the message about an unreadable
  // picture belongs to ChoosePicture and N49Click.
  for (ui::BackgroundPicture* tab : IMGold) tab->SetPicture(p[kTabs]);
}

// Reads the saved paths and shows the pictures when the file says "on" or the caller forces it
// with show. With show false and the file "off", the paths are still taken over, but menu and
// pictures stay as they are.
int TMainForm::LoadBackgroundImages(bool show) {
  menus::BackgroundImages read;
  // The names in memory are emptied before reading, so after a failed read (negative result) no
  // earlier path remains.
  pictureNames = menus::BackgroundImages();
  const int r = menus::LoadBackgroundImagesFile(read);
  if (r < 0) return r;
  // Only the paths are copied; whether pictures are on is kept in the ticks of N45 and N46, from
  // which SaveBackgroundImages takes it.
  pictureNames.paths = read.paths;
  if (show || read.on) {
    N46->setChecked(true);
    N45->setChecked(false);
    for (QMenu* m : N30to33) m->setEnabled(true);
    ShowPictures();  // a named file that is missing is passed over
  }
  return 0;
}

int TMainForm::SaveBackgroundImages() {
  // The old file is removed first so that its presence after the save shows that a new one was
  // written; the message below depends on this.
  QFile::remove(platform::MapPath(menus::kBackgroundImagesPath));
  menus::BackgroundImages out = pictureNames;
  out.on = !N45->isChecked();
  menus::SaveBackgroundImagesFile(out);
  if (QFileInfo::exists(platform::MapPath(menus::kBackgroundImagesPath))) Message(QStringLiteral("設定を保存しました。"));
  else Message(QStringLiteral("保存できませんでした！"));
  return 0;
}

void TMainForm::N45Click() {
  N45->setChecked(true);
  N46->setChecked(false);
  // Only the display is cleared. The paths stay in pictureNames, so saving now writes them
  // together with "off".
  for (ui::BackgroundPicture* p : {IMGback, IMGkantan, IMGcate, IMGmokuteki}) p->Clear();
  for (ui::BackgroundPicture* p : IMGold) p->Clear();
  for (QMenu* m : N30to33) m->setEnabled(false);
  N67->setEnabled(false);
}

void TMainForm::N46Click() {
  N46->setChecked(true);
  N45->setChecked(false);
  // The paths are read again from the file, replacing those in memory. If that fails, the submenus
  // are enabled all the same, because the user needs them to choose a first picture.
  if (LoadBackgroundImages(true) < 0)
    Message(QStringLiteral("背景画像ファイルが指定されていません！\n背景を設定して下さい。"));
  for (QMenu* m : N30to33) m->setEnabled(true);
  N67->setEnabled(true);
}

// Sets one place's path and shows it at once; cancelling the dialog changes nothing. The choice
// lasts beyond this run only once N44Click saves it.
void TMainForm::ChoosePicture(int place) {
  ui::FileDialogOptions o;
  o.title = QStringLiteral("背景画像の選択");
  o.filter = QStringLiteral("画像ファイル|*.jpg;*.jpeg;*.bmp;*.png;*.ico|全てのファイル|*.*");
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  if (!c.ok) return;
  pictureNames.paths[static_cast<size_t>(place)] = c.path;
  // Puts the working folder back to the start folder in case the dialog moved it.
  QDir::setCurrent(state_.startFolder);
  bool ok = true;
  switch (place) {
    case kBase: ok = IMGback->SetPicture(c.path); break;
    case kKantan: ok = IMGkantan->SetPicture(c.path); break;
    case kCate: ok = IMGcate->SetPicture(c.path); break;
    case kMokuteki: ok = IMGmokuteki->SetPicture(c.path); break;
    default:
      // SetPicture stands before "&& ok" so that it runs for all six tabs even after one has
      // failed; the other order would skip the remaining tabs.
      for (ui::BackgroundPicture* tab : IMGold) ok = tab->SetPicture(c.path) && ok;
  }
  if (!ok) Message(QStringLiteral("画像ファイルを読み込めません！\n") + c.path);
}

void TMainForm::N34Click() { ChoosePicture(kBase); }
void TMainForm::N36Click() { ChoosePicture(kKantan); }
void TMainForm::N38Click() { ChoosePicture(kCate); }
void TMainForm::N40Click() { ChoosePicture(kMokuteki); }
void TMainForm::N67Click() { ChoosePicture(kTabs); }

// Copies the base picture's path to the three page pictures; the category tabs keep their own. All
// three paths are set before the first picture is loaded, and the first failure ends the method
// with the submenus still enabled.
void TMainForm::N49Click() {
  const QString base = pictureNames.paths[kBase];
  for (int place : {kKantan, kCate, kMokuteki}) pictureNames.paths[static_cast<size_t>(place)] = base;
  for (ui::BackgroundPicture* p : {IMGkantan, IMGcate, IMGmokuteki}) {
    if (!p->SetPicture(base)) {
      Message(QStringLiteral("画像ファイルを読み込めません！\n") + base);
      return;
    }
  }
  // After success the four submenus are disabled until N46Click enables them again.
  for (QMenu* m : N30to33) m->setEnabled(false);
}

void TMainForm::N44Click() { SaveBackgroundImages(); }

}  // namespace lx::start
