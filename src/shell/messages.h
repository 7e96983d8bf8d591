#pragma once

#include <QString>

// Every text the program itself tells the user, word for word, in one place. The engine's
// own texts for its common errors are here too, in the words a guard reads.
namespace Messages {

// The record forms.
inline const QString IsiData = QStringLiteral("Silahkan isi data terlebih dahulu");
inline const QString TambahBerhasil = QStringLiteral("Tambah Data Berhasil");
inline const QString UpdateBerhasil = QStringLiteral("Update Data Berhasil");
inline const QString HapusBerhasil = QStringLiteral("Hapus Data Berhasil");
inline const QString TidakDitemukan = QStringLiteral("Data Tidak Ditemukan!");

// Failures, each followed by the engine's error number and text.
inline const QString KodeDipakai = QStringLiteral("Kode sudah dipakai, data tidak disimpan");
inline const QString GagalSimpan = QStringLiteral("Data gagal disimpan");
inline const QString GagalUpdate = QStringLiteral("Data gagal diubah");
inline const QString GagalHapus = QStringLiteral("Data gagal dihapus");
inline const QString GagalCari = QStringLiteral("Data gagal dicari");
inline const QString GagalMuat = QStringLiteral("Tabel gagal dimuat");
inline const QString PasswordGagalDiolah = QStringLiteral("Password gagal diolah");

// The sign-in dialog.
inline const QString KodeAtauPasswordSalah =
    QStringLiteral("Kode Satpam atau Password Satpam Salah!");
inline const QString GagalPeriksaKode = QStringLiteral("Gagal memeriksa Kode Satpam");

// The engine's common errors, by their primary number; any other keeps the engine's text.
namespace Mesin {
inline const QString Terkunci = QStringLiteral("berkas data sedang dipakai program lain");
inline const QString HanyaBaca = QStringLiteral("berkas data hanya bisa dibaca");
inline const QString DiskPenuh = QStringLiteral("disk penuh");
inline const QString TidakBisaDibuka = QStringLiteral("berkas data tidak bisa dibuka");
inline const QString BukanBerkasData = QStringLiteral("berkas ini bukan berkas data");
inline const QString Rusak = QStringLiteral("berkas data rusak");
// Followed by the column the engine names, so the guard sees which value is taken.
inline const QString KunciDipakai = QStringLiteral("nilai kunci sudah dipakai");
} // namespace Mesin

} // namespace Messages
