#pragma once
// Users' lending summary file format.
//
// userkasi.lxi in the user folder \LXBASEGYO\KASIDASI\<S|T|E><yy>\ (S pupils, T staff, E general users; yy the
// characters 5-6 of the ten-character user ID): 2,001 records of 512 bytes (1,024,512 bytes), record n for
// the user whose ID ends in the four digits n; created with all bytes zero. UserkasiRecord, 256 little-endian
// signed 16-bit words:
//
//   word      off   counter
//     0         0   loans in all
//     1         2   items out now (never below 0)
//     2..12     4   loans by classification group 0..10
//    13..156   26   loans by grade g (1..12) and calendar month m (1..12): word 12 x g + m
//                   (staff and general users count in the row of grade 1)
//   157..255  314   unused (0)
#include <QByteArray>

#include <array>

namespace lx::store::lending {

inline constexpr int kUserkasiRecordSize = 512;
inline constexpr int kUserkasiRecords = 2001;
// User numbers a record exists for; 0 and 2000 are never used for a user.
inline constexpr int kUserkasiFirstUser = 1;
inline constexpr int kUserkasiLastUser = 1999;

namespace userkasi {
inline constexpr int kLoans = 0;
inline constexpr int kOut = 1;
inline constexpr int kGroup0 = 2;
inline constexpr int GradeMonthWord(int grade, int month) { return 12 * grade + month; }
}  // namespace userkasi

struct UserkasiRecord {
  std::array<qint16, 256> words{};
  int loans() const { return words[userkasi::kLoans]; }
  int out() const { return words[userkasi::kOut]; }
};

UserkasiRecord DecodeUserkasi(const QByteArray& bytes);  // bytes.size() >= 512
QByteArray EncodeUserkasi(const UserkasiRecord& r);

}  // namespace lx::store::lending
