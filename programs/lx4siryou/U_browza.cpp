/*
 * Shows one HTML file in a text browser under two fixed notes. Navigate remembers the path and
 * then runs the same reading code as the reload button, so both end in a fresh read of the file.
 * The dialog keeps the path and not the text, so a page changed on disk appears at the next
 * reload.
 */
#include "U_browza.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/NamedControls.h"

namespace lx::siryou {

TBrowzaDialog::TBrowzaDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Webページ"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no close box
  auto* v = new QVBoxLayout(this);
  CWBpage = new QTextBrowser(this);
  // A click on a link in the page loads nothing, so the view stays on the file named by path_.
  CWBpage->setOpenLinks(false);
  v->addWidget(CWBpage, 1);
  for (const QString& note :
       {QStringLiteral("文字化けを起こした時は、画面上で「マウス右クリック」から「エンコード」を選び、「日本語（自動選択）」を選択"
                       "して下さい。"),
        QStringLiteral("背景色を変更した場合、ＷＥＢ色とＷｉｎｄｏｗｓ色のコード違いで、期待した色が表示されない場合があります。"
                       "（ＷＥＢでは正しく表示されます。）")}) {
    auto* label = new QLabel(note, this);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(label);
  }
  Bsaiyoumikomi = new QPushButton(QStringLiteral("再読み込み"), this);
  v->addWidget(Bsaiyoumikomi);
  connect(Bsaiyoumikomi, &QPushButton::clicked, this, &TBrowzaDialog::BsaiyoumikomiClick);
  resize(640, 560);
  LX_NAME_CONTROLS(CWBpage, Bsaiyoumikomi);
}

void TBrowzaDialog::Navigate(const QString& path) {
  path_ = path;
  BsaiyoumikomiClick();
}

void TBrowzaDialog::BsaiyoumikomiClick() {
  // Before the first Navigate there is no file to read, and the button does nothing.
  if (path_.isEmpty()) return;
  const QString native = platform::MapPath(path_);
  QStringList lines;
  platform::LoadTextLines(native, lines);
  // The page's images are looked up beside it.
  CWBpage->setSearchPaths({QFileInfo(native).absolutePath()});
  // Text given to setHtml carries no address of its own, so relative image names are found only
  // through the search path, which is therefore set first.
  CWBpage->setHtml(lines.join(u'\n'));
}

}  // namespace lx::siryou
