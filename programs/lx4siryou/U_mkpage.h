#pragma once
// The page builder "公開Webページ作成": the public catalogue's pages made from their templates
// (holdinglists/PublicPages.h), the fields applied to the lines after their markers, a working copy kept in
// \LX4\WEBinfo and shown in the preview, and the page saved under its fixed name with its images.
#include <QDialog>
#include <QStringList>

#include "C_siryou.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lx::siryou {

class TBrowzaDialog;
class TMokurokuDialog;

class TMKwebDialog : public QDialog {
  Q_OBJECT

 public:
  TMKwebDialog(CSiryou& program, TMokurokuDialog& mokuroku);

  int Tag = 0;  // the page kind: 1 V3 new books, 2 V3 search, other V4 public page
  QLabel* Lpagename;
  QListWidget* LBpage;  // the page's lines (read only)
  QFrame *Pv3page, *Pv4page, *Pbkcolor, *Pbkcolor4;
  QCheckBox* v3Checks[8];  // CBschname, CBtitle, CBbkcolor, CBbkimage, CBpoint, CBdate, CBpagetitle, CBkword
  QLineEdit* v3Fields[8];  // Elibname, Etopexp, Ebkcolor, Ehaikeigif, Epointgif, Erenewdate, Epagetitle, Ekeyword
  QCheckBox* v4Checks[9];  // CBschname4, CBtitle4, CBbkcolor4, CBbkimage4, CBpoint4, CBinfolink, CBdatalink,
                           // CBpagetitle4, CBkword4
  QLineEdit* v4Fields[9];  // Elibname4, Etopexp4, Ebkcolor4, Ehaikeijif4, Epointjif4, Einfolink, Edatalink,
                           // Epagetitle4, Ekeyword4
  QPushButton *Bhanei, *Bhanei4, *Bsavetext, *Bhinagata, *Bsavefile, *Bbkcolor, *Bbkcolor4, *BBclose;
  TBrowzaDialog* preview;
  void PlacePreview();

  // Shows the builder for a page kind, modally; the page is set up at the activation that follows.
  int ShowFor(int kind);
  void RequestSetUp(int kind);
  const QStringList& pageLines() const { return lines_; }
  ui::DialogWindowState& place() { return place_; }

  void FormActivate();
  void BhaneiClick();
  void Bhanei4Click();
  void BsavetextClick();
  void BhinagataClick();
  void BsavefileClick();
  void BbkcolorClick();
  void Bbkcolor4Click();
  bool FormCloseQuery();

 private:
  void BuildControls();
  void ShowLines();
  void Apply(QCheckBox* const* checks, QLineEdit* const* fields, const QStringList& markers);

  CSiryou& program_;
  TMokurokuDialog& mokuroku_;
  ui::DialogWindowState place_;
  QStringList lines_;
  bool setUpPending_ = false;
};

}  // namespace lx::siryou
