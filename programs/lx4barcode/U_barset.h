#pragma once
// The barcode program's main window "《 LXBASE V4 》　バーコード印刷": the label panel (a number range, the
// lines of a data file or the users of a user folder), the card panel (the users of a user folder or the
// lines of any file, checked for printing), the function-code labels, the two layout dialogs and help.
#include <QMainWindow>
#include <QStringList>

#include "frame/WindowState.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lx::barcode {

class BarcodeSample;
class CardSample;
class TCardsetDialog;
class TLabelDialog;
class THelpDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The digit count shared by both panels.
  int digits() const { return digits_; }
  bool remembering() const { return remember_; }
  const QStringList& dataLines() const { return dataLines_; }

  // Handlers (control name plus event).
  void FormCreate();
  // End of a resize with the horizontal and vertical factors: the data grid's columns and rows follow.
  void ResizeKit1ExitResize(double horizontal, double vertical);
  void FormActivate();
  bool FormCloseQuery();
  void RBlabelClick();
  void EstartKeyEnter();
  void EendKeyEnter();
  void Ebarketa1Exit();
  void Ebarketa2Exit();
  void Eaddbar2Exit();
  void CBlabelfileClick();
  void BnamefileClick();
  void CBnamefileChange();
  void LBdataClick(int row);
  void SGfiledataClick(int column);
  void CBnotextClick();
  void BpreviewClick() { LabelJob(true); }
  void BprintClick() { LabelJob(false); }
  void N8Click();  // "機能コードの印刷"
  void CBclassfileChange();
  void BreffileClick();
  void CLBuserClick(int row);
  void SGuserClick(int column);
  void BallClick();
  void BnonClick();
  void EbarketacardExit();
  void BprecardClick() { CardJob(true); }
  void BprintcardClick() { CardJob(false); }
  void N5Click();   // "このメニューについて"
  void N6Click();   // "バージョン情報"
  void ResetClick();     // "オリジナルに戻す"
  void RememberClick();  // "終了時の状態を保存"
  void ManualClick();

  // The samples take the layout dialogs' settings.
  void RefreshSamples();
  // "テキストを印刷しない" set from the label dialog, with the effects of a change.
  void SetNoText(bool noText);
  // Lists a user folder into the card list (cards) or the data lines (labels). False when none was listed.
  bool ListFolder(const QString& folder, bool forCards);

  // Label panel.
  QRadioButton* RBlabel;
  QRadioButton* RBcard;
  QWidget* Plabel;
  QWidget* Pnum;
  QWidget* Pfile;
  QLineEdit* Estart;
  QLineEdit* Eend;
  QLineEdit* Ebarketa1;
  QCheckBox* CBlabelfile;
  QPushButton* Bnamefile;
  QComboBox* CBnamefile;
  QListWidget* LBdata;
  QTableWidget* SGfiledata;
  QLineEdit* Ebarketa2;
  QLabel* Lnumber;
  QLabel* Ltextdata;
  QLabel* Lprompt;
  QCheckBox* CBnotext;
  QCheckBox* CBnonum;
  QLineEdit* Eaddbar2;
  QPushButton* Bpreview;
  QPushButton* Bprint;
  BarcodeSample* Lsamplebar;
  QLabel* Lsampletext;
  QLabel* Lsamplenum;
  QLabel* Lpaper;
  QLabel* Lperrow;
  QLabel* Lrows;
  // Card panel.
  QWidget* Pcard;
  QComboBox* CBclassfile;
  QPushButton* Breffile;
  QListWidget* CLBuser;
  QPushButton* Ball;
  QPushButton* Bnon;
  QTableWidget* SGuser;
  QLineEdit* Ebarketacard;
  QLineEdit* Eaddbar;
  QLabel* Lcardnumber;
  QLabel* Lcardtext;
  QLabel* Lcardprompt;
  QPushButton* Bprecard;
  QPushButton* Bprintcard;
  CardSample* Lcardsample;
  QAction* N8;
  QAction* Nremember;

  TLabelDialog* labelDialog = nullptr;
  TCardsetDialog* cardDialog = nullptr;
  THelpDialog* helpDialog = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QList<int> gridWidths_;  // the data grid's column widths at creation
  void BuildMenu();
  QWidget* BuildLabelPanel();
  QWidget* BuildCardPanel();
  void ShowFields(QTableWidget* grid, const QString& line);
  void SetDigits(int d);
  void LabelJob(bool preview);
  void CardJob(bool preview);
  bool CheckDigits();
  frame::Bounds Bounds() const;
  void SetBounds(const frame::Bounds& b);

  int digits_ = 0;
  QStringList dataLines_;
  int firstLine_ = -1;
  int numberColumn_ = -1;
  int textColumn_ = -1;
  bool expectNumber_ = true;
  int cardLine_ = -1;
  int idColumn_ = -1;
  int nameColumn_ = -1;
  bool expectId_ = true;
  bool checkToggled_ = false;  // a card line's check box changed since the last press
  QString startDir_;
  frame::WindowState state_;
  bool remember_ = false;
  bool closed_ = false;
};

}  // namespace lx::barcode
