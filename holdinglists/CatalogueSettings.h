#pragma once
// The catalogue's extraction and output modes and the file that keeps them for every terminal,
// \LXBASEGYO\LXI\目録抽出.csv: one ASCII line per setting, "<line number>,<value>[,<value>]", applied in file
// order (lines of fewer than two fields or another first field are ignored; values read as leading integers):
//   0,m    1 through the entry slots, else through the statistics records (which match budget items by code)
//   1,f,i  material kinds: f = 100 雑誌 + 10 AV資料 + 1 図書; 111, or 0 with i = 0, all kinds; i the position of
//          a further kind in the material-kind list ("全資料", separator, SIRYOU.csv lines), -1 none (below 5)
//   2,k,i  acceptance kinds: k = 1 購入; 0 with i = 0 all; i the position of a further kind in the
//          acceptance-kind list ("全種別", separator, SYUBETU.csv lines), -1 none (below 3)
//   3,v    1 simple form, else detailed      4,v  0 list price, 1 without tax, 2 with tax, 3 blank
//   5,v    budget items by 0 code, 1 name, 2 both                 6,v  1 withdrawn and missing not taken
//   7,a,b  a = 0: an item without material kind is not 図書; b = 0: one without acceptance kind is not 購入
//   8,v    1 extract again when the mode panel closes             9,v  1 items of unset kinds are taken too
// Default content (written when the file is missing): 0,1 1,0,0 2,0,0 3,0 4,0 5,0 6,0 7,1,1 8,0 9,1.
#include <QString>
#include <QStringList>

#include "frame/Session.h"

namespace lx::holdinglists {

inline const QString kCatalogueSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\目録抽出.csv");
inline constexpr char kCatalogueSettingsLock[] = "mokurokuset";

// The state of the catalogue's mode panel. The indices are positions in the kind lists, -1 for none.
struct CatalogueModes {
  bool entrySlots = false;        // through the entry slots, else through the statistics records
  bool allKinds = true, tosyo = false, av = false, zassi = false;
  int kindIndex = 0;
  bool switch71 = true, switch72 = true;  // unset material kind counts as 図書 / acceptance kind as 購入
  bool allAccept = true, kounyuu = false;
  int acceptIndex = 0;
  bool simpleForm = false;
  int priceBasis = 0;             // 0 list price, 1 without tax, 2 with tax, 3 blank
  int budgetMatch = 0;            // 0 code, 1 name, 2 both
  bool takeWithdrawn = true;
  bool reextractOnClose = true;
  bool takeUnset = false;
  bool operator==(const CatalogueModes&) const = default;
};

inline const QStringList kDefaultCatalogueSettings = {"0,1", "1,0,0", "2,0,0", "3,0", "4,0",
                                                      "5,0", "6,0", "7,1,1", "8,0", "9,1"};

// Applies the lines in order to `modes`; kindCount and acceptCount are the sizes of the two kind lists (a
// position beyond the end selects no further kind).
void ApplyCatalogueSettings(const QStringList& lines, int kindCount, int acceptCount, CatalogueModes& modes);
// The ten lines the mode panel's save writes.
QStringList CatalogueSettingsLines(const CatalogueModes& modes);

// Reads the file (creating it with the default lines when it is missing; `loaded` gets the lines as read)
// and applies it. Always 0.
int LoadCatalogueSettings(int kindCount, int acceptCount, CatalogueModes& modes, QStringList& loaded);
// Saves the modes: under the file's lock the file is read again and the lines whose values changed since
// `loaded` are replaced, the file written through a new file renamed over it; `loaded` then holds the new
// lines. 0 saved; -1 not written (the old file stays); -999 lock refused.
int SaveCatalogueSettings(frame::Session& session, const CatalogueModes& modes, QStringList& loaded);

}  // namespace lx::holdinglists
