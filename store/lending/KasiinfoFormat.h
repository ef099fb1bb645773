#pragma once
// Lending summary file format.
//
// \LXBASEGYO\KASIDASI\kasiinfo.<school year> holds one KASIINFO record, 2,416 bytes, little-endian:
//
//   off    size         field
//      0   i32          kasirui    loans since the summary was first made (carried into each new year)
//      4   i16          ckasi      items out now
//      6   i16          cyoyaku    reservations now (after a check: the reservation files, item and group)
//      8   i16          nkasi      loans in this school year
//     10   i16          reservations made in this school year
//     12   i16          unused (0 in a new year's file; every writer keeps what it finds)
//     14   400 x i16    tkasi      loans per day slot (index = day slot 1..372)
//    814   400 x i16    then       returns per day slot
//   1614   400 x i16    reservations per day slot
//   2414   i16          unused (0)
#include <QByteArray>

#include <array>

namespace lx::store::lending {

inline constexpr int kKasiinfoSize = 2416;
inline constexpr int kKasiinfoDays = 400;

namespace kasiinfo {
inline constexpr int kKasirui = 0;
inline constexpr int kCkasi = 4;
inline constexpr int kCyoyaku = 6;
inline constexpr int kNkasi = 8;
inline constexpr int kYearReservations = 10;
inline constexpr int kUnused12 = 12;
inline constexpr int kTkasi = 14;
inline constexpr int kThen = 814;
inline constexpr int kDayReservations = 1614;
inline constexpr int kUnused2414 = 2414;
}  // namespace kasiinfo

struct KasiinfoRecord {
  qint32 kasirui = 0;
  int ckasi = 0;
  int cyoyaku = 0;
  int nkasi = 0;
  int yearReservations = 0;
  int unused12 = 0;
  std::array<qint16, kKasiinfoDays> tkasi{};
  std::array<qint16, kKasiinfoDays> then{};
  std::array<qint16, kKasiinfoDays> dayReservations{};
  int unused2414 = 0;
};

KasiinfoRecord DecodeKasiinfo(const QByteArray& bytes);  // bytes.size() >= 2416
QByteArray EncodeKasiinfo(const KasiinfoRecord& r);

}  // namespace lx::store::lending
