#pragma once
// The discarding program's main window (TMainForm, "LXBASEV4・蔵書廃棄・破棄"): four step bars that lead to
// a bulk discard (reasons and date, materials, the planned-discard file, documents and execution), the
// menus of the dialogs, the explanation, guide, file-list and update-history panels.
#include <QMainWindow>
#include <QStringList>

#include "C_zhaiki.h"
#include "HaikiYotei.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QAction;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::zhaiki {

class THelpDialog;
class TKobetuDialog;
class TRirekiDialog;
class TToukeiDialog;
class TZyosekiDialog;

// A step bar: closed it shows its one-line caption, open its controls.
struct StepBar {
  QFrame* frame = nullptr;
  QPushButton* head = nullptr;
  QWidget* body = nullptr;
  bool open = false;
  void SetOpen(bool on);
};

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(CZhaiki& program, QWidget* parent = nullptr);

  // File states of step 3.
  enum FileState { kFileNone, kFilePicked, kFileInHand };

  // Step 1.
  QComboBox* CBhaikiriyuu = nullptr;
  QComboBox* CBhaikisyori = nullptr;
  QLineEdit* Ehaikidate = nullptr;
  QPushButton* Btoday = nullptr;
  QPushButton* BriyuuOK = nullptr;
  // Step 2.
  QLineEdit* Estznum = nullptr;
  QLineEdit* Eedznum = nullptr;
  QLabel* Lstznum = nullptr;
  QLabel* Ltitle = nullptr;
  QListWidget* LBsiryou = nullptr;
  QPushButton* Bhani = nullptr;
  QPushButton* Bdelsiryou = nullptr;
  QPushButton* Bdelall = nullptr;
  QPushButton* BsiryouOK = nullptr;
  // Step 3.
  QLineEdit* Ehaikifile = nullptr;
  QPushButton* Bfilename = nullptr;
  QListWidget* LBhaikifile = nullptr;
  QPushButton* Bcreate = nullptr;
  QPushButton* Bload = nullptr;
  QPushButton* Bdelete = nullptr;
  QPushButton* BfileOK = nullptr;
  // Step 4.
  QLabel* Lselfname = nullptr;
  QListWidget* LBselsiryou = nullptr;
  QPushButton* Bdatadelete = nullptr;
  QRadioButton* RBprint = nullptr;
  QRadioButton* RBfile = nullptr;
  QCheckBox* CBpre = nullptr;
  QPushButton* Bukagai = nullptr;
  QPushButton* Bhaiki = nullptr;
  QPushButton* Bfinish = nullptr;
  QPushButton* BhaikiCan = nullptr;
  // Panels.
  QFrame* Psetumei = nullptr;
  QFrame* Pfileitiran = nullptr;
  QListWidget* LBfileitiran = nullptr;
  QPushButton* Bidelfile = nullptr;
  QPushButton* Biclose = nullptr;
  QFrame* Prireki = nullptr;
  QLabel* Lsetumei1 = nullptr;
  QLabel* Lsetumei2 = nullptr;
  QWidget* Psetumei1 = nullptr;
  QWidget* Psetumei2 = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lidhttp = nullptr;
  QAction* N17 = nullptr;  // "終了時の状態を保存"
  StepBar Priyuu, Psiryou, Pfile, Psakusei;

  THelpDialog* HelpDialog = nullptr;
  TToukeiDialog* ToukeiDialog = nullptr;
  TRirekiDialog* RirekiDialog = nullptr;
  TKobetuDialog* KobetuDialog = nullptr;
  TZyosekiDialog* ZyosekiDialog = nullptr;

  // What the window holds besides its controls.
  QString haikiInfo() const { return haikiInfo_; }          // Lhaikiinfo: the planned-discard header in use
  QString chosenFile() const { return chosenFile_; }        // Lhaikifile
  FileState fileState() const { return fileState_; }
  QStringList savedLines() const { return saveLines_; }     // LBsave
  QString outputName() const { return outputName_; }
  QStringList executionEntries() const;
  QStringList chosenEntries() const;
  // The reason and process as the header writes them: index 0-3 or -1, and the text shown (or the prompt).
  int ReasonIndex() const;
  int ProcessIndex() const;
  QString ReasonText() const;
  QString ProcessText() const;
  YoteiHeader CurrentHeader() const;

  // Handlers.
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void PriyuuClick();
  void PsiryouClick();
  void BtodayClick();
  void BriyuuOKClick();
  void EstznumKeyPress();
  void EedznumKeyPress();
  void BhaniClick();
  void BdelsiryouClick();
  void BdelallClick();
  void BsiryouOKClick();
  void EhaikifileKeyPress();
  void BfilenameClick();
  void LBhaikifileClick();
  void BcreateClick();
  void BloadClick();
  void BdeleteClick();
  void BfileOKClick();
  void BdatadeleteClick();
  void RBprintClick();
  void RBfileClick();
  void BukagaiClick();
  void BhaikiClick();
  void BfinishClick();
  void N14Click();  // "除籍不明資料一覧"
  void N7Click();   // "廃棄ファイル一覧"
  void N9Click();   // "廃棄統計"
  void N10Click();  // "廃棄履歴"
  void N11Click();  // "簡易廃棄"
  void N8Click();   // "蔵書破棄"
  void N12Click();  // "蔵書除籍"
  void N4Click();   // "このメニューについて"
  void N16Click();  // "オリジナルに戻す"
  void N17Click();  // "終了時の状態を保存"
  void N18Click();  // "このメニューの更新情報"
  void BidelfileClick();
  void Lsetumei1Click();
  void Lsetumei2Click();

  // Operations.
  void UpdateRiyuuPanel();
  void UpdateSiryouPanel();
  void UpdateFilePanel();
  int LoadYotei(const QString& name);   // LoadHaikiYoteiFile into the fields and lists
  void AddNumberRange();
  void AddChosen(const QString& text);  // into the sorted chosen-material list

  CZhaiki& program() { return program_; }

 private:
  void BuildStep1(QWidget* body);
  void BuildStep2(QWidget* body);
  void BuildStep3(QWidget* body);
  void BuildStep4(QWidget* body);
  void BuildPanels(QWidget* central);
  void BuildMenus();
  void ListFiles();
  void FillExecutionList();
  void SetChosenFile(const QString& name);
  void OpenKobetu(int mode);
  bool DeleteYoteiFile(const QString& name);

  CZhaiki& program_;
  frame::ProgramFrame* frame_ = nullptr;
  QString haikiInfo_;
  QString chosenFile_;
  FileState fileState_ = kFileNone;
  QStringList saveLines_;
  QString outputName_;
  int rangeStart_ = 0;
  int rangeEnd_ = 0;
  bool activated_ = false;
};

}  // namespace lx::zhaiki
