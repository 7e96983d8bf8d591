#include "formmenuutama.h"

#include "data/journal.h"
#include "data/module1.h"
#include "data/session.h"
#include "notices/formpesan.h"
#include "posts/formmasterpetugaspos.h"
#include "records/formmastersatpam.h"
#include "reports/reportmenu.h"
#include "shell/dailybackup.h"
#include "shell/look.h"
#include "shell/toolkit.h"
#include "signin/formlogin.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

using Toolkit::px;

namespace {

struct PanelSetup {
    const char* text;
    int widthTwips;
};

constexpr PanelSetup Panels[] = {
    {"KODE", 600}, {"", 1440},    {"NAMA", 1440}, {"", 1440},        {"LEVEL", 1440},
    {"", 1440},    {"JAM", 1440}, {"", 1440},     {"TANGGAL", 1440}, {"", 1440},
};

// The locale's long time format gives hours, minutes and seconds, but may carry a time
// zone name, which a clock in the status bar does not need. Made once: the locale of a
// running program does not change, and building it every tick was most of the idle work.
const QString& timeFormat() {
    static const QString format = [] {
        QString f = QLocale::system().timeFormat(QLocale::LongFormat);
        f.remove(QRegularExpression(QStringLiteral("\\s*\\(?t+\\)?")));
        return f.trimmed();
    }();
    return format;
}

// The clock shows whole seconds: it wakes just after each second begins, so the time shown is
// never more than a few milliseconds behind and the program sleeps in between.
constexpr int TickSlackMs = 5;
int untilNextSecond(const QTime& now) {
    return 1000 - now.msec() + TickSlackMs;
}

} // namespace

// The program's font must be the application's before the window's own widget is made: a
// window made first starts in the desktop's default font, its status bar measures that font
// (loading a font the program never shows), and every widget is told of the change afterwards.
QWidget* FormMenuUtama::readyParent(QWidget* parent) {
    Look::ensureReady();
    return parent;
}

FormMenuUtama::FormMenuUtama(QWidget* parent) : QMainWindow(readyParent(parent)) {
    setObjectName(QStringLiteral("FormMenuUtama"));
    setWindowTitle(QStringLiteral("MenuUtamaAplikasiJagawisma"));
    buildMenus();
    buildStatusBar();
    buildBackground();
    Look::applyMainWindow(this);
    resize(px(14535), px(7935) + menuBar()->sizeHint().height());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &FormMenuUtama::Timer1_Timer);
    // The first tick comes at once, so the clock is not blank for up to a second.
    Timer1->start(0);
    // A guard's first record form would otherwise load its fonts while opening.
    Look::prepareFormFontsAfterFirstPaint(this);

    Form_Load();
}

FormMenuUtama::~FormMenuUtama() = default;

void FormMenuUtama::buildMenus() {
    auto item = [this](QMenu* menu, QAction*& slot, const char* name, const char* caption,
                       void (FormMenuUtama::*handler)()) {
        slot = menu ? menu->addAction(QString::fromUtf8(caption))
                    : menuBar()->addAction(QString::fromUtf8(caption));
        slot->setObjectName(QString::fromUtf8(name));
        connect(slot, &QAction::triggered, this, handler);
    };
    // Captions are set as plain text: no '&', so no character becomes an access key.
    MnFile = menuBar()->addMenu(QStringLiteral("File"));
    MnFile->setObjectName(QStringLiteral("MnFile"));
    MnFile->menuAction()->setObjectName(QStringLiteral("MnFile"));
    item(MnFile, MnLogin, "MnLogin", "Login", &FormMenuUtama::MnLogin_Click);
    item(MnFile, MnLogout, "MnLogout", "Logout", &FormMenuUtama::MnLogout_Click);
    item(MnFile, MnKeluar, "MnKeluar", "Keluar", &FormMenuUtama::MnKeluar_Click);

    MnMaster = menuBar()->addMenu(QStringLiteral("Master"));
    MnMaster->setObjectName(QStringLiteral("MnMaster"));
    MnMaster->menuAction()->setObjectName(QStringLiteral("MnMaster"));
    item(MnMaster, MnSatpam, "MnSatpam", "Satpam", &FormMenuUtama::MnSatpam_Click);
    item(MnMaster, MnPetugaPos1, "MnPetugaPos1", "PetugasPos1", &FormMenuUtama::MnPetugaPos1_Click);
    item(MnMaster, MnPetugasPos2, "MnPetugasPos2", "PetugasPos2",
         &FormMenuUtama::MnPetugasPos2_Click);
    item(MnMaster, MnPetugasPos3, "MnPetugasPos3", "PetugasPos3",
         &FormMenuUtama::MnPetugasPos3_Click);

    item(nullptr, MnPesan, "MnPesan", "Pesan", &FormMenuUtama::MnPesan_Click);

    // Reports and export, after Pesan; locked and unlocked with Master and Pesan.
    MnLaporan = ReportMenu::add(this);
}

void FormMenuUtama::buildStatusBar() {
    STBar = new QStatusBar(this);
    STBar->setObjectName(QStringLiteral("STBar"));
    STBar->setSizeGripEnabled(false);
    STBar->setFixedHeight(px(375));
    int number = 1;
    for (const PanelSetup& setup : Panels) {
        auto* panel = new QLabel(QString::fromUtf8(setup.text), STBar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(number));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(px(setup.widthTwips));
        panel->setTextFormat(Qt::PlainText);
        // The last panel takes whatever width the window has beyond the stored widths.
        STBar->addWidget(panel, number == 10 ? 1 : 0);
        panels.append(panel);
        ++number;
    }
    setStatusBar(STBar);
}

