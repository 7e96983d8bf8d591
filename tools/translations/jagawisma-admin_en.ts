<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="id">
<context>
    <name>Admin</name>
    <message>
        <location filename="../admin_addguard.cpp" line="11"/>
        <source>Menambahkan satpam yang boleh masuk. Kata sandinya ditanyakan dua kali di terminal tanpa ditampilkan, atau dibaca sebagai satu baris dari masukan standar bila itu bukan terminal. Yang disimpan hanya hash-nya.</source>
        <translation>Adds a guard who may sign in. The password is asked twice on the terminal, without echo, or read as one line from standard input when that is not a terminal. Only a hash of it is stored.</translation>
    </message>
    <message>
        <location filename="../admin_addguard.cpp" line="16"/>
        <location filename="../admin_log.cpp" line="27"/>
        <source>KODE</source>
        <translation>CODE</translation>
    </message>
    <message>
        <location filename="../admin_addguard.cpp" line="17"/>
        <source>Kode satpam, dipakai untuk masuk.</source>
        <translation>The guard code, used to sign in.</translation>
    </message>
    <message>
        <location filename="../admin_addguard.cpp" line="18"/>
        <source>NAMA</source>
        <translation>NAME</translation>
    </message>
    <message>
        <location filename="../admin_addguard.cpp" line="19"/>
        <source>Nama satpam.</source>
        <translation>The guard&apos;s name.</translation>
    </message>
    <message>
        <location filename="../admin_addguard.cpp" line="20"/>
        <source>LEVEL</source>
        <translation>LEVEL</translation>
    </message>
    <message>
        <location filename="../admin_addguard.cpp" line="21"/>
        <source>Level satpam, misalnya ADMIN atau USER.</source>
        <translation>The guard&apos;s level, for example ADMIN or USER.</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="11"/>
        <location filename="../admincommand.cpp" line="14"/>
        <location filename="../admin_init.cpp" line="65"/>
        <source>BERKAS</source>
        <translation>FILE</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="12"/>
        <source>Berkas basis data (bawaan: di samping program).</source>
        <translation>The database file (default: beside the program).</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="80"/>
        <location filename="../admin_addguard.cpp" line="27"/>
        <source>folder program tidak diketahui; berikan --db</source>
        <translation>the program&apos;s folder is not known; give --db</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="197"/>
        <location filename="../admin_addguard.cpp" line="30"/>
        <source>%1 tidak ada; jalankan &apos;jagawisma-admin init&apos; dahulu</source>
        <translation>%1 does not exist; run &apos;jagawisma-admin init&apos; first</translation>
    </message>
    <message>
        <location filename="../adminterminal.cpp" line="103"/>
        <location filename="../admin_addguard.cpp" line="34"/>
        <source>kata sandi tidak diberikan</source>
        <translation>no password given</translation>
    </message>
    <message>
        <location filename="../admin_addguard.cpp" line="41"/>
        <source>Satpam %1 ditambahkan</source>
        <translation>Guard %1 added</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="24"/>
        <source>%1 tidak menyebut server ([database] driver=postgresql)</source>
        <translation>%1 names no server ([database] driver=postgresql)</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="31"/>
        <source>tidak dapat tersambung ke %1 (%2)</source>
        <translation>cannot connect to %1 (%2)</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="37"/>
        <source>%1 sudah berisi tabel Jagawisma; tidak ada yang diubah</source>
        <translation>%1 already holds the Jagawisma tables; nothing was changed</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="40"/>
        <source>skema tidak dibuat di %1 (%2)</source>
        <translation>schema not made on %1 (%2)</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="42"/>
        <source>kelima tabel, jurnal, dan peran %1 dan %2 dibuat di %3</source>
        <translation>the five tables, the journal and the roles %1 and %2 made on %3</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="57"/>
        <source>Membuat berkas basis data DBJgws.mdb dengan kelima tabelnya. Tanpa --db berkas itu dibuat di samping program; bila di sana ada tautan paket (di folder yang hanya dapat diubah root), berkas yang ditunjuk tautan itu. Berkas hanya dapat dibaca dan ditulis pemiliknya (di folder setgid grup jagawisma: juga oleh grup itu). Berkas yang sudah ada tidak pernah disentuh.</source>
        <translation>Creates the database file DBJgws.mdb with its five tables. Without --db the file is made beside the program; when the package&apos;s link is there (in a folder only root may change), the file the link names. Only its owner may read and write the file (in a setgid folder of the group jagawisma: that group too). An existing file is never touched.</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="66"/>
        <source>Berkas basis data yang dibuat (bawaan: di samping program).</source>
        <translation>The database file to create (default: beside the program).</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="69"/>
        <source>Membuat tabel, jurnal, dan peran di server PostgreSQL yang disebut jagawisma.ini, bukan berkas.</source>
        <translation>Makes the tables, the journal and the roles on the PostgreSQL server jagawisma.ini names, instead of a file.</translation>
    </message>
    <message>
        <location filename="../admin_init.cpp" line="83"/>
        <source>%1 dibuat</source>
        <translation>Created %1</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="22"/>
        <source>Menampilkan bantuan ini.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="39"/>
        <source>Pemakaian: %1 %2</source>
        <translation>Usage: %1 %2</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="66"/>
        <source>Argumen:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="67"/>
        <source>Opsi:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="71"/>
        <source>Pemakaian: %1 PERINTAH [OPSI...]</source>
        <translation>Usage: %1 COMMAND [OPTION...]</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="72"/>
        <source>Perintah:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="85"/>
        <source>&apos;%1 PERINTAH --help&apos; menjelaskan opsi sebuah perintah.</source>
        <translation>&apos;%1 COMMAND --help&apos; explains a command&apos;s options.</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="88"/>
        <source>Status keluar: 0 berhasil, 1 gagal (alasannya ditulis ke galat standar), 2 pemakaian yang salah.</source>
        <translation>Exit status: 0 on success, 1 on failure (the reason is written to standard error), 2 on a wrong use.</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="175"/>
        <source>perintah tidak diberikan</source>
        <translation>no command given</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="186"/>
        <source>perintah tidak dikenal: %1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="190"/>
        <source>&apos;%1 %2 --help&apos; menjelaskan opsinya.</source>
        <translation>&apos;%1 %2 --help&apos; explains its options.</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="231"/>
        <source>opsi tidak dikenal: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="213"/>
        <source>argumen tidak dikenal: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="15"/>
        <source>jagawisma.ini yang menyebut server PostgreSQL (bawaan: di samping program).</source>
        <translation>The jagawisma.ini that names a PostgreSQL server (default: beside the program).</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="235"/>
        <source>opsi %1 diberikan dua kali</source>
        <translation>option %1 is given twice</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="240"/>
        <source>opsi %1 tidak menerima nilai</source>
        <translation>option %1 takes no value</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="256"/>
        <source>opsi %1 memerlukan nilai</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="257"/>
        <source>opsi %1 memerlukan %2 nilai: %3</source>
        <translation>option %1 needs %2 values: %3</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="270"/>
        <source>argumen %1 wajib diberikan</source>
        <translation>argument %1 is required</translation>
    </message>
    <message>
        <location filename="../admincommand.cpp" line="271"/>
        <source>opsi %1 wajib diberikan</source>
        <translation>option %1 is required</translation>
    </message>
    <message>
        <location filename="../openedfile.cpp" line="12"/>
        <source>galat %1: %2</source>
        <translation>error %1: %2</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="66"/>
        <source>basis data sementara tidak dapat dibuka (%1)</source>
        <translation>the temporary database cannot be opened (%1)</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="69"/>
        <location filename="../admindatabase.cpp" line="75"/>
        <source>tabel tidak dapat dibuat (%1)</source>
        <translation>the tables cannot be created (%1)</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="146"/>
        <source>%1 bukan nama berkas</source>
        <translation>%1 is not a file name</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="154"/>
        <location filename="../admindatabase.cpp" line="164"/>
        <source>%1 tidak dapat dibuat: %2</source>
        <translation>cannot create %1: %2</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="163"/>
        <source>%1 sudah ada; berkas itu tidak disentuh</source>
        <translation>%1 exists already; it was left untouched</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="171"/>
        <location filename="../reportcommands.cpp" line="60"/>
        <location filename="../reportcommands.cpp" line="76"/>
        <source>%1 tidak dapat ditulis: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="193"/>
        <source>kode, nama dan level tidak boleh kosong</source>
        <translation>code, name and level must not be empty</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="195"/>
        <source>kata sandi tidak boleh kosong</source>
        <translation>the password must not be empty</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="200"/>
        <location filename="../importmdb.cpp" line="101"/>
        <source>kata sandi tidak dapat di-hash</source>
        <translation>the password could not be hashed</translation>
    </message>
    <message>
        <location filename="../openedfile.cpp" line="23"/>
        <location filename="../admindatabase.cpp" line="210"/>
        <location filename="../admindatabase.cpp" line="213"/>
        <location filename="../importmdb.cpp" line="225"/>
        <source>%1 tidak dapat dibuka (%2)</source>
        <translation>cannot open %1 (%2)</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="227"/>
        <source>kode satpam %1 sudah dipakai</source>
        <translation>guard code %1 is already taken</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="230"/>
        <source>satpam tidak dapat ditambahkan (%1)</source>
        <translation>cannot add the guard (%1)</translation>
    </message>
    <message>
        <location filename="../adminterminal.cpp" line="95"/>
        <source>tidak ada kata sandi pada masukan standar</source>
        <translation>no password on standard input</translation>
    </message>
    <message>
        <location filename="../adminterminal.cpp" line="101"/>
        <source>Kata sandi: </source>
        <translation>Password: </translation>
    </message>
    <message>
        <location filename="../adminterminal.cpp" line="102"/>
        <source>Kata sandi sekali lagi: </source>
        <translation>Password again: </translation>
    </message>
    <message>
        <location filename="../adminterminal.cpp" line="107"/>
        <source>kedua kata sandi berbeda</source>
        <translation>the two passwords differ</translation>
    </message>
    <message>
        <location filename="../admindatabase.cpp" line="180"/>
        <source>%1 diganti orang lain selama dibuat; periksa folder itu</source>
        <translation>%1 was replaced by someone else while it was made; check that folder</translation>
    </message>
    <message>
        <location filename="../admin_upgrade.cpp" line="9"/>
        <source>Menambahkan jurnal ke berkas yang dibuat sebelum ada jurnal. Setiap baris yang sudah ada mendapat satu entri awal. Sebelum itu program dan alat ini tidak mengubah berkas tersebut. Berkas yang sudah memiliki jurnal dibiarkan.</source>
        <translation>Adds the journal to a file made before it. Every row already there gets one starting entry. Until then neither the program nor this tool changes the file. A file that has the journal is left as it is.</translation>
    </message>
    <message>
        <location filename="../admin_importmdb.cpp" line="11"/>
        <source>Memindahkan catatan dari berkas Access (Jet) ke basis data yang dibuat init. Kelima tabelnya dipindahkan semuanya atau tidak sama sekali. Kata sandi disimpan sebagai hash. Baris yang kodenya kembar atau sudah ada ditulis ke impor-ditolak.csv di samping basis data.</source>
        <translation>Brings the records of an Access (Jet) file into a database made by init. Its five tables are brought across all or nothing. Passwords are stored as hashes. Rows whose code repeats or is taken already are written to impor-ditolak.csv beside the database.</translation>
    </message>
    <message>
        <location filename="../admin_importmdb.cpp" line="17"/>
        <source>BERKAS.mdb</source>
        <translation>FILE.mdb</translation>
    </message>
    <message>
        <location filename="../admin_importmdb.cpp" line="18"/>
        <source>Berkas Access yang dibaca.</source>
        <translation>The Access file to read.</translation>
    </message>
    <message>
        <location filename="../admin_importmdb.cpp" line="21"/>
        <source>Menambahkan ke tabel yang sudah berisi baris; tanpa ini tabel tujuan harus kosong.</source>
        <translation>Adds to tables that hold rows already; without it the target tables must be empty.</translation>
    </message>
    <message>
        <location filename="../admin_verify.cpp" line="11"/>
        <source>Memeriksa rantai hash jurnal dari entri pertamanya dan mencocokkannya dengan kelima tabel. Mencetak &quot;ok: N entries, head URUTAN HASH&quot;, atau entri pertama yang rusak dan setiap baris yang berbeda. Status keluar 0 hanya bila semuanya cocok.</source>
        <translation>Checks the journal&apos;s hash chain from its first entry and replays it against the five tables. Prints &quot;ok: N entries, head SEQ HASH&quot;, or the first broken entry and every row that differs. Exit status 0 only when everything agrees.</translation>
    </message>
    <message>
        <location filename="../admin_verify.cpp" line="18"/>
        <source>URUTAN HASH</source>
        <translation>SEQ HASH</translation>
    </message>
    <message>
        <location filename="../admin_verify.cpp" line="19"/>
        <source>Kepala yang dicatat sebelumnya (seperti dicetak verify, atau hash utuh) harus masih ada di rantai.</source>
        <translation>A head written down earlier (as verify prints it, or the whole hash) must still be part of the chain.</translation>
    </message>
    <message>
        <location filename="../admin_verify.cpp" line="33"/>
        <source>--head memerlukan nomor urut dan 20 atau 64 digit heksadesimal, seperti dicetak verify</source>
        <translation>--head takes the sequence number and 20 or 64 hex digits, as verify prints them</translation>
    </message>
    <message>
        <location filename="../admin_log.cpp" line="15"/>
        <source>Mencetak entri jurnal. Setiap entri: urutan, waktu setempat, stasiun, satpam, aksi, tabel, kunci, dan baris sebelum serta sesudahnya (tanpa kata sandi).</source>
        <translation>Prints the journal&apos;s entries. Each entry: sequence, local time, station, guard, action, table, key, and the row before and after (without passwords).</translation>
    </message>
    <message>
        <location filename="../admin_log.cpp" line="20"/>
        <location filename="../admin_export.cpp" line="17"/>
        <source>TABEL</source>
        <translation>TABLE</translation>
    </message>
    <message>
        <location filename="../admin_log.cpp" line="21"/>
        <source>Hanya entri tabel ini (TBL_SATPAM, TBL_PETUGAS, TBL_POS2, TBL_POS3 atau TBL_PESAN).</source>
        <translation>Only the entries of this table (TBL_SATPAM, TBL_PETUGAS, TBL_POS2, TBL_POS3 or TBL_PESAN).</translation>
    </message>
    <message>
        <location filename="../admin_log.cpp" line="23"/>
        <location filename="../admin_log.cpp" line="25"/>
        <location filename="../admin_report.cpp" line="19"/>
        <location filename="../admin_export.cpp" line="19"/>
        <source>TTTT-BB-HH</source>
        <translation>YYYY-MM-DD</translation>
    </message>
    <message>
        <location filename="../admin_log.cpp" line="24"/>
        <source>Sejak hari ini (waktu setempat, termasuk).</source>
        <translation>From this day (local time, included).</translation>
    </message>
    <message>
        <location filename="../admin_log.cpp" line="26"/>
        <source>Sampai hari ini (waktu setempat, termasuk).</source>
        <translation>Up to this day (local time, included).</translation>
    </message>
    <message>
        <location filename="../admin_log.cpp" line="28"/>
        <source>Hanya entri satpam ini, juga percobaan masuk yang gagal.</source>
        <translation>Only this guard&apos;s entries, also failed sign-ins.</translation>
    </message>
    <message>
        <location filename="../admin_log.cpp" line="35"/>
        <source>tabel %1 tidak dikenal (salah satu dari %2)</source>
        <translation>unknown table %1 (one of %2)</translation>
    </message>
    <message>
        <location filename="../admin_log.cpp" line="45"/>
        <source>%1 memerlukan tanggal TTTT-BB-HH, bukan %2</source>
        <translation>%1 takes a date as YYYY-MM-DD, not %2</translation>
    </message>
    <message>
        <location filename="../admin_check.cpp" line="11"/>
        <source>Memeriksa berkas basis data. Yang diperiksa: keutuhan menurut mesinnya, tabel, kolom dan kuncinya, jumlah baris, jurnal, dan satpam yang tidak dapat masuk. Satu baris per temuan; status keluar 0 hanya bila semuanya baik.</source>
        <translation>Checks the database file. Checked: the engine&apos;s integrity check, the tables, their columns and keys, the row counts, the journal, and guards who cannot sign in. One line per finding; exit status 0 only when all is well.</translation>
    </message>
    <message>
        <location filename="../admin_backup.cpp" line="11"/>
        <source>Menulis salinan basis data yang sudah diperiksa ke TUJUAN, juga saat program sedang dipakai. Berkas yang sudah ada tidak pernah diganti. Mencetak jumlah baris setiap tabel.</source>
        <translation>Writes a checked copy of the database to DEST, also while the program is in use. An existing file is never replaced. Prints the rows of each table.</translation>
    </message>
    <message>
        <location filename="../admin_backup.cpp" line="17"/>
        <source>TUJUAN</source>
        <translation>DEST</translation>
    </message>
    <message>
        <location filename="../admin_backup.cpp" line="18"/>
        <source>Berkas salinan, atau folder tempat DBJgws-TTTTBBHH-JJMMDD.mdb ditulis.</source>
        <translation>The copy&apos;s file, or a folder to write DBJgws-YYYYMMDD-HHMMSS.mdb in.</translation>
    </message>
    <message>
        <location filename="../admin_restore.cpp" line="11"/>
        <source>Mengganti data basis data dengan salinan SUMBER, yang harus lolos pemeriksaan. Berkas yang lama disimpan sebagai cadangan/DBJgws-sebelum-pulih-*.mdb di sampingnya. Di terminal meminta mengetik PULIHKAN; di tempat lain perlu --yes.</source>
        <translation>Replaces the database&apos;s data with the copy SRC, which must pass the check. The file as it was is kept as cadangan/DBJgws-sebelum-pulih-*.mdb beside it. Asks to type PULIHKAN on a terminal; elsewhere needs --yes.</translation>
    </message>
    <message>
        <location filename="../admin_restore.cpp" line="17"/>
        <source>SUMBER</source>
        <translation>SRC</translation>
    </message>
    <message>
        <location filename="../admin_restore.cpp" line="18"/>
        <source>Salinan yang dipulihkan.</source>
        <translation>The copy to restore.</translation>
    </message>
    <message>
        <location filename="../admin_restore.cpp" line="20"/>
        <source>Memulihkan tanpa meminta konfirmasi.</source>
        <translation>Restores without asking for confirmation.</translation>
    </message>
    <message>
        <location filename="../admin_report.cpp" line="11"/>
        <source>Menggambar buku harian sebuah pos, atau pesan keamanan, ke berkas PDF. Isinya (A4 mendatar): entri yang dicatat hari itu beserta waktu dan pencatatnya, perubahan dan penghapusan, satpam yang masuk, jumlahnya dan kepala jurnal.</source>
        <translation>Draws the day&apos;s logbook of a post, or of the security notices, into a PDF file. It holds (A4 landscape): the entries recorded that day with when and by whom, the changes and deletions, who signed in, the totals and the journal head.</translation>
    </message>
    <message>
        <location filename="../admin_report.cpp" line="17"/>
        <source>1|2|3|pesan</source>
        <translation>1|2|3|pesan</translation>
    </message>
    <message>
        <location filename="../admin_report.cpp" line="18"/>
        <source>Pos 1, 2 atau 3, atau pesan untuk pesan keamanan.</source>
        <translation>Post 1, 2 or 3, or pesan for the security notices.</translation>
    </message>
    <message>
        <location filename="../admin_report.cpp" line="20"/>
        <source>Hari yang dilaporkan.</source>
        <translation>The day to report.</translation>
    </message>
    <message>
        <location filename="../admin_report.cpp" line="21"/>
        <source>BERKAS.pdf</source>
        <translation>FILE.pdf</translation>
    </message>
    <message>
        <location filename="../admin_report.cpp" line="22"/>
        <source>Berkas PDF yang ditulis.</source>
        <translation>The PDF file to write.</translation>
    </message>
    <message>
        <location filename="../admin_report.cpp" line="30"/>
        <source>--post harus 1, 2, 3 atau pesan, bukan &apos;%1&apos;</source>
        <translation>--post must be 1, 2, 3 or pesan, not &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../admin_report.cpp" line="35"/>
        <location filename="../admin_export.cpp" line="35"/>
        <source>&apos;%1&apos; bukan tanggal yang ditulis TTTT-BB-HH</source>
        <translation>&apos;%1&apos; is not a date written YYYY-MM-DD</translation>
    </message>
    <message>
        <location filename="../admin_export.cpp" line="11"/>
        <source>Menulis sebuah tabel sebagai CSV. Berkasnya UTF-8 dengan penanda urutan bita, pemisah &apos;;&apos; kecuali diminta &apos;,&apos;, akhir baris CRLF. Dengan --date hanya entri yang dicatat hari itu di sebuah pos (atau di TBL_PESAN), beserta waktu dan pencatatnya. TBL_SATPAM ditulis tanpa kata sandinya.</source>
        <translation>Writes a table as CSV. The file is UTF-8 with a byte order mark, &apos;;&apos; unless told &apos;,&apos;, CRLF. With --date, only the entries recorded that day at a post (or in TBL_PESAN), with when and by whom. TBL_SATPAM is written without its passwords.</translation>
    </message>
    <message>
        <location filename="../admin_export.cpp" line="18"/>
        <source>Tabel yang ditulis.</source>
        <translation>The table to write.</translation>
    </message>
    <message>
        <location filename="../admin_export.cpp" line="20"/>
        <source>Hanya entri yang dicatat hari ini.</source>
        <translation>Only the entries recorded on this day.</translation>
    </message>
    <message>
        <location filename="../admin_export.cpp" line="21"/>
        <source>&apos;;&apos;|&apos;,&apos;</source>
        <translation>&apos;;&apos;|&apos;,&apos;</translation>
    </message>
    <message>
        <location filename="../admin_export.cpp" line="22"/>
        <source>Pemisah kolom (bawaan: &apos;;&apos;).</source>
        <translation>The column separator (default: &apos;;&apos;).</translation>
    </message>
    <message>
        <location filename="../admin_export.cpp" line="23"/>
        <source>BERKAS.csv</source>
        <translation>FILE.csv</translation>
    </message>
    <message>
        <location filename="../admin_export.cpp" line="24"/>
        <source>Berkas CSV yang ditulis.</source>
        <translation>The CSV file to write.</translation>
    </message>
    <message>
        <location filename="../admin_export.cpp" line="40"/>
        <source>--separator harus &apos;;&apos; atau &apos;,&apos;</source>
        <translation>--separator must be &apos;;&apos; or &apos;,&apos;</translation>
    </message>
    <message>
        <location filename="../openedfile.cpp" line="21"/>
        <location filename="../jetfile.cpp" line="36"/>
        <source>%1 tidak ada</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="78"/>
        <source>%1 tidak dapat dikunci (%2)</source>
        <translation>cannot lock %1 (%2)</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="85"/>
        <source>%1 tidak dapat dibaca (%2)</source>
        <translation>cannot read %1 (%2)</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="89"/>
        <source>%1 sudah memiliki jurnal; tidak ada yang diubah</source>
        <translation>%1 has the journal already; nothing was changed</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="118"/>
        <source>jurnal tidak dapat ditambahkan; tidak ada yang diubah (%1)</source>
        <translation>cannot add the journal; nothing was changed (%1)</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="121"/>
        <source>Jurnal ditambahkan ke %1: %2 entri awal, kepala %3</source>
        <translation>Journal added to %1: %2 starting entries, head %3</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="138"/>
        <source>%1 tidak dapat diperiksa (%2)</source>
        <translation>cannot verify %1 (%2)</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="145"/>
        <source>kepala %1 termasuk dalam rantai</source>
        <translation>head %1 is part of the chain</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="151"/>
        <source>rantai putus pada entri %1: %2</source>
        <translation>chain broken at entry %1: %2</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="158"/>
        <source>kepala %1 tidak termasuk dalam rantai</source>
        <translation>head %1 is not part of the chain</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="161"/>
        <source>GAGAL: %1 entri, kepala %2</source>
        <translation>FAILED: %1 entries, head %2</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="180"/>
        <location filename="../importmdb.cpp" line="125"/>
        <location filename="../importmdb.cpp" line="129"/>
        <source>jurnal tidak dapat dibaca (%1)</source>
        <translation>cannot read the journal (%1)</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="181"/>
        <source>Urutan	Waktu (lokal)	Stasiun	Satpam	Aksi	Tabel	Kunci</source>
        <translation>Seq	Time (local)	Station	Guard	Action	Table	Key</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="189"/>
        <source>Sebelum: %1</source>
        <translation>Before: %1</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="191"/>
        <source>Sesudah: %1</source>
        <translation>After: %1</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="195"/>
        <source>Password diganti: %1</source>
        <translation>Password changed: %1</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="196"/>
        <source>ya</source>
        <translation>yes</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="196"/>
        <source>tidak</source>
        <translation>no</translation>
    </message>
    <message>
        <location filename="../journalcommands.cpp" line="201"/>
        <source>%1 entri</source>
        <translation>%1 entries</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="116"/>
        <source>jurnal tabel %1 tidak dapat ditulis (%2)</source>
        <translation>cannot write the journal of table %1 (%2)</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="135"/>
        <source>tabel %1 tidak dapat dibaca (%2)</source>
        <translation>cannot read table %1 (%2)</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="138"/>
        <source>tabel %1 di basis data tujuan sudah berisi baris; pakai --merge untuk menambahkan ke isinya</source>
        <translation>table %1 of the target database holds rows already; use --merge to add to them</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="159"/>
        <source>baris tabel %1 tidak dapat ditulis (%2)</source>
        <translation>cannot write the rows of table %1 (%2)</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="199"/>
        <source>%1: %2 dibaca, %3 diimpor, %4 ditolak</source>
        <translation>%1: %2 read, %3 imported, %4 refused</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="205"/>
        <source>; tabel tidak ada di berkas, diimpor kosong</source>
        <translation>; the table is not in the file, imported empty</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="207"/>
        <source>; kolom lain diabaikan: %1</source>
        <translation>; other columns ignored: %1</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="210"/>
        <source>; kolom tidak ada di berkas, diisi kosong: %1</source>
        <translation>; columns not in the file, left empty: %1</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="230"/>
        <source>impor tidak dapat dimulai (%1)</source>
        <translation>cannot start the import (%1)</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="240"/>
        <location filename="../importmdb.cpp" line="243"/>
        <source>%1 tidak dapat ditulis (%2)</source>
        <translation>cannot write %1 (%2)</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="246"/>
        <source>impor tidak dapat disimpan (%1)</source>
        <translation>cannot save the import (%1)</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="269"/>
        <source>%1 tidak ada; buat dulu dengan &apos;jagawisma-admin init&apos;</source>
        <translation>%1 does not exist; make it first with &apos;jagawisma-admin init&apos;</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="287"/>
        <source>; tidak ada yang diimpor</source>
        <translation>; nothing was imported</translation>
    </message>
    <message>
        <location filename="../importmdb.cpp" line="291"/>
        <source>Baris yang ditolak (kode kembar atau sudah ada) ditulis ke %1</source>
        <translation>The rows refused (repeated or taken codes) are written to %1</translation>
    </message>
    <message>
        <location filename="../jetfile.cpp" line="39"/>
        <source>%1 bukan berkas Access (Jet) yang dapat dibaca</source>
        <translation>%1 is not an Access (Jet) file that can be read</translation>
    </message>
    <message>
        <location filename="../jetfile.cpp" line="42"/>
        <source>daftar tabel %1 tidak dapat dibaca</source>
        <translation>cannot read the table list of %1</translation>
    </message>
    <message>
        <location filename="../jetfile.cpp" line="63"/>
        <source>tabel %1 tidak dapat dibaca</source>
        <translation>cannot read table %1</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="28"/>
        <source>%1: %2 baris</source>
        <translation>%1: %2 rows</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="33"/>
        <source>peringatan: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="54"/>
        <source>cadangan gagal: %1</source>
        <translation>backup failed: %1</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="57"/>
        <source>Cadangan selesai dan lolos pemeriksaan: %1</source>
        <translation>Backup done and checked: %1</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="61"/>
        <source>kepala jurnal: %1</source>
        <translation>journal head: %1</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="69"/>
        <location filename="../backupcommands.cpp" line="88"/>
        <source>rusak: %1</source>
        <translation>damaged: %1</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="72"/>
        <source>%1: %2 temuan</source>
        <translation>%1: %2 findings</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="77"/>
        <source>Semua baik: %1</source>
        <translation>All well: %1</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="89"/>
        <source>%1 tidak lolos pemeriksaan; tidak ada yang diganti</source>
        <translation>%1 does not pass the check; nothing was replaced</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="94"/>
        <source>pemulihan perlu konfirmasi: jalankan di terminal atau beri --yes; tidak ada yang diganti</source>
        <translation>a restore needs confirmation: run it on a terminal or give --yes; nothing was replaced</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="98"/>
        <source>Data di %1 akan diganti dengan isi %2.
