#pragma once
// The start menu's main form under test: fresh roots, a school, system and terminal settings, a menu list
// and stand-in programs in \LX4\Bin.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

#include "C_start.h"
#include "U_menupages.h"
#include "U_start.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "ui/Script.h"
#include "ui/tests/Events.h"

namespace lx::start::test {

inline void Put(const QString& suitePath, const QStringList& lines) {
  const QString native = platform::MapPath(suitePath);
  platform::MakeFolders(QFileInfo(native).path());
  QByteArray bytes;
  for (const QString& l : lines) bytes += platform::ToCp932(l) + "\r\n";
  platform::WriteFileAtomic(native, bytes);
}

inline QStringList Lines(const QString& suitePath) {
  QByteArray bytes;
  if (!platform::ReadWholeFile(platform::MapPath(suitePath), bytes)) return {};
  QString text = platform::FromCp932(bytes);
  if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
  return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

const QString kRecord = QStringLiteral("\\LXBASEGYO\\standin-args.txt");

// A stand-in program in \LX4\Bin that records its name and argument, after a short pause (so that a start
// that did not wait would be seen).
inline void StandIn(const QString& name) {
  const QString native = platform::MapPath(QStringLiteral("\\LX4\\Bin\\") + name);
  platform::MakeFolders(QFileInfo(native).path());
  platform::WriteFileAtomic(native, "#!/bin/sh\nsleep 0.3\nprintf '%s %s\\r\\n' " + name.toUtf8() +
                                        " \"$1\" >> \"$LX_DATA_ROOT/LXBASEGYO/standin-args.txt\"\n");
  QFile::setPermissions(native, QFile::permissions(native) | QFileDevice::ExeOwner);
}

class StartMenuFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "lx4start_form_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  void SetUp() override {
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\school.txt"), {QStringLiteral("0,101"), QStringLiteral("1,みどり小学校"),
                                                         QStringLiteral("11,2")});
    system = {QStringLiteral("1,0,"), QStringLiteral("2,0,"), QStringLiteral("3,0,5,"), QStringLiteral("7,1,")};
    tanmatu = {QStringLiteral("0,0"), QStringLiteral("1,101"), QStringLiteral("2,102")};
    Put(QStringLiteral("\\LX4\\Bin\\lx4menulist.csv"),
        {QStringLiteral("2026/12/01,000,リスト,,,,,"), QStringLiteral("+,101,書誌登録,lx4ztouroku.exe,258,登録,258,258,"),
         QStringLiteral("+,102,書誌検索,lx4skensaku.exe,258,検索,258,250,"),
         QStringLiteral("-,103,蔵書目録資料,lx4siryou.exe,258,目録,258,258,"),
         QStringLiteral("+,408,インデックス構築,lx4mkindex.exe,258,索引,258,-1,"),
         QStringLiteral("+,201,カウンター,lx4counter.exe,258,貸出,258,258,")});
    // The desktop shortcut is there already (a fresh start would make it and say so).
    QDir().mkpath(roots.desktop());
    platform::WriteFileAtomic(roots.desktop() + QStringLiteral("/LXBASEV4.desktop"),
                              "[Desktop Entry]\nExec=\"/bin/sh\"\nIcon=lxbasev4\nCategories=Education;\n");
    StandIn(QStringLiteral("lx4ztouroku"));
    StandIn(QStringLiteral("lx4skensaku"));
  }
  void Create(int argument = 0) {
    Put(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"), system);
    Put(QStringLiteral("C:\\LX4LENV\\ltanmatu.txt"), tanmatu);
    program.startArgument = argument;
    form = std::make_unique<TMainForm>(program);
    ASSERT_TRUE(form->started());
    form->show();
    QApplication::processEvents();
  }
  QPushButton* Tile(int tab, int index) { return form->pages->tiles[static_cast<size_t>(tab)][static_cast<size_t>(index)]; }
  // The menu item of the main form named `name` (menu bar, its menus or the right-click menu), chosen by a hand.
  void Command(const char* name) {
    const QList<QAction*> found = form->findChildren<QAction*>(QLatin1String(name));
    ASSERT_EQ(found.size(), 1) << name;
    ASSERT_TRUE(found[0]->isVisible() && found[0]->isEnabled()) << name;
    ui::testing::ChooseMenu(found[0]);
  }

  platform::TestRoots roots;
  ui::TestScript script;
  CStart program;
  QStringList system;
  QStringList tanmatu;
  std::unique_ptr<TMainForm> form;
};

}  // namespace lx::start::test
