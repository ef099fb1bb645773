#pragma once
// Ready-made combinations of the search switches (the preset links of the detail-mode panel), and the
// addresses of the print templates.
#include <QString>

#include "C_skensaku.h"

namespace lx::skensaku {

enum class Preset { InNormal, InTango, InTan, InSonomama, ZenNormal, ZenTango, ZenSonomama };

struct PresetInfo {
  Preset preset;
  QString label;        // "LsetInnormal"
  QString caption;      // the link's text
  QString hint;
  QString explanation;  // shown in Lsetumei2
  bool fullScan;
  bool autoSplit, wordSplit, oneCharWords, kanaDictionary, compoundDictionary, singleKanjiDictionary;
  bool setsHoldingRecords;  // the full-scan presets turn the holding records off; the index ones leave them
};
const PresetInfo& PresetOf(Preset preset);
const QList<PresetInfo>& Presets();

// Selects the preset's search mode with its basic switches (the start mode follows), then sets the switches
// of its row.
void ApplyPreset(CSkensaku& program, Preset preset);

// The download address of the print template the terminal settings choose (.ods or .xls).
QString PrintTemplateAddress(int printWorkbook);

// The entries of the update-history panel.
QString UpdateHistoryText();

}  // namespace lx::skensaku