Ketik %3 untuk melanjutkan: </source>
        <translation>The data in %1 will be replaced with the contents of %2.
Type %3 to go on: </translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="103"/>
        <source>dibatalkan; tidak ada yang diganti</source>
        <translation>cancelled; nothing was replaced</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="109"/>
        <source>Berkas sebelumnya disimpan: %1</source>
        <translation>The file as it was is kept: %1</translation>
    </message>
    <message>
        <location filename="../backupcommands.cpp" line="114"/>
        <source>Dipulihkan dari %1 ke %2</source>
        <translation>Restored from %1 to %2</translation>
    </message>
    <message>
        <location filename="../reportcommands.cpp" line="49"/>
        <source>laporan memerlukan QGuiApplication</source>
        <translation>report needs a QGuiApplication</translation>
    </message>
    <message>
        <location filename="../reportcommands.cpp" line="55"/>
        <source>entri hari itu tidak dapat dibaca (%1)</source>
        <translation>cannot read the day&apos;s entries (%1)</translation>
    </message>
    <message>
        <location filename="../reportcommands.cpp" line="73"/>
        <source>laporan tidak dapat digambar ke %1</source>
        <translation>cannot draw the report into %1</translation>
    </message>
    <message>
        <location filename="../reportcommands.cpp" line="77"/>
        <source>%1, %2: %3 entri, %4 perubahan, %5 halaman di %6</source>
        <translation>%1, %2: %3 entries, %4 changes, %5 page(s) in %6</translation>
    </message>
    <message>
        <location filename="../reportcommands.cpp" line="97"/>
        <source>%1 baris %2 ditulis ke %3</source>
        <translation>%1 rows of %2 written to %3</translation>
    </message>
    <message>
        <location filename="../reportcommands.cpp" line="104"/>
        <source>%1 tidak dapat dibaca (%2); tidak ada berkas yang ditulis</source>
        <translation>cannot read %1 (%2); no file written</translation>
    </message>
    <message>
        <location filename="../reportcommands.cpp" line="107"/>
        <source>%1 tidak dapat ditulis: %2; tidak ada berkas yang ditulis</source>
        <translation>cannot write %1: %2; no file written</translation>
    </message>
    <message>
        <location filename="../reportcommands.cpp" line="112"/>
        <source>ekspor berhenti; tidak ada berkas yang ditulis</source>
        <translation>export stopped; no file written</translation>
    </message>
</context>
</TS>
