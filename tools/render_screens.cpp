// render-screens: draws every window of the program into PNG files, so that a person can look
// at all seven screens side by side, each record form also in its Adding, Editing and
// Deleting states, and a message box. It runs under Qt's offscreen platform against a database
// of its own in a temporary folder, filled with a few rows so the grids show something.
//
//   build/bin/render-screens [FOLDER]      (default: screens)

#include "admin.h"
#include "data/module1.h"
#include "data/statements.h"
#include "data/store.h"
#include "notices/formpesan.h"
#include "posts/formmasterpetugaspos.h"
#include "records/formmastersatpam.h"
#include "app/formmenuutama.h"
#include "shell/messages.h"
#include "shell/toolkit.h"
#include "signin/formlogin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

bool fill(const QString& database) {
    if (!Admin::initDatabase(database).isEmpty() ||
        !Admin::addGuard(database, "S01", "Budi Santoso", "ADMIN", "rahasia").isEmpty() ||
        !Admin::addGuard(database, "S02", "Ani Lestari", "USER", "kunci").isEmpty())
        return false;
    if (Module1::BukaKoneksi().isValid())
        return false;
    const QStringList visitor1{
        "P001",  "Hendra", "Jl. Raya Cilegon 12", "Gudang B", "Kirim suku cadang",
        "08:15", "2",      "ZONA MERAH"};
    const QStringList visitor2{"P002",  "Sri Wahyuni", "Serang", "Kantor",
                               "Rapat", "09:40",       "1",      "ZONA BIRU"};
    for (const TableStatements* table :
         {&Statements::Petugas, &Statements::Pos2, &Statements::Pos3}) {
        for (const QStringList& row : {visitor1, visitor2}) {
            if (!Store::execute(Module1::Koneksi(), table->insert, row).ok())
                return false;
        }
    }
    // Post 2 keeps a longer log, to show the grid scrolled to its end.
    for (int i = 3; i <= 250; ++i) {
        const QString key = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        if (!Store::execute(Module1::Koneksi(), Statements::Pos2.insert,
                            {key, QStringLiteral("Tamu %1").arg(i), "Cilegon", "Gudang A",
                             "Antar barang", "10:05", "1", "ZONA HIJAU"})
                 .ok())
            return false;
    }
    // A notice far longer than its column, to show how the grid cuts it.
    QString longNotice = QStringLiteral("Patroli malam: ");
    while (longNotice.size() < 5000)
        longNotice += QStringLiteral("gerbang barat, gudang B dan area parkir diperiksa; ");
    return Store::execute(
               Module1::Koneksi(), Statements::Pesan.insert,
               {"M01", "Budi Santoso", "Pintu timur dikunci", "0812345678", "TERVERIFIKASI"})
               .ok() &&
           Store::execute(Module1::Koneksi(), Statements::Pesan.insert,
                          {"M02", "Ani Lestari", longNotice, "0813555777", "GAGAL"})
               .ok();
}

bool save(QWidget* window, const QDir& folder, const QString& name) {
    window->show();
    QApplication::processEvents();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    window->hide();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens"));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "render-screens: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    QTemporaryDir data;
    Module1::setDirectoryForTesting(data.path());
    if (!fill(Module1::databasePath())) {
        std::fprintf(stderr, "render-screens: cannot make the sample database\n");
        return 1;
    }

    bool ok = true;
    FormMenuUtama menu;
    ok &= save(&menu, folder, QStringLiteral("1-FormMenuUtama"));
    menu.show();
    {
        FormLogin login(&menu);
        ok &= save(&login, folder, QStringLiteral("2-FormLogin"));
    }
    const std::unique_ptr<RecordForm> forms[] = {
        std::make_unique<FormMasterSatpam>(&menu),
        std::make_unique<FormMasterPetugasPos1>(&menu),
        std::make_unique<FormMasterPetugasPos2>(&menu),
        std::make_unique<FormMasterPetugasPos3>(&menu),
        std::make_unique<FormPesan>(&menu),
    };
    int number = 3;
    for (const auto& form : forms) {
        form->Form_Load();
        const QString name = QStringLiteral("%1-%2").arg(number++).arg(form->objectName());
        ok &= save(form.get(), folder, name);
        // Each pending state, entered by its button and left again by "Batal".
        const char* const states[] = {"Adding", "Editing", "Deleting"};
        for (int button = 1; button <= 3; ++button) {
            auto* press =
                form->findChild<QAbstractButton*>(QStringLiteral("Command%1").arg(button));
            press->click();
            ok &= save(form.get(), folder, name + QLatin1Char('-') + states[button - 1]);
            form->findChild<QAbstractButton*>(QStringLiteral("Command4"))->click();
        }
        if (form->objectName() == QLatin1String("FormMasterPetugasPos2")) {
            form->findChild<QAbstractButton*>(QStringLiteral("Adodc1Last"))->click();
            ok &= save(form.get(), folder, name + QStringLiteral("-last-row"));
        }
    }
    {
        // A message as a guard meets it: a code that is taken, with the engine's number.
        const QSqlError taken(QStringLiteral("Unable to fetch row"),
                              QStringLiteral("UNIQUE constraint failed: TBL_SATPAM.KodeSatpam"),
                              QSqlError::ConnectionError, QStringLiteral("1555"));
        const std::unique_ptr<QMessageBox> box(
            Toolkit::kotakPesan(&menu, Toolkit::teksGalat(Messages::KodeDipakai, taken)));
        ok &= save(box.get(), folder, QStringLiteral("8-pesan"));
    }
    Module1::release();
    return ok ? 0 : 1;
}
