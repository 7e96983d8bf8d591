#include "formlogin.h"

#include "data/journal.h"
#include "data/module1.h"
#include "data/password.h"
#include "data/session.h"
#include "data/schema.h"
#include "data/statements.h"
#include "data/store.h"
#include "shell/look.h"
#include "shell/messages.h"
#include "shell/toolkit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Toolkit::twips;

namespace {

const QString& WrongPair = Messages::KodeAtauPasswordSalah;

} // namespace

FormLogin::FormLogin(QWidget* parent) : QDialog(parent) {
    Look::ensureReady();
    setObjectName(QStringLiteral("FormLogin"));
    setWindowTitle(QStringLiteral("Form Login"));
    setFixedSize(Toolkit::px(5280), Toolkit::px(3090));

    auto label = [this](QLabel*& slot, const char* name, const char* caption, QRect geometry) {
        slot = new QLabel(QString::fromUtf8(caption), this);
        slot->setObjectName(QString::fromUtf8(name));
        slot->setGeometry(geometry);
    };
    label(Label3, "Label3", "FORM LOGIN", twips(240, 120, 2415, 375));
    label(Label1, "Label1", "Kode Satpam", twips(360, 720, 1695, 375));
    label(Label2, "Label2", "Password", twips(360, 1560, 1695, 375));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips(2040, 720, 2655, 375));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(twips(2040, 1560, 2655, 375));

    auto button = [this](QPushButton*& slot, const char* name, const char* caption, QRect geometry,
                         void (FormLogin::*handler)()) {
        slot = new QPushButton(QString::fromUtf8(caption), this);
        slot->setObjectName(QString::fromUtf8(name));
        slot->setGeometry(geometry);
        // Neither button is the default: Enter in a field presses nothing.
        slot->setAutoDefault(false);
        slot->setDefault(false);
        connect(slot, &QPushButton::clicked, this, handler);
    };
    button(Command1, "Command1", "Login", twips(600, 2280, 1335, 615), &FormLogin::Command1_Click);
    button(Command2, "Command2", "Cancel", twips(2040, 2280, 1335, 615),
           &FormLogin::Command2_Click);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);

    Look::makeBorderless(this, Look::Centre::Screen);
    Look::setWindow(this, Look::highlightedText());
    Look::styleOpaqueLabel(Label3, Look::buttonFace(), true);
    Look::styleFieldLabel(Label1, QColor(255, 255, 255));
    Look::styleFieldLabel(Label2, Look::highlightedText());
    Look::setButtonColour(Command1, QColor(0, 255, 0));
    Look::setButtonColour(Command2, QColor(255, 0, 0));
    Look::stylePasswordField(Text2);

    Form_Load();
}

void FormLogin::Form_Load() {
    Text2->setEchoMode(QLineEdit::Password);
}

void FormLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void FormLogin::keyPressEvent(QKeyEvent* event) {
    // Neither button is the cancel button: Escape leaves the dialog as it is.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormLogin::Form_Activate() {
    Text1->clear();
    Text2->clear();
    Text1->setFocus();
}

void FormLogin::Command1_Click() {
    CariData();
}

void FormLogin::Command2_Click() {
    close();
}

// Every sign-in, let in or refused, is a journal entry under the code that was typed; a
// sign-in that cannot be journaled does not happen.
QSqlError FormLogin::recordSignIn(const QString& code, bool accepted) {
    const QString& what = accepted ? Journal::Action::SignIn : Journal::Action::SignInFailed;
    if (QSqlError error = Journal::record(Module1::Koneksi(), what, code, code); error.isValid())
        return error;
    if (accepted)
        Session::signIn(code);
    return {};
}

void FormLogin::CariData() {
    const QString& action = Messages::GagalPeriksaKode;
    if (QSqlError error = Module1::BukaKoneksi(); error.isValid()) {
        Toolkit::pesanGalat(this, action, error);
        return;
    }
    const QString code = Text1->text();
    const QString typed = Text2->text();
    QSqlQuery& rs = Module1::RsSatpam();
    if (QSqlError error = Store::open(rs, Statements::SignIn, {code}); error.isValid()) {
        Toolkit::pesanGalat(
            this, action, Schema::explain(Module1::Koneksi(), QStringLiteral("TBL_SATPAM"), error));
        return;
    }
    // Codes are the table's key, but rows written by other programs may repeat one: the
    // first row whose hash accepts the password signs in.
    bool checked = false;
    while (rs.next()) {
        checked = true;
        if (!Password::check(rs.value(QStringLiteral("PasswordSatpam")).toString(), typed))
            continue;
        const QString kode = rs.value(QStringLiteral("KodeSatpam")).toString();
        const QString nama = rs.value(QStringLiteral("NamaSatpam")).toString();
        const QString level = rs.value(QStringLiteral("LevelSatpam")).toString();
        // Left open, the lookup would keep a read lock that stops every other program saving.
        rs.finish();
        if (QSqlError error = recordSignIn(kode, true); error.isValid()) {
            Toolkit::pesanGalat(this, action, error);
            return;
        }
        close();
        emit signedIn(kode, nama, level);
        return;
    }
    if (rs.lastError().isValid()) {
        Toolkit::pesanGalat(this, action, rs.lastError());
        return;
    }
    // A code that matches no row costs the same work as a wrong password, so that the time
    // of the answer does not tell which codes exist.
    if (!checked)
        Password::checkNone(typed);
    rs.finish();
    if (QSqlError error = recordSignIn(code, false); error.isValid()) {
        Toolkit::pesanGalat(this, action, error);
        return;
    }
    Toolkit::pesan(this, WrongPair);
    Text1->setFocus();
}
