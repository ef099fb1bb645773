/*
 * Constructing the dialog fills the shared program object's unadopted-kanji list, shows a copy of
 * it, and may switch on window remembering.
 */
#include "U_zisyo.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "frame/WindowState.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/NamedControls.h"

namespace lx::mkindex {

TZisyoDialog::TZisyoDialog(CMkindex& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("辞書"));
  auto* layout = new QVBoxLayout(this);
  LBoutTANKAN = new QListWidget(this);
  layout->addWidget(LBoutTANKAN);
  // FormCreate adds rows to LBoutTANKAN, so the list must already exist here.
  FormCreate();
  LX_NAME_CONTROLS(LBoutTANKAN);
}

void TZisyoDialog::FormCreate() {
  program_.savedUnadopted = index::LoadSavedUnadoptedKanji();
  LBoutTANKAN->addItems(program_.savedUnadopted);
  QStringList lines;
  // Needs a load result of 0 and at least four lines; otherwise rememberWindow keeps its earlier
  // value rather than being cleared.
  if (platform::LoadTextLines(frame::WindowStateFilePath(QStringLiteral("lxz_mkindex_2")), lines) == 0 &&
      lines.size() > 3)
    program_.rememberWindow = true;
}

}  // namespace lx::mkindex
