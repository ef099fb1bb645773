#pragma once
// The school settings program's main form: school number and name, the size of the school and the master
// account; the menus open the school group dialog and the web settings dialog.
#include <QMainWindow>

#include "C_school.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::school {

class TUserDialog;
class TWebDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CSchool& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  void FieldChange();
  void EschoolnumExit();
  void Epass2Enter();
  void BBokClick();
  void N_ninsyouClick();  // "*認証設定"
  void N_systemClick();   // "*システム設定"
  void MsougoClick();     // "相互貸借"
  void MwebClick();       // "ＷＥＢ運用"
  void N33Click();        // "オリジナルに戻す"
  void N34Click();        // "終了時の状態を保つ"
  void WebSendFileClick();

  // Puts the fields of codes 0..4 into the table and saves; the result of SaveSchoolSettings.
  int SaveAll();
  // Shows the message of a save that did not succeed.
  void ReportSaveFailure(int rc);
  // "選択校を自校に設定" of the school group dialog, and "自校データを更新" once saved.
  void SetOwnSchool(const QString& number, const QString& name);
  void OwnSchoolSaved();
  bool Remembering() const;

  bool started() const { return started_; }

  QLineEdit* Eschoolnum = nullptr;
  QLineEdit* Eschoolname = nullptr;
  QLineEdit* Egakunen = nullptr;
  QLineEdit* Ekumi = nullptr;
  QLineEdit* Eninzuu = nullptr;
  QLineEdit* Eacount = nullptr;
  QLineEdit* Epass1 = nullptr;
  QLineEdit* Epass2 = nullptr;
  QPushButton* BBok = nullptr;
  QPushButton* BBclose = nullptr;
  QPushButton* Bsougo = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lidhttp = nullptr;
  QAction* N33 = nullptr;
  QAction* N34 = nullptr;
  TUserDialog* UserDialog = nullptr;
  TWebDialog* WebDialog = nullptr;

 private:
  void CopyFieldsToTable();
  void CreateDefaultTables();

  CSchool& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
};

}  // namespace lx::school
