#pragma once

#include <QDialog>
#include <QSqlError>

class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in dialog: the only way out of the locked state. Made afresh for every sign-in
// and gone again on every way out. It says who signed in; the window that opened it
// decides what that unlocks.
class FormLogin : public QDialog {
    Q_OBJECT

public:
    explicit FormLogin(QWidget* parent);

    void CariData();

signals:
    // A guard's code and password matched: the dialog has closed itself.
    void signedIn(const QString& kode, const QString& nama, const QString& level);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    QSqlError recordSignIn(const QString& code, bool accepted);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};
