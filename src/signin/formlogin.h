#pragma once

#include <QDialog>
#include <QSqlError>

class FormMenuUtama;
class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in dialog: the only way out of the locked state. Made afresh for every sign-in
// and gone again on every way out.
class FormLogin : public QDialog {
    Q_OBJECT

public:
    explicit FormLogin(FormMenuUtama* menuUtama);

    void CariData();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    QSqlError recordSignIn(const QString& code, bool accepted);

    FormMenuUtama* menuUtama;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};
