/*
 * Holds the search presets as one constant table and carries a chosen row over to the program's
 * switches. Every switch change goes through SetSearchModeDefaults and SetSearchSwitch, so option,
 * engine and settings cell stay in step. The print template's address and the update-history text
 * are built here as well.
 */
#include "SearchPresets.h"

#include "menus/MakerPages.h"

namespace lx::skensaku {

const QList<PresetInfo>& Presets() {
  static const QString standard = QStringLiteral("入力した検索語から、「文節区切り」の語を抽出して検索します。");
  static const QString words = QStringLiteral("入力した検索語から、語尾を含まない「単語」を抽出して検索します。");
  static const QString asTyped = QStringLiteral(
      "自動区切りを行わず、入力した検索語そのままで検索します。（任意の区切り記号「／（スラッシュ）・ＳＰ（スペース）」があれば、区切り記号で分割します。）");
  // The eight flags that end a row follow the member order of PresetInfo, from fullScan to
  // setsHoldingRecords. The InTan row thus reads: index search, both kinds of splitting,
  // one-character words, kana and compound dictionaries on, single-kanji dictionary off, holding
  // records left as they are.
  static const QList<PresetInfo> presets = {
      {Preset::InNormal, "LsetInnormal", "標準設定に戻す", standard,
       "インデックス検索「標準設定」では、入力された検索語を、自動的に文節単位に分離して複合検索します。１語や「かなのみ」の検索語は無効になります。",
       false, true, false, false, false, false, false, false},
      {Preset::InTango, "LsetIntango", "自動単語区切りで検索", words,
       "インデックス検索「単語検索設定」では、入力された検索語を、語尾を含まない文節で検索します。ヒットデータは増えますが、ゴミデータも多くなります。",
       false, true, true, false, false, false, false, false},
      {Preset::InTan, "LsetIntan", "検索幅を広げ最大限の検索を行う",
       "「単語辞書」と「複合語辞書」を使って語尾を含まない「単語」で抽出し、１語の漢字を含めて検索します。より多くヒットしますが、ゴミデータも増えます。",
       "インデックス検索「１語有効設定」では、入力された検索語を、自動的に文節に分離し、１語の検索後を有効にして複合検索します。",
       false, true, true, true, true, true, false, false},
      {Preset::InSonomama, "LsetInsonomama", "区切り記号のみで分割", asTyped,
       "インデックス検索｢区切り記号のみ｣では、区切り記号(SP,/)のみで分割します。区切り記号が無ければ、そのまま検索します。",
       false, false, false, true, false, false, false, false},
      {Preset::ZenNormal, "LsetZennormal", "標準設定に戻す", standard,
       "全検索「標準設定」では、入力された検索語を、自動的に文節に分離して複合検索します。１語の検索語は無効になります。",
       true, true, false, false, false, false, false, true},
      {Preset::ZenTango, "LsetZentango", "自動単語区切りで検索", words,
       "全検索「かな検索設定」では、入力された検索語をそのまま検索語として検索します。「かなのみ」の検索語でも検索できます。",
       true, true, true, false, false, false, false, true},
      {Preset::ZenSonomama, "LsetZensonomama", "区切り記号のみで分割", asTyped,
       "全検索「１語有効設定」では、入力された検索語を、自動的に文節に分離して複合検索します。１語の検索語も有効になります。",
       true, false, false, true, false, false, false, true},
  };
  return presets;
}

const PresetInfo& PresetOf(Preset preset) {
  for (const PresetInfo& p : Presets())
    if (p.preset == preset) return p;
  // A preset without a row falls back on the first one, InNormal. The returned reference stays
  // valid because the table is static.
  return Presets().first();
}

void ApplyPreset(CSkensaku& program, Preset preset) {
  const PresetInfo& p = PresetOf(preset);
  // Read before SetSearchModeDefaults, which turns the holding records off; read later, the user's
  // choice would be lost for the index presets.
  const bool holding = program.options.holdingRecords;
  // The mode's defaults go first, since they reset switches that the lines below set from the row.
  SetSearchModeDefaults(program, p.fullScan);
  SetSearchSwitch(program, SearchSwitch::AutoSplit, p.autoSplit);
  SetSearchSwitch(program, SearchSwitch::WordSplit, p.wordSplit);
  SetSearchSwitch(program, SearchSwitch::OneCharWords, p.oneCharWords);
  SetSearchSwitch(program, SearchSwitch::KanaDictionary, p.kanaDictionary);
  SetSearchSwitch(program, SearchSwitch::CompoundDictionary, p.compoundDictionary);
  SetSearchSwitch(program, SearchSwitch::SingleKanjiDictionary, p.singleKanjiDictionary);
  // With holding records on, InTango puts them back on, while ZenTango leaves them off.
  SetSearchSwitch(program, SearchSwitch::HoldingRecords, p.setsHoldingRecords ? false : holding);
}

QString PrintTemplateAddress(int printWorkbook) {
  // Only 1 selects the .ods template; every other value gives the .xls one.
  return menus::WorkbookDownloadAddress(printWorkbook == 1 ? QStringLiteral("LX4fpsyosiken.ods")
                                                           : QStringLiteral("LX4fpsyosiken.xls"));
}

QString UpdateHistoryText() {
  return QStringLiteral(
      "Bld.224\n  カナ拡張検索モードを追加しました。カタカナの検索キーを全角・半角の両方で検索するので、VERIZED3から移行した"
      "半角ヨミのデータも検索できます。（LXBASEV4では、ヨミは全角カタカナで登録されます。）\n"
      "Bld.222\n  インデックス語を切り出す辞書に、複合語辞書を加えて修正しました。");
}

}  // namespace lx::skensaku
