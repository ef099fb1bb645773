// The per-library defaults of the counter's registration.
#include "store/registration/CounterKobetu.h"

#include <iterator>

#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/Parts.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/registration/KobetuDefaultsFile.h"

namespace lx::store {

namespace {

// An index outside the items, -1 included, leaves the box with no selection and an empty text.
void SelectItem(KobetuBox& box, const QStringList& items, int index) {
  box.index = index >= 0 && index < items.size() ? index : -1;
  box.text = box.index >= 0 ? items.at(box.index) : QString();
}

}  // namespace

int LoadKobetuList(const QString& file, const QString& firstItem, int minFields, QStringList& list,
                   QList<std::array<int, 3>>* shopNumbers) {
  list = QStringList{firstItem};
  if (shopNumbers) *shopNumbers = {std::array<int, 3>{0, 0, 0}};
  QStringList lines;
  if (platform::LoadTextLines(QStringLiteral("\\LXBASEGYO\\LXI\\") + file, lines) != 0) return -1;
  if (lines.isEmpty()) return -2;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // A short line is skipped before either list grows, which keeps each shop's numbers at the
    // index of its item; ChooseShop depends on that.
    if (f.size() < minFields) continue;
    list << f.at(0) + QLatin1Char(':') + f.at(1);
    if (shopNumbers)
      shopNumbers->append({f.at(2).isEmpty() ? 0 : LeadingInt(f.at(2)), f.at(3).isEmpty() ? 0 : LeadingInt(f.at(3).left(1)),
                           f.at(4).isEmpty() ? 0 : LeadingInt(f.at(4).left(1))});
  }
  return 0;
}

// Table 7 has no list here and gives -1, as does every other number without a case.
int LoadKobetuListOfTable(int table, KobetuLists& l) {
  switch (table) {
    case 1: return LoadKobetuList(QStringLiteral("MISE.csv"), QStringLiteral("0:書店未設定"), 5, l.mise, &l.shopNumbers);
    case 2: return LoadKobetuList(QStringLiteral("SYUBETU.csv"), QStringLiteral("0:種別未設定"), 2, l.syubetu);
    case 3: return LoadKobetuList(QStringLiteral("HIMOKU.csv"), QStringLiteral("0:費目未設定"), 2, l.himoku);
    case 4: return LoadKobetuList(QStringLiteral("BETU.csv"), QStringLiteral("0:別置未設定"), 2, l.betu);
    case 5: return LoadKobetuList(QStringLiteral("TANA.csv"), QStringLiteral("0:書棚未設定"), 2, l.tana);
    case 6: return LoadKobetuList(QStringLiteral("KYOUKA.csv"), QStringLiteral("0:教科未設定"), 2, l.kyouka);
    case 8: return LoadKobetuList(QStringLiteral("SIRYOU.csv"), QStringLiteral("0:資料種別未設定"), 2, l.siryou);
    default: return -1;
  }
}

void LoadAllKobetuLists(KobetuLists& lists) {
  // Seven small files, each its own list: on a school's share they are read side by side.
  static constexpr int kTables[] = {1, 2, 3, 4, 5, 6, 8};
  constexpr size_t kCount = std::size(kTables);
  const size_t parts = platform::OnNetworkFolder(platform::DataRoot()) ? kCount : 1;
  // On a network folder part p loads just kTables[p]; otherwise the single part 0 steps through
  // all seven. Parts may run at the same time, so each table must fill its own members of lists.
  // Results are not looked at: a missing file leaves that list with its first item.
  platform::RunInParts(parts, [&](size_t p) {
    for (size_t i = p; i < kCount; i += parts) LoadKobetuListOfTable(kTables[i], lists);
  });
}

// Only fields named in the file change; the others keep what v held. The lists must be loaded
// first, because the shop is selected by its position in lists.mise.
int LoadKobetuDefaults(int n, KobetuValues& v, const KobetuLists& lists) {
  QStringList lines;
  if (store::ReadKobetuDefaults(n, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() != 2 || f.at(0).size() < 2) continue;
    const QString& value = f.at(1);
    // The tag is the character after the "$", and its case matters: Y is himoku, y is syubetu.
    switch (f.at(0).at(1).unicode()) {
      case 'B': v.betu = {value, -1}; break;
      case 'F': v.tana = {value, -1}; break;
      case 'Y': v.himoku = {value, -1}; break;
      case 'Z': v.kyouka = {value, -1}; break;
      case 'q': v.siryou = {value, -1}; break;
      case 'y': v.syubetu = {value, -1}; break;
      case 'u': v.ukey = value; break;
      case 'O': v.tuika = value; break;
      case 'M':
        // The item at the stored code's position is selected, then the stored text is shown.
        SelectItem(v.mise, lists.mise, LeadingInt(value));
        // SelectItem has just set the text to the item's, or emptied it when the code lies past
        // the list, so this must come after it.
        v.mise.text = value;
        break;
      case 'X': SelectItem(v.wsiki, kDiscountFormulas, LeadingInt(value)); break;
      case 'e': SelectItem(v.zsiki, kTaxFormulas, LeadingInt(value)); break;
      case 'o': SelectItem(v.kinka, kLoanStates, LeadingInt(value)); break;
      case 'x': SelectItem(v.syozou, kWebPublications, LeadingInt(value)); break;
      // The rates are taken only into fields that are not empty.
      case 'w':
        // The rate is held within 0 to 100, so 150 becomes 100. After ClearKobetuValues both rates
        // are empty, and a load leaves them so.
        if (!v.wari.isEmpty()) v.wari = QString::number(qBound(0, LeadingInt(value), 100));
        break;
      case 'E':
        if (!v.szei.isEmpty()) v.szei = QString::number(qBound(0, LeadingInt(value), 100));
        break;
      default: break;
    }
  }
  return 0;
}

