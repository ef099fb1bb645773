/*
 * Supplies the import program's description, the item names and code lists a mapping is made from,
 * and the loading of an import file into records. The code lists come from two sources but share
 * one numbering, kinds 1 to 7, so a list lies at index kind - 1. Matching a value hands these
 * lists on to the engine.
 */
#include "C_inport.h"

#include "frame/SchoolSettings.h"
#include "importing/ImportMapping.h"
#include "importing/ImportText.h"
#include "menus/DataExchangeInfo.h"
#include "platform/SettingsText.h"

// Declared outside the namespace: inside it, the name would mean a different symbol,
// lx::inport::kLxBuildText.
extern const char kLxBuildText[];

namespace lx::inport {

const frame::ProgramInfo& InportProgramInfo() {
  // Built once, at the first call; later calls return the same object.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i = menus::DataExchangeProgramInfo(503, QStringLiteral("lx4inport"), kInportCaption, kLxBuildText,
                                                          {kMainWindowState, kDialogWindowState});
    i.updateAtStartEvent = 2;
    i.updateFromMenuEvent = 3;
    i.helpItems.order = frame::kManualFirstOrder;
    i.helpItems.resetName = "N9";
    i.helpItems.rememberName = "N10";
    return i;
  }();
  return info;
}

const QStringList& SyosiItemNames() {
  static const QStringList names{
      "登録番号", "タイトル1", "ﾀｲﾄﾙﾖﾐ1", "タイトル2", "ﾀｲﾄﾙﾖﾐ2", "シリーズ", "ｼﾘｰｽﾞﾖﾐ", "原書名", "著者1", "著者ヨミ1",
      "著者2", "著者ヨミ2", "著者3", "著者ヨミ3", "著者4", "著者ヨミ4", "巻次", "件名", "件名ヨミ", "出版者",
      "出版者ヨミ", "出版年", "ぺージ", "サイズ", "版別", "ISBN（JAN)", "全国書誌番号", "NDL書誌ID", "分類番号", "定価",
      "購入価格", "受入価格", "購入書店名", "割引率", "割引計算式", "消費税率", "税計算式", "費目名", "受入年月日",
      "受入種別名", "資料種別名", "書棚名", "別置名", "教科名", "図書記号", "分類番号（個別館）", "原簿番号",
      "禁帯・可貸", "複本グループ番号", "複本番号", "収録作品", "内容詳細", "著者詳細", "一般注記", "追加データ",
      "参考書誌", "関連情報", "関連情報ヨミ"};
  return names;
}

KobetuCodeLists LoadKobetuCodeLists() {
  KobetuCodeLists lists;
  frame::MiseTable mise;
  frame::LoadMiseTable(mise);
  lists[0] = mise.list.isEmpty() ? QStringList{QStringLiteral("0:書店未設定")} : mise.list;
  // Frame table numbers: 1 acceptance kinds, 2 expense items, 3 separate shelving, 4 shelves, 5 subjects,
  // 6 material kinds.
  const int frameTable[7] = {0, 2, 1, 6, 4, 3, 5};
  // Kind 4, for example, reads frame table frameTable[3] = 6 into lists[3]. The leading 0 only
  // fills the place of kind 1, the bookshops, which were taken from the MiseTable above.
  for (int kind = 2; kind <= 7; ++kind) frame::LoadCodeTables(frameTable[kind - 1], lists[kind - 1]);
  return lists;
}

int CodeTableNumberOfKind(int kind) {
  static const int numbers[7] = {1, 3, 2, 8, 5, 4, 6};
  // Kind 4 gives numbers[3] = 8; a kind outside 1 to 7 gives -1 and never indexes the table.
  return kind >= 1 && kind <= 7 ? numbers[kind - 1] : -1;
}

QString MatchKobetuCode(const KobetuCodeLists& lists, int kind, const QString& value) {
  ImportKobetuPanel panel;
  panel.lists = lists;
  return ChooseKobetuForLine(panel, kind, value);
}

int LoadImportFile(const QString& path, ImportFileData& data) {
  if (path.trimmed().isEmpty()) return -1;
  QStringList lines;
  const int read = platform::LoadBoundedTextLines(path, lines, kMaxImportFileBytes, kMaxImportFileLines);
  // The reader's -2 becomes -3 here, because -2 is this function's own answer for a file without
  // lines. Each failure returns before data is touched, so the caller keeps what it had loaded
  // before.
  if (read == -2) return -3;
  if (read != 0) return -1;
  if (lines.isEmpty()) return -2;
  data.records = LoadImportColumns(lines);
  data.cells.clear();
  // Of 5000 records the first 2000 get cells, so cells can be shorter than records; check its size
  // before indexing it by record number.
  for (qsizetype r = 0; r < data.records.size() && r < kImportPreviewRows; ++r)
    data.cells << SplitImportRecord(data.records[r]);
  return 0;
}

QString ImportResultText(int success, int errors) {
  return QStringLiteral("%1 件インポートしました。\n%2 件のエラーが発生しました。").arg(success).arg(errors);
}

void CInport::LoadDictionaries() { index::LoadImportDictionaries(dictionaries); }

}  // namespace lx::inport
