// lx4tenken: the portable checker. The scanning window of the inventory check as a program of its own,
// started from the check medium on a PC that need not have the suite: it uses only the medium's files,
// and the Qt libraries the inventory program copied beside it (LX4TENKEN.lib) when the PC has none.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include "windows/frame/ProgramWindow.h"

#include "platform/RuntimeFolder.h"
#include "platform/SingleInstance.h"
#include "inventory/CheckMedium.h"
#include "windows/inventory/HelpDialog.h"
#include "windows/inventory/TenkenDialog.h"
#include "ui/InputScript.h"
#include "ui/MessageBox.h"
#include "ui/QtTexts.h"

extern const char kLxBuildText[];

int main(int argc, char** argv) {
  // The libraries copied beside the program carry their plugins in the same folder.
  const QString libFolder = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + QStringLiteral("/LX4TENKEN.lib");
  if (QDir(libFolder).exists()) QCoreApplication::addLibraryPath(libFolder);
  lx::platform::EnsureRuntimeFolder();
  lx::platform::SingleInstance instance(QStringLiteral("lx4tenken"));
  if (!instance.held()) return -1;
  QApplication app(argc, argv);
  // Qt's own texts in Japanese, where the PC has Qt's translations.
  lx::ui::LoadQtTranslations(app);
  lx::tenken::CheckMedium medium;
  lx::tenken::TTenkenDialog form(medium, true);
  lx::tenken::THelpDialog help(&form);
  QObject::connect(form.Lhelp, &QPushButton::clicked, &help, &lx::tenken::THelpDialog::ShowModeless);
  QObject::connect(form.Lbuild, &QPushButton::clicked, &form, [&form] {
    lx::ui::ShowMessage(&form, QString::fromLatin1(kLxBuildText) + QStringLiteral("\nLXBASEV4 蔵書点検 lx4tenken.exe"));
  });
  // The boxes carry the window's caption, as every program's do.
  lx::ui::SetProgramTitle(form.windowTitle());
  const QSize designed = form.sizeHint();
  form.show();
  const QString picture = qEnvironmentVariable("LX_SCREENSHOT");
  const QString report = qEnvironmentVariable("LX_FORM_REPORT");
  if (!picture.isEmpty() || !report.isEmpty()) {
    // Developers' hooks, as the suite's programs have them: a picture and a report of the window, then close.
    QTimer::singleShot(1500, &form, [&form, picture, report, designed] {
      if (!picture.isEmpty()) form.grab().save(picture, "PNG");
      if (!report.isEmpty()) lx::frame::WriteFormReport(form, designed, report);
      form.close();
    });
  }
  lx::ui::StartInputScript();
  form.exec();
  return 0;
}
