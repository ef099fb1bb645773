// The remembered size and position of a dialog (ApplyLabelDialogWindowState).
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QVBoxLayout>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "windows/frame/DialogWindowState.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

void PutState(const QString& name, const QByteArray& text) {
  const QString path = platform::MapPath(QStringLiteral("C:\\LX4LENV\\LXZ\\") + name + QStringLiteral(".txt"));
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV\\LXZ")));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

QByteArray ReadState(const QString& name) {
  QFile f(platform::MapPath(QStringLiteral("C:\\LX4LENV\\LXZ\\") + name + QStringLiteral(".txt")));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

TEST(DialogWindowState, AppliesTheLoadedBoundsAndRemembersTheOriginal) {
  platform::TestRoots roots;
  PutState("lxz_t_2", "640\r\n420\r\n30\r\n40\r\n");
  QDialog d;
  d.setGeometry(10, 20, 520, 300);
  DialogWindowState place;
  EXPECT_TRUE(place.Load(&d, "lxz_t_2"));
  d.setGeometry(15, 25, 530, 310);  // the dialog moved before it was first shown
  ApplyLabelDialogWindowState(place);
  EXPECT_EQ(d.geometry(), QRect(30, 40, 640, 420));
  EXPECT_EQ(place.original(), (frame::Bounds{530, 310, 15, 25}));
  // A later activation applies again but keeps the first original.
  d.setGeometry(0, 0, 600, 400);
  ApplyLabelDialogWindowState(place);
  EXPECT_EQ(d.geometry(), QRect(30, 40, 640, 420));
  EXPECT_EQ(place.original(), (frame::Bounds{530, 310, 15, 25}));
}

TEST(DialogWindowState, MissingOrShortFilesChangeNothing) {
  platform::TestRoots roots;
  PutState("lxz_t_3", "640\r\n420\r\n30\r\n");
  for (const char* name : {"lxz_t_missing", "lxz_t_3"}) {
    QDialog d;
    d.setGeometry(10, 20, 520, 300);
    DialogWindowState place;
    EXPECT_FALSE(place.Load(&d, name)) << name;
    ApplyLabelDialogWindowState(place);
    EXPECT_EQ(d.geometry(), QRect(10, 20, 520, 300)) << name;
    // Without force nothing is written for a missing file.
    EXPECT_EQ(place.Save(false), QString(name) == "lxz_t_3") << name;
  }
  EXPECT_EQ(ReadState("lxz_t_missing"), QByteArray("(missing)"));
}

TEST(DialogWindowState, OutOfRangeValuesFallBackAndASaveIsAppliedNextTime) {
  platform::TestRoots roots;
  PutState("lxz_t_4", "300\r\n420\r\n-20\r\n40\r\n");  // too narrow; a negative left
  QDialog d;
  d.setGeometry(10, 20, 520, 300);
  DialogWindowState place;
  ASSERT_TRUE(place.Load(&d, "lxz_t_4"));
  ApplyLabelDialogWindowState(place);
  EXPECT_EQ(d.geometry(), QRect(10, 40, 520, 420));
  d.setGeometry(50, 60, 700, 480);
  EXPECT_TRUE(place.Save(false));
  EXPECT_EQ(ReadState("lxz_t_4"), QByteArray("700\r\n480\r\n50\r\n60\r\n"));
  d.setGeometry(0, 0, 520, 300);
  ApplyLabelDialogWindowState(place);
  EXPECT_EQ(d.geometry(), QRect(50, 60, 700, 480));
  // A forced save makes a file that was missing; resetting deletes it and restores the original.
  QDialog e;
  e.setGeometry(5, 6, 510, 310);
  DialogWindowState other;
  EXPECT_FALSE(other.Load(&e, "lxz_t_5"));
  e.setGeometry(7, 8, 560, 330);
  EXPECT_TRUE(other.Save(true));
  EXPECT_EQ(ReadState("lxz_t_5"), QByteArray("560\r\n330\r\n7\r\n8\r\n"));
  other.Reset();
  EXPECT_EQ(e.geometry(), QRect(5, 6, 510, 310));
  EXPECT_EQ(ReadState("lxz_t_5"), QByteArray("(missing)"));
}

// A dialog given no place or size of its own when it was loaded: after a reset it opens again as it first did,
// as large as its layout makes it and centred over its parent, whatever bounds it had meanwhile.
TEST(DialogWindowState, AResetDialogOpensAgainAsItFirstDid) {
  platform::TestRoots roots;
  QWidget owner;
  owner.setGeometry(60, 80, 500, 400);
  owner.show();
  QDialog d(&owner);
  auto* layout = new QVBoxLayout(&d);
  auto* body = new QWidget;
  body->setFixedSize(240, 120);
  layout->addWidget(body);
  DialogWindowState place;
  place.Load(&d, "lxz_t_6");
  d.show();
  const QRect first = d.geometry();
  d.hide();
  d.setGeometry(3, 4, 400, 300);  // moved and resized by hand, then the state saved and reset
  EXPECT_TRUE(place.Save(true));
  place.Reset();
  EXPECT_EQ(ReadState("lxz_t_6"), QByteArray("(missing)"));
  d.show();
  EXPECT_EQ(d.geometry(), first);
  EXPECT_LE((d.geometry().center() - owner.geometry().center()).manhattanLength(), 4);
}

}  // namespace
}  // namespace lx::ui
