<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="id">
<context>
    <name>Admin</name>
    <message>
        <source>Menambahkan satpam yang boleh masuk. Kata sandinya ditanyakan dua kali di terminal tanpa ditampilkan, atau dibaca sebagai satu baris dari masukan standar bila itu bukan terminal. Yang disimpan hanya hash-nya.</source>
        <translation>Adds a guard who may sign in. The password is asked twice on the terminal, without echo, or read as one line from standard input when that is not a terminal. Only a hash of it is stored.</translation>
    </message>
    <message>
        <source>KODE</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>Kode satpam, dipakai untuk masuk.</source>
        <translation>The guard code, used to sign in.</translation>
    </message>
    <message>
        <source>NAMA</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Nama satpam.</source>
        <translation>The guard's name.</translation>
    </message>
    <message>
        <source>LEVEL</source>
        <translation>LEVEL</translation>
    </message>
    <message>
        <source>Level satpam, misalnya ADMIN atau USER.</source>
        <translation>The guard's level, for example ADMIN or USER.</translation>
    </message>
    <message>
        <source>BERKAS</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Berkas basis data (bawaan: di samping program).</source>
        <translation>The database file (default: beside the program).</translation>
    </message>
    <message>
        <source>folder program tidak diketahui; berikan --db</source>
        <translation>the program's folder is not known; give --db</translation>
    </message>
    <message>
        <source>%1 tidak ada; jalankan 'jagawisma-admin init' dahulu</source>
        <translation>%1 does not exist; run 'jagawisma-admin init' first</translation>
    </message>
    <message>
        <source>kata sandi tidak diberikan</source>
        <translation>no password given</translation>
    </message>
    <message>
        <source>Satpam %1 ditambahkan</source>
        <translation>Guard %1 added</translation>
    </message>
    <message>
        <source>Membuat berkas basis data DBJgws.mdb dengan kelima tabelnya. Tanpa --db berkas itu dibuat di samping program; bila di sana ada tautan paket (di folder yang hanya dapat diubah root), berkas yang ditunjuk tautan itu. Berkas hanya dapat dibaca dan ditulis pemiliknya (di folder setgid grup jagawisma: juga oleh grup itu). Berkas yang sudah ada tidak pernah disentuh.</source>
        <translation>Creates the database file DBJgws.mdb with its five tables. Without --db the file is made beside the program; when the package's link is there (in a folder only root may change), the file the link names. Only its owner may read and write the file (in a setgid folder of the group jagawisma: that group too). An existing file is never touched.</translation>
    </message>
    <message>
        <source>Berkas basis data yang dibuat (bawaan: di samping program).</source>
        <translation>The database file to create (default: beside the program).</translation>
    </message>
    <message>
        <source>%1 dibuat</source>
        <translation>Created %1</translation>
    </message>
    <message>
        <source>Menampilkan bantuan ini.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Pemakaian: %1 %2</source>
        <translation>Usage: %1 %2</translation>
    </message>
    <message>
        <source>Opsi:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Pemakaian: %1 PERINTAH [OPSI...]</source>
        <translation>Usage: %1 COMMAND [OPTION...]</translation>
    </message>
    <message>
        <source>Perintah:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>'%1 PERINTAH --help' menjelaskan opsi sebuah perintah.</source>
        <translation>'%1 COMMAND --help' explains a command's options.</translation>
    </message>
    <message>
        <source>Status keluar: 0 berhasil, 1 gagal (alasannya ditulis ke galat standar), 2 pemakaian yang salah.</source>
        <translation>Exit status: 0 on success, 1 on failure (the reason is written to standard error), 2 on a wrong use.</translation>
    </message>
    <message>
        <source>perintah tidak diberikan</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>perintah tidak dikenal: %1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>'%1 %2 --help' menjelaskan opsinya.</source>
        <translation>'%1 %2 --help' explains its options.</translation>
    </message>
    <message>
        <source>opsi tidak dikenal: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>argumen tidak dikenal: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>opsi %1 diberikan dua kali</source>
        <translation>option %1 is given twice</translation>
    </message>
    <message>
        <source>opsi %1 tidak menerima nilai</source>
        <translation>option %1 takes no value</translation>
    </message>
    <message>
        <source>opsi %1 memerlukan nilai</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>opsi %1 wajib diberikan</source>
        <translation>option %1 is required</translation>
    </message>
    <message>
        <source>galat %1: %2</source>
        <translation>error %1: %2</translation>
    </message>
    <message>
        <source>basis data sementara tidak dapat dibuka (%1)</source>
        <translation>the temporary database cannot be opened (%1)</translation>
    </message>
    <message>
        <source>tabel tidak dapat dibuat (%1)</source>
        <translation>the tables cannot be created (%1)</translation>
    </message>
    <message>
        <source>%1 bukan nama berkas</source>
        <translation>%1 is not a file name</translation>
    </message>
    <message>
        <source>%1 tidak dapat dibuat: %2</source>
        <translation>cannot create %1: %2</translation>
    </message>
    <message>
        <source>%1 sudah ada; berkas itu tidak disentuh</source>
        <translation>%1 exists already; it was left untouched</translation>
    </message>
    <message>
        <source>%1 tidak dapat ditulis: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>kode, nama dan level tidak boleh kosong</source>
        <translation>code, name and level must not be empty</translation>
    </message>
    <message>
        <source>kata sandi tidak boleh kosong</source>
        <translation>the password must not be empty</translation>
    </message>
    <message>
        <source>kata sandi tidak dapat di-hash</source>
        <translation>the password could not be hashed</translation>
    </message>
    <message>
        <source>%1 tidak dapat dibuka (%2)</source>
        <translation>cannot open %1 (%2)</translation>
    </message>
    <message>
        <source>kode satpam %1 sudah dipakai</source>
        <translation>guard code %1 is already taken</translation>
    </message>
    <message>
        <source>satpam tidak dapat ditambahkan (%1)</source>
        <translation>cannot add the guard (%1)</translation>
    </message>
    <message>
        <source>tidak ada kata sandi pada masukan standar</source>
        <translation>no password on standard input</translation>
    </message>
    <message>
        <source>Kata sandi: </source>
        <translation>Password: </translation>
    </message>
    <message>
        <source>Kata sandi sekali lagi: </source>
        <translation>Password again: </translation>
    </message>
    <message>
        <source>kedua kata sandi berbeda</source>
        <translation>the two passwords differ</translation>
    </message>
    <message>
        <source>%1 diganti orang lain selama dibuat; periksa folder itu</source>
        <translation>%1 was replaced by someone else while it was made; check that folder</translation>
    </message>
</context>
</TS>
