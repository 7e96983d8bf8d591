#pragma once

#include <QString>

// What the record forms tell the user, word for word.
namespace Messages {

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

} // namespace Messages