// Boxes are written by their text, not their index, so a typed entry is kept too. The tags must
// match the cases in LoadKobetuDefaults; a discount rate of 10 becomes "$w,10".
QStringList KobetuDefaultLines(const KobetuValues& v) {
  const auto line = [](char tag, const QString& text) { return QStringLiteral("$") + QLatin1Char(tag) + QLatin1Char(',') + text; };
  return {line('w', v.wari),        line('E', v.szei),        line('u', v.ukey),        line('O', v.tuika),
          line('X', v.wsiki.text),  line('e', v.zsiki.text),  line('M', v.mise.text),   line('Y', v.himoku.text),
          line('y', v.syubetu.text), line('q', v.siryou.text), line('F', v.tana.text),   line('Z', v.kyouka.text),
          line('B', v.betu.text),   line('o', v.kinka.text),  line('x', v.syozou.text)};
}

QString SaveKobetuDefaults(frame::Session& session, int n, const KobetuValues& values, bool simpleCounter) {
  // The file is rewritten through a new copy renamed over it; its result (not whether a file is there
  // afterwards) tells whether it was saved.
  const int rc = RewriteKobetuDefaults(session, n, KobetuDefaultLines(values));
  const QString detail = QString::number(n);
  if (rc != 0) {
    if (simpleCounter)
      frame::AppendOpLog(session, 1, QStringLiteral("602024"), QStringLiteral("個別館データ更新：失敗"), detail);
    else
      frame::AppendOpLog(session, 1, QStringLiteral("201058"), QStringLiteral("個別館設定ファイル更新：失敗"), detail);
    return kKobetuNotSavedText;
  }
  if (simpleCounter)
    frame::AppendOpLog(session, 0, QStringLiteral("602023"), QStringLiteral("個別館データ更新：成功"), detail);
  else
    frame::AppendOpLog(session, 0, QStringLiteral("201057"), QStringLiteral("個別館設定ファイル更新：成功"), detail);
  static const QString kWide[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
  // The bound keeps the array index within 0 to 2 whatever n is; n = 2 shows "２".
  return QStringLiteral("個別館") + kWide[qBound(1, n, 3) - 1] + QStringLiteral("ファイルを更新しました。");
}

// This differs from a new KobetuValues: the rates are empty instead of "0", kinka loses its preset
// text, and the two formula boxes get their first item.
void ClearKobetuValues(KobetuValues& v) {
  v.wari.clear();
  v.szei.clear();
  v.ukey.clear();
  v.tuika.clear();
  for (KobetuBox* b : {&v.mise, &v.himoku, &v.syubetu, &v.siryou, &v.tana, &v.kyouka, &v.betu, &v.kinka, &v.syozou})
    *b = KobetuBox{};
  SelectItem(v.wsiki, kDiscountFormulas, 0);
  SelectItem(v.zsiki, kTaxFormulas, 0);
}

void ChooseShop(KobetuValues& v, const KobetuLists& lists, int index) {
  SelectItem(v.mise, lists.mise, index);
  // An index without numbers leaves the rate and formulas as they were, while item 0 sets them to
  // 0, 0, 0. Numbers {10, 2, 1} give "10", "2:四捨五入" and "1:四捨五入".
  if (index < 0 || index >= lists.shopNumbers.size()) return;
  const std::array<int, 3>& s = lists.shopNumbers.at(index);
  v.wari = QString::number(s[0]);
  SelectItem(v.wsiki, kDiscountFormulas, s[1]);
  SelectItem(v.zsiki, kTaxFormulas, s[2]);
}

QString TodaySlashText() {
  const QDate d = platform::Today();
  return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}

int SchoolYearOfDate(const QString& input) {
  QString t = input;
  int separators = 0;
  for (QChar& c : t) {
    if (c == QLatin1Char('/') || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':')) c = QLatin1Char('.');
    if (c == QLatin1Char('.')) ++separators;
  }
  int year = 0, month = 0;
  // "2016/3/1" also has eight characters, so length alone cannot tell the two forms apart; fixed
  // positions are read only when there is no separator.
  if (separators > 0 || t.size() != 8) {
    const qsizetype first = t.indexOf(QLatin1Char('.'));
    if (first >= 0) {
      year = LeadingInt(t.left(first).left(4));
      const qsizetype second = t.indexOf(QLatin1Char('.'), first + 1);
      // Without a second separator the month stays 0, so "2016/3" is refused below.
      if (second >= 0) month = LeadingInt(t.mid(first + 1, second - first - 1).left(2));
    }
  } else {
    year = LeadingInt(t.left(4));
    month = LeadingInt(t.mid(4, 2));
  }
  // Whatever could not be read is still 0 and fails here; the day is not looked at. The school
  // year starts in April, so January to March count to the year before, and "1900/1/1" gives 1899.
  if (year < 1900 || year > 2100 || month < 1 || month > 12) return 0;
  return month <= 3 ? year - 1 : year;
}

}  // namespace lx::store