void FormMenuUtama::buildBackground() {
    setCentralWidget(Look::mainBackground(this));
}

QString FormMenuUtama::panelText(int panel) const {
    return panels.at(panel - 1)->text();
}

void FormMenuUtama::setPanelText(int panel, const QString& text) {
    panels.at(panel - 1)->setText(text);
}

RecordForm* FormMenuUtama::recordForm(const QString& objectName) const {
    for (RecordForm* form :
         {formSatpam.data(), formPos1.data(), formPos2.data(), formPos3.data(), formPesan.data()}) {
        if (form && form->objectName() == objectName)
            return form;
    }
    return nullptr;
}

void FormMenuUtama::Form_Load() {
    Terkunci();
}

void FormMenuUtama::Terkunci() {
    MnLogin->setEnabled(true);
    MnLogout->setEnabled(false);
    MnMaster->menuAction()->setEnabled(false);
    MnPesan->setEnabled(false);
    MnLaporan->menuAction()->setEnabled(false);
    setPanelText(2, QString());
    setPanelText(4, QString());
    setPanelText(6, QString());
}

void FormMenuUtama::Terbuka() {
    MnLogin->setEnabled(false);
    MnLogout->setEnabled(true);
    MnMaster->menuAction()->setEnabled(true);
    MnPesan->setEnabled(true);
    DailyBackup::startIfDue(this);
    MnLaporan->menuAction()->setEnabled(true);
}

void FormMenuUtama::Timer1_Timer() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale& locale = systemLocale();
    showTime(locale.toString(now.time(), timeFormat()));
    if (now.date() != shownDate_) {
        shownDate_ = now.date();
        setPanelText(10, locale.toString(shownDate_, QLocale::ShortFormat));
    }
    Timer1->start(untilNextSecond(now.time()));
}

// A label whose size may change asks the status bar to lay itself out again whenever its text
// changes, and the status bar answers by repainting all ten panels. The clock holds the size the
// layout gave it while the time fits, so each second repaints the clock alone.
void FormMenuUtama::showTime(const QString& text) {
    QLabel* clock = panels.at(7);
    const int indent = clock->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    const bool fits = clock->isVisible() && clock->fontMetrics().horizontalAdvance(text) + indent <=
                                                clock->contentsRect().width();
    if (fits) {
        clock->setFixedSize(clock->size());
    } else {
        clock->setMinimumSize(clock->minimumWidth(), 0);
        clock->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    clock->setText(text);
}

const QLocale& FormMenuUtama::systemLocale() {
    static const QLocale locale = QLocale::system();
    return locale;
}

void FormMenuUtama::MnLogin_Click() {
    // A fresh dialog for every sign-in; it is gone again on every way out.
    FormLogin dialog(this);
    listenTo(dialog);
    dialog.exec();
}

FormLogin* FormMenuUtama::newSignIn() {
    auto* dialog = new FormLogin(this);
    listenTo(*dialog);
    return dialog;
}

void FormMenuUtama::listenTo(FormLogin& dialog) {
    connect(&dialog, &FormLogin::signedIn, this, &FormMenuUtama::signedIn);
}

void FormMenuUtama::signedIn(const QString& kode, const QString& nama, const QString& level) {
    show();
    setPanelText(2, kode);
    setPanelText(4, nama);
    setPanelText(6, level);
    Terbuka();
}

void FormMenuUtama::MnLogout_Click() {
    // The window locks whatever happens next: a logout that could not be journaled must
    // still end the session.
    const QString guard = Session::guard();
    Session::signOut();
    Terkunci();
    // Only a session the journal saw begin has an end to journal.
    if (guard.isEmpty())
        return;
    QSqlError error = Module1::BukaKoneksi();
    if (!error.isValid())
        error = Journal::record(Module1::Koneksi(), Journal::Action::Logout, guard, guard);
    if (error.isValid())
        Toolkit::pesanGalat(this, QStringLiteral("Gagal mencatat Logout"), error);
}

void FormMenuUtama::MnKeluar_Click() {
    Toolkit::akhiriProgram();
}

template <typename Form> void FormMenuUtama::showRecordForm(QPointer<RecordForm>& slot) {
    if (!slot) {
        slot = new Form(this);
        slot->Form_Load();
    }
    slot->exec();
}

void FormMenuUtama::MnSatpam_Click() {
    showRecordForm<FormMasterSatpam>(formSatpam);
}
void FormMenuUtama::MnPetugaPos1_Click() {
    showRecordForm<FormMasterPetugasPos1>(formPos1);
}
void FormMenuUtama::MnPetugasPos2_Click() {
    showRecordForm<FormMasterPetugasPos2>(formPos2);
}
void FormMenuUtama::MnPetugasPos3_Click() {
    showRecordForm<FormMasterPetugasPos3>(formPos3);
}
void FormMenuUtama::MnPesan_Click() {
    showRecordForm<FormPesan>(formPesan);
}

void FormMenuUtama::closeEvent(QCloseEvent* event) {
    // Hidden record forms stay loaded; closing the main window must still end the program.
    event->accept();
    Toolkit::akhiriProgram();
}
