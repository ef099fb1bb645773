#pragma once
// The catalogue search's readers of the collection and the settings: they read only what a search needs,
// never lock, never write (search terminals may have a read-only data drive) and show nothing.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Session.h"
#include "search/SearchState.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/RecordFile.h"

namespace lx::search {

// The entry slot of the last looked-up material number.
struct SearchSlot {
  int placeFile = -1;
  int placeRecord = -1;
  int place = -1;          // file * 1000 + record, -1 when none
  int withdrawnFlag = 0;   // 0 none, 1 withdrawn (state 2), 2 missing (state 3)
  int state = 0;           // the raw state byte
};

// Results of ReadSearchSlot.
inline constexpr int kSlotPlace = 1;       // the slot gives a record place
inline constexpr int kSlotNoPlace = -1;    // the slot holds no place
inline constexpr int kSlotShort = -2;      // the entry file is too short for the slot (damaged)
inline constexpr int kSlotDiscarded = -4;  // state 4: discarded
inline constexpr int kSlotNoFile = -9;     // entry file missing or not readable (or no such number)

// Reads the entry slot of material number n (\LXBASEDAT\ZENTORY\Zentory<(n-1)/1000>).
int ReadSearchSlot(int materialNumber, SearchSlot& slot);

// The same for many numbers in one search: every entry file is read once, and only the slots looked up
// are decoded. A file is read whole, or, when the numbers to come were told (Expect), in one read from the
// first to the last of its slots told.
class SlotCache {
 public:
  SlotCache();
  ~SlotCache();
  // Tells a number that Read will be asked for, before the first Read of its entry file.
  void Expect(int materialNumber);
  int Read(int materialNumber, SearchSlot& slot);

 private:
  store::NumberedFileOpener opener_;
  struct File {
    int status = 0;
    int first = 0;     // the slot at bytes[0]
    int last = store::kSlotsPerFile - 1;  // the last slot the read asked for
    QByteArray bytes;  // the slots as read; decoded when asked for
  };
  QHash<int, File> files_;
};

// The place slots of one place file after another (the full scans): one open and one read of a file's
// 4,000 bytes into one buffer kept from file to file, no size asked first.
class PlaceSlotFiles {
 public:
  PlaceSlotFiles();
  // Reads \LXBASEDAT\SENTORY\Sentory<f>: 0; -1 missing, or no such place file; -2 damaged (shorter than
  // 1000 slots: its whole slots are read); -3 cannot be read.
  int Read(int placeFile);
  // The whole slots read, and the material number in slot r (r < size()).
  qsizetype size() const { return count_; }
  qint32 operator[](qsizetype r) const;

 private:
  store::NumberedFileOpener opener_;
  QByteArray bytes_;
  qsizetype count_ = 0;
};

// Reads the last material number of \LXBASEDAT\Ebase. 0; -1 no folder \LXBASEDAT; -2 no Ebase;
// -3 it cannot be read (or is shorter than 4 bytes). *last stays 0 on failure.
int ReadLastMaterialNumber(int* last);
// Lists "Sentory<k>" for every existing \LXBASEDAT\SENTORY\Sentory<k>, k = 0..999 (every place file a
// collection can have), in list order (Sentory0, Sentory1, Sentory10, Sentory100, ..., Sentory2, ...), from
// one folder listing. 0.
int ListSentoryFiles(QStringList& names);
// The file number of a list name ("Sentory12" -> 12), -1 when the name holds no "entory" and a number.
int SentoryNumberOfName(const QString& name);

// Reads the school settings into session.school. 0 when web use is on and group and address are set; -1
// otherwise or when the file is missing.
int ReadSearchSchoolSettings(frame::Session& session);

// Registration-number format of record type 4 (fields 1-8; 0 where empty).
struct RegistrationNumberFormat {
  int mode = 0;
  int digits = 0;
  int pairs[6] = {0, 0, 0, 0, 0, 0};  // three start/length pairs
};
// Reads types 3, 7, 9 into the session and type 4 into `format`. 0; -2 when the file is missing.
int ReadSearchSystemSettings(frame::Session& session, RegistrationNumberFormat& format);

}  // namespace lx::search
