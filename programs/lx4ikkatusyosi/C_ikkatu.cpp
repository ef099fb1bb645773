/*
 * Builds the process-wide values of the batch correction program: its constant description, the
 * code tables, the tax rate and the correction editor's lists and hook. LoadTables has to run
 * before PrepareEditor, which copies the table lists as they are at that moment into the editor's
 * form, and the terminal settings have to be in place by then too. The fixed values take the other
 * way: the editor calls back for them, so they are read at each call.
 */
#include "C_ikkatu.h"

#include "frame/OpLog.h"
#include "menus/MakerPages.h"
#include "store/registration/RegistrationSettings.h"

extern const char kLxBuildText[];

namespace lx::ikkatu {

const frame::ProgramInfo& IkkatuProgramInfo() {
  // Built once, on the first call; later calls return a reference to the same object.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.code = 107;
    i.fileName = QStringLiteral("lx4ikkatusyosi");
    i.caption = kIkkatuCaption;
    i.mutexName = QStringLiteral("lx4ikkatu107");
    i.alreadyRunningText = QStringLiteral("既に起動しています！");
    i.buildText = kLxBuildText;
    i.windowStateNames = kIkkatuWindowStates;
    // The terminal and school settings are this program's own readers (ReadIkkatuTerminalSettings,
    // ReadIkkatuSchoolSettings).
    i.tanmatuReader = frame::TanmatuReader::None;
    i.readsSchoolSettings = false;
    i.startEvent = 1;
    i.endEvent = 999;
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.windowMenuName = "N11";
    i.helpItems.resetName = "N12";
    i.helpItems.rememberName = "N13";
    i.helpItems.order = {frame::HelpItem::ProgramItems, frame::HelpItem::Manual,       frame::HelpItem::WindowMenu,
                         frame::HelpItem::Download,     frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

void IkkatuLog(frame::Session& session, int kind, const QString& event, const QString& message, const QString& detail) {
  frame::AppendOpLog(session, kind, event, message, detail);
}

int StartModeOf(const QString& argument) {
  if (argument.isEmpty()) return 0;
  // "3" gives 3 (51 - 48). A first character that is no digit is not refused: "A" gives 17, for
  // which HeadingOfMode has no heading.
  return argument.at(0).unicode() - u'0';
}

QString HeadingOfMode(int mode) {
  switch (mode) {
    case 1: return QStringLiteral("受入年月日の一括修正");
    case 2: return QStringLiteral("分類番号の一括修正");
    case 3: return QStringLiteral("購入書店の一括修正");
    default: return {};
  }
}

void CIkkatu::LoadTaxRate() {
  taxRate = 8;
  savedTaxRate = -1;
  const int rate = store::ReadTaxRateFile();
  // A negative result leaves 8 as the working rate and -1 as the mark that no rate is stored; a
  // stored rate of 0 counts as a rate.
  if (rate >= 0) taxRate = savedTaxRate = rate;
}

void CIkkatu::LoadTables() {
  frame::LoadMiseTable(mise);
  frame::LoadCodeTables(1, syubetu);
  frame::LoadCodeTables(2, himoku);
  frame::LoadCodeTables(3, betu);
  frame::LoadCodeTables(4, tana);
  frame::LoadCodeTables(5, kyouka);
  frame::LoadCodeTables(6, siryou);
}

void CIkkatu::PrepareEditor() {
  store::RegistrationForm& f = editor.form;
  f.CBmise.items = mise.list;
  f.CBsyubetu.items = syubetu;
  f.CBhimoku.items = himoku;
  f.CBbetu.items = betu;
  f.CBtana.items = tana;
  f.CBkyouka.items = kyouka;
  f.CBsiryou.items = siryou;
  f.CBwsiki.items = store::RegistrationForm::WsikiItems();
  f.CBzsiki.items = store::RegistrationForm::ZsikiItems();
  f.CBkinka.items = KinkaItems();
  editor.switches = SwitchesOf(terminal);
  // The hook holds this object's address, so the object must stay in place while the editor can
  // call it.
  editor.fixedValues = [this](store::RegistrationForm& form) { ApplyFixedValues(fixed, form); };
}

}  // namespace lx::ikkatu
