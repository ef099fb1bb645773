#pragma once
// The roster dialog of the simple user tools: updating enrolled pupils' grade, class and seat from a roster
// file, by ID or by name within one folder. The dialog loads the roster, takes the range and the mapping
// (saved in the mapping file the user programs share), shows the ID layout and the number to add; the
// program that shows it runs the update (runUpdate) and says what it did.
#include <QDialog>

#include <functional>

#include "store/users/RosterRuns.h"
#include "store/users/UserIds.h"
#include "windows/frame/DialogWindowState.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lx::ui {
class MappingGrid;
}

namespace lx::userforms {

class RosterUpdateDialog : public QDialog {
  Q_OBJECT

 public:
  // `modes`: the matching choice ("IDで更新" first); `stateName`: the dialog's window-state file.
  RosterUpdateDialog(QWidget* parent, const store::users::UserIdFormat& format, const QStringList& modes,
                     const QString& stateName);
  // The folder of a matching item: "ID" for item 0, else what the program's items name.
  std::function<QString(int index, const QString& item)> folderOfItem;
  // The program's run of the loaded lines: true when the dialog closes.
  std::function<bool(const store::users::KousinRun& run, const QStringList& lines)> runUpdate;

  QComboBox* CBinnendo = nullptr;  // "IDで更新", then the program's folders or admission years
  QPushButton* Bfile = nullptr;
  QListWidget* LBfiledata = nullptr;
  QLineEdit *Estartnum = nullptr, *Eendnum = nullptr;
  QPushButton *Bst = nullptr, *Bed = nullptr, *Bstedend = nullptr;
  QLabel* Lsted = nullptr;
  ui::MappingGrid* SGtaiou = nullptr;
  QPushButton *Bcan = nullptr, *Bclearset = nullptr, *Lsavetaiou = nullptr, *Lloadtaiou = nullptr;
  QPushButton* Bidopen = nullptr;
  QGroupBox* Pid = nullptr;  // the ID format panel
  QLabel *Lidmode = nullptr, *Lidcustom = nullptr, *Lidketa = nullptr, *Lidparts = nullptr, *Lgetid = nullptr;
  QLineEdit* Eaddid = nullptr;
  QPushButton* Baddid = nullptr;
  QPushButton* Btouroku = nullptr;
  QString folder = QStringLiteral("ID");  // the chosen folder ("ID" or "S16")

  void FormActivate();
  void BfileClick();
  void LBfiledataClick(int position);
  void SGtaiouClick(int row, int column);
  void CBinnendoClick();
  void BstClick();
  void BedClick();
  void BstedendClick();
  void BaddidClick();
  void LsavetaiouClick();
  void LloadtaiouClick();
  // "更　　新": the run of the lines loaded with the dialog's settings (runUpdate), the marks put into the list.
  void BtourokuClick();
  // The run the dialog's settings describe, and the loaded lines.
  store::users::KousinRun CurrentRun() const;
  QStringList Lines() const;
  void ShowMarks(const QStringList& marked);

 signals:
  void HelpRequested();

 private:
  const store::users::UserIdFormat& format_;
  ui::DialogWindowState place_;
  bool endNext_ = false;
  qint64 addedNumber_ = 0;
};

}  // namespace lx::userforms
