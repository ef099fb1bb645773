/*
 * Describes the barcode program to the frame, starts the printer programs and reads numbers typed
 * into boxes. The two number readers differ: one takes what digits it finds, the other rejects
 * text that is not wholly a number.
 */
#include "C_barset.h"

#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlace.h"

extern const char kLxBuildText[];

namespace lx::barcode {

const frame::ProgramInfo& BarcodeProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = kProgramCode;
    i.fileName = QStringLiteral("lx4barcode");
    i.caption = QStringLiteral("《 LXBASE V4 》　バーコード印刷");
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_barset_1"), QStringLiteral("lxz_barset_2"),
                                     QStringLiteral("lxz_barset_3")};
    i.manualAddress = menus::MakerManualAddress(i.fileName);
    return i;
  }();
  return info;
}

bool StartPrinter(const QString& fileName, QWidget* mainWindow) {
  const int rc = platform::StartProgram(fileName, QStringLiteral("0"), platform::StartKind::Wait,
                                        ui::MinimizedWhileWaiting(mainWindow));
  if (rc >= 0) return true;
  ui::ShowMessage(mainWindow, QStringLiteral("印刷プログラム（%1）を起動できませんでした！\n"
                                             "プログラムフォルダーに %1 があるか確認して下さい。").arg(fileName));
  return false;
}

int LeadingDigits(const QString& text) {
  int v = 0;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    // The cap is applied at each digit, so v * 10 + 9 stays near ten million and a long run of
    // digits cannot overflow the int.
    v = std::min(v * 10 + (c.unicode() - '0'), 1000000);
  }
  return v;
}

int WholeNumber(const QString& text, bool* ok) {
  // Spaces around the number are allowed, but "10a" gives 0 with *ok false. The result is read
  // through ok, so it must not be null.
  const int v = text.trimmed().toInt(ok);
  return *ok ? v : 0;
}

}  // namespace lx::barcode
