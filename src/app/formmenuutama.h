#pragma once

#include <QDate>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>

class FormLogin;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class RecordForm;

// The main window: menus, the status bar with the signed-in guard and the clock, and the
// lock. The lock lives only in the menus' enabled flags and in panels 2, 4 and 6.
class FormMenuUtama : public QMainWindow {
    Q_OBJECT

public:
    explicit FormMenuUtama(QWidget* parent = nullptr);
    ~FormMenuUtama() override;

    void Terkunci();
    void Terbuka();

    // A sign-in dialog over this window whose success unlocks it. The caller shows it and
    // owns it (parented to the window).
    FormLogin* newSignIn();

    // Status bar panels are numbered from 1 to 10.
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

    // The record forms made so far (null until first used).
    RecordForm* recordForm(const QString& objectName) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static QWidget* readyParent(QWidget* parent);
    void Form_Load();
    void Timer1_Timer();
    void showTime(const QString& text);
    void MnLogin_Click();
    void listenTo(FormLogin& dialog);
    void signedIn(const QString& kode, const QString& nama, const QString& level);
    void MnLogout_Click();
    void MnKeluar_Click();
    void MnSatpam_Click();
    void MnPetugaPos1_Click();
    void MnPetugasPos2_Click();
    void MnPetugasPos3_Click();
    void MnPesan_Click();

    template <typename Form> void showRecordForm(QPointer<RecordForm>& slot);

    void buildMenus();
    void buildStatusBar();
    void buildBackground();

    QMenu* MnFile = nullptr;
    QMenu* MnMaster = nullptr;
    QMenu* MnLaporan = nullptr; // reports/reportmenu
    QAction* MnLogin = nullptr;
    QAction* MnLogout = nullptr;
    QAction* MnKeluar = nullptr;
    QAction* MnSatpam = nullptr;
    QAction* MnPetugaPos1 = nullptr;
    QAction* MnPetugasPos2 = nullptr;
    QAction* MnPetugasPos3 = nullptr;
    QAction* MnPesan = nullptr;
    QStatusBar* STBar = nullptr;
    QList<QLabel*> panels;
    QTimer* Timer1 = nullptr;
    QDate shownDate_; // the date panel is set again only when the day changes
    static const QLocale& systemLocale();

    QPointer<RecordForm> formSatpam, formPos1, formPos2, formPos3, formPesan;
};
