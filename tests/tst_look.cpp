// The look of the seven windows: where each control stands, its caption, font and colour,
// the window style and placement, the photographs and what shows beyond them.
#include "support/databasetest.h"
#include "support/fixture.h"
#include "support/forms.h"

#include "app/formmenuutama.h"
#include "records/datagrid.h"
#include "shell/bakedpictures.h"
#include "shell/look.h"
#include "shell/toolkit.h"
#include "signin/formlogin.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Layouts are written in twips; every one of them is a whole number of pixels.
QRect pixels(int left, int top, int width, int height) {
    // Fifteen twips make one pixel at the 96 dpi the screen in main is given. A value that is not
    // a multiple of 15 aborts the test program, so a mistyped layout number is found at once.
    // Example: 4680, 0, 10575, 1335 become 312, 0, 705, 89.
    for (int twips : {left, top, width, height}) {
        if (twips % 15 != 0)
            qFatal("%d twips is not a whole pixel", twips);
    }
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// A font as a control is expected to report it: family, size in points and weight.
struct FontSpec {
    const char* family;
    qreal points;
    bool bold;
};

// The fonts the layouts below use.
const FontSpec Sans{"MS Sans Serif", 8.25, false};
const FontSpec SansBold{"MS Sans Serif", 8.25, true};
const FontSpec Title17{"MS Sans Serif", 17.25, true};
const FontSpec Title22{"MS Sans Serif", 22.5, true};
const FontSpec Boli{"MV Boli", 9.75, false};
const FontSpec BoliSmall{"MV Boli", 8.25, false};

// The colour a control is expected to show: its back colour, or transparent (the
// photograph shows through), or nothing to check.
enum class Paint { None, Transparent, Colour };

// One control as the layouts describe it: object name, place in twips, caption, font, expected
// fill and the object name of its parent.
struct Control {
    const char* name;
    QRect twips; // left, top, width, height
    const char* caption;
    FontSpec font;
    Paint paint = Paint::None;
    QColor colour = {};
    const char* parent = nullptr; // the form itself when null
};

// The grey of the four command buttons and of the message form's frame.
QColor grey192() {
    return QColor(192, 192, 192);
}

// Opens a window as the user meets it, over the main window. Record forms are loaded first,
// so their fields are in the initial state and their grids filled.
class OpenWindow {
public:
    // The main window is placed well away from the middle of the 1920 × 1080 screen set up in
    // main, so being centred on it and being centred on the screen can be told apart.
    explicit OpenWindow(const QString& name) {
        menu.setGeometry(40, 30, 1000, 600);
        menu.show();
        if (name == QLatin1String("FormMenuUtama")) {
            window = &menu;
        } else if (name == QLatin1String("FormLogin")) {
            // The sign-in dialog is owned by the main window, as when opened from its menu.
            login = std::make_unique<FormLogin>(&menu);
            login->show();
            window = login.get();
        } else {
            // A record form is opened through FormDriver, with the main window as owner.
            driver = std::make_unique<FormDriver>(formInfo(name), &menu);
            window = driver->form();
        }
    }

    // Declared first, so it is destroyed last, after the members below that were made with it as
    // owner.
    FormMenuUtama menu;
    QWidget* window = nullptr;
    std::unique_ptr<FormLogin> login;
    std::unique_ptr<FormDriver> driver;
};

// The eight rows of a post form: a label column and a field column, each row 360 twips below the
// last from firstTop. Row 0 holds the key field, 405 tall and keyWidth wide; rows 1 to 6 text
// fields 375 tall; row 7 the combo box, 315 tall. Example: firstTop 1200 puts row 3 at 2280 twips,
// 152 pixels.
QList<Control> fieldRows(int labelLeft, int labelWidth, int fieldLeft, int fieldWidth, int keyWidth,
                         int firstTop) {
    const char* const captions[] = {"Kode Pos",   "Nama Tamu", "Alamat",      "Tujuan",
                                    "Keterangan", "Waktu",     "Jumlah Tamu", "Zona"};
    static const char* const labels[] = {"Label1", "Label2", "Label3", "Label4",
                                         "Label5", "Label6", "Label7", "Label8"};
    static const char* const texts[] = {"Text1", "Text2", "Text3", "Text4",
                                        "Text5", "Text6", "Text7"};
    QList<Control> rows;
    for (int row = 0; row < 8; ++row) {
        const int top = firstTop + 360 * row;
        rows.append({labels[row],
                     {labelLeft, top, labelWidth, 375},
                     captions[row],
                     Sans,
                     Paint::Transparent});
        // There are seven text fields only; row 7's field is the combo box.
        if (row == 0)
            rows.append({texts[row], {fieldLeft, top, keyWidth, 405}, "", Sans});
        else if (row < 7)
            rows.append({texts[row], {fieldLeft, top, fieldWidth, 375}, "", Sans});
        else
            rows.append({"Combo1", {fieldLeft, top, fieldWidth, 315}, "", Sans});
    }
    return rows;
}

// Returns the layout row of the named control, so a form can change one of its sizes; a missing
// name aborts the test program.
Control& named(QList<Control>& rows, const char* name) {
    for (Control& c : rows) {
        if (qstrcmp(c.name, name) == 0)
            return c;
    }
    qFatal("no row %s", name);
}

// The four command buttons in the order Input, Edit, Hapus, Tutup, all grey; only the first may
// stand in another parent, such as Frame1.
QList<Control> buttons(const QRect (&places)[4], const char* firstParent = nullptr) {
    const char* const names[] = {"Command1", "Command2", "Command3", "Command4"};
    const char* const captions[] = {"Input", "Edit", "Hapus", "Tutup"};
    QList<Control> rows;
    for (int i = 0; i < 4; ++i)
        rows.append({names[i], places[i], captions[i], Boli, Paint::Colour, grey192(),
                     i == 0 ? firstParent : nullptr});
    return rows;
}

// Builds the table of every window's controls once, on first use, keyed by window name.
const QMap<QString, QList<Control>>& layouts() {
    static const QMap<QString, QList<Control>> all = [] {
        QMap<QString, QList<Control>> m;
        const QColor white(255, 255, 255);

        // The banner stands on the picture surface "Latar"; its font and fill are not checked.
        m["FormMenuUtama"] = {
            {"Picture1", {4680, 0, 10575, 1335}, "", Sans, Paint::None, {}, "Latar"}};

        // The sign-in dialog's labels take their fill from the Look palette and white; its two
        // buttons are green and red.
        m["FormLogin"] = {
            {"Label3",
             {240, 120, 2415, 375},
             "FORM LOGIN",
             SansBold,
             Paint::Colour,
             Look::buttonFace()},
            {"Label1", {360, 720, 1695, 375}, "Kode Satpam", Sans, Paint::Colour, white},
            {"Text1", {2040, 720, 2655, 375}, "", Sans},
            {"Label2",
             {360, 1560, 1695, 375},
             "Password",
             Sans,
             Paint::Colour,
             Look::highlightedText()},
            {"Text2", {2040, 1560, 2655, 375}, "", Sans},
            {"Command1", {600, 2280, 1335, 615}, "Login", Sans, Paint::Colour, QColor(0, 255, 0)},
            {"Command2", {2040, 2280, 1335, 615}, "Cancel", Sans, Paint::Colour, QColor(255, 0, 0)},
        };

        QList<Control> satpam{
            {"Label9",
             {120, 480, 12615, 615},
             "FORM PETUGAS KEAMANAN PT WIRANDAKA",
             Title17,
             Paint::Transparent},
            {"Label1", {120, 1440, 1095, 375}, "Kode Satpam", Sans, Paint::Transparent},
            {"Text1", {1200, 1440, 3855, 405}, "", Sans},
            {"Label2", {120, 1800, 1095, 375}, "Nama", Sans, Paint::Transparent},
            {"Text2", {1200, 1800, 3855, 375}, "", Sans},
            {"Label3", {120, 2160, 1095, 375}, "Password", Sans, Paint::Transparent},
            {"Text3", {1200, 2160, 3855, 375}, "", Sans},
            {"Label4", {120, 2520, 1095, 375}, "Level", Sans, Paint::Transparent},
            {"Combo1", {1200, 2520, 1815, 315}, "", Sans},
            {"Adodc1", {3000, 2520, 2040, 450}, "Adodc1", Sans},
            {"DataGrid1",
             {5400, 1440, 6615, 1455},
             "",
             Sans,
             Paint::Colour,
             Look::windowBackground()},
        };
        satpam += buttons({{240, 3480, 2655, 1215},
                           {3120, 3480, 2895, 1215},
                           {6240, 3480, 2775, 1215},
                           {9240, 3480, 2655, 1215}});
        m["FormMasterSatpam"] = satpam;

        QList<Control> pos1{{"Label9",
                             {240, 240, 12615, 735},
                             "FORM POS KEAMANAN 1 PT WIRANDAKA",
                             Title22,
                             Paint::Transparent}};
        // Post 1's labels start at 3480 twips and its fields at 6960; Label7 is wider than the
        // others.
        pos1 += fieldRows(3480, 3495, 6960, 5535, 3255, 1200);
        named(pos1, "Label7").twips.setWidth(3615);
        pos1 += {{"Adodc1", {10200, 1200, 2280, 495}, "Adodc1", Sans},
                 {"DataGrid1",
                  {120, 4440, 12615, 3255},
                  "",
                  Sans,
                  Paint::Colour,
                  QColor(128, 128, 128)}};
        pos1 += buttons({{120, 1200, 1215, 1095},
                         {120, 3120, 1215, 1095},
                         {1680, 1200, 1335, 1095},
                         {1680, 3120, 1335, 1095}});
        m["FormMasterPetugasPos1"] = pos1;

        QList<Control> pos2{{"Label9",
                             {0, 240, 12495, 735},
                             "FORM POS KEAMANAN 2 PT WIRANDAKA",
                             Title22,
                             Paint::Transparent}};
        // Post 2 has its label column near the left edge, with Label4 wider than the rest.
        pos2 += fieldRows(240, 1455, 1680, 4335, 2295, 1200);
        named(pos2, "Label4").twips.setWidth(1575);
        pos2 += {{"Adodc1", {3840, 1200, 2160, 375}, "Adodc1", Sans},
                 {"DataGrid1",
                  {240, 4320, 12615, 3015},
                  "",
                  Sans,
                  Paint::Colour,
                  Look::windowBackground()}};
        pos2 += buttons({{6240, 1200, 1215, 1215},
                         {7680, 1200, 1335, 1215},
                         {9240, 1200, 1335, 1215},
                         {10800, 1200, 1215, 1215}});
        // Button 3 of post 2 uses the smaller font.
        named(pos2, "Command3").font = BoliSmall;
        m["FormMasterPetugasPos2"] = pos2;

        QList<Control> pos3{{"Label9",
                             {600, 120, 12495, 735},
                             "FORM POS KEAMANAN 3 PT WIRANDAKA",
                             Title22,
                             Paint::Transparent}};
        // Post 3's Label1 is narrower and Label8 shorter than the other labels.
        pos3 += fieldRows(240, 2775, 3000, 5055, 3135, 1080);
        named(pos3, "Label1").twips.setWidth(2895);
        named(pos3, "Label8").twips.setHeight(255);
        pos3 += {{"Adodc1", {6120, 1080, 1920, 375}, "Adodc1", Sans},
                 {"Frame1",
                  {8280, 1080, 5295, 2895},
                  "Frame1",
                  Sans,
                  Paint::Colour,
                  QColor(224, 224, 224)},
                 {"DataGrid1",
                  {120, 4080, 13335, 3135},
                  "",
                  Sans,
                  Paint::Colour,
                  Look::windowBackground()}};
        // Post 3's first button stands in Frame1; the other three stand on the form itself.
        pos3 += buttons({{360, 240, 2295, 1095},
                         {8640, 2640, 2295, 1095},
                         {11280, 2640, 1935, 1095},
                         {11280, 1320, 1935, 1095}},
                        "Frame1");
        m["FormMasterPetugasPos3"] = pos3;

        // The message form's fields do not follow fieldRows, so each is listed; captions are
        // compared exactly, leading space included.
        QList<Control> pesan{
            {"Label9",
             {0, 120, 12495, 735},
             "FORM PESAN KEAMANAN PT WIRANDAKA",
             Title22,
             Paint::Transparent},
            {"Label1", {5160, 1320, 2415, 375}, "Kode Pesan", Sans, Paint::Transparent},
            {"Label2", {5160, 1680, 2295, 375}, "Nama Petugas", Sans, Paint::Transparent},
            {"Label3", {5160, 2040, 2295, 375}, " Pesan", Sans, Paint::Transparent},
            {"Label4", {5160, 2400, 2295, 375}, "No Telp", Sans, Paint::Transparent},
            {"Label8", {5160, 2760, 2295, 375}, "Status", Sans, Paint::Transparent},
            {"Text1", {7440, 1320, 2775, 405}, "", Sans},
            {"Text2", {7440, 1680, 4935, 495}, "", Sans},
            {"Text3", {7440, 2040, 4935, 375}, "", Sans},
            {"Text4", {7440, 2400, 4935, 375}, "", Sans},
            {"Combo1", {7440, 2760, 4935, 315}, "", Sans},
            {"Adodc1", {10200, 1320, 2160, 375}, "Adodc1", Sans},
            {"Frame1", {120, 1080, 4695, 2775}, "Frame1", Sans, Paint::Colour, grey192()},
            {"DataGrid1",
             {0, 3960, 12615, 2775},
             "",
             Sans,
             Paint::Colour,
             Look::windowBackground()},
        };
        // As on post 3, only the first button stands in Frame1.
        pesan += buttons({{240, 240, 1935, 1095},
                          {360, 2520, 1935, 1095},
                          {2520, 1320, 2055, 1095},
                          {2520, 2520, 2055, 1095}},
                         "Frame1");
        m["FormPesan"] = pesan;
        return m;
    }();
    return all;
}

// What the user reads on a control.
QString captionOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* text = qobject_cast<QLineEdit*>(w))
        return text->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* frame = qobject_cast<QGroupBox*>(w))
        return frame->title();
    if (w->objectName() == QLatin1String("Adodc1"))
        return child<QLabel>(w, "Adodc1Caption")->text();
    return QString();
}

// The data strip's font is that of its caption label.
QFont fontOf(QWidget* w) {
    if (w->objectName() == QLatin1String("Adodc1"))
        return child<QLabel>(w, "Adodc1Caption")->font();
    return w->font();
}

// The colour a control fills its background with, and whether it fills it at all.
QColor backOf(QWidget* w) {
    // Buttons fill with the Button colour and tables with Base; any other control fills with its
    // Window colour only when it fills its background at all, and otherwise counts as transparent.
    if (qobject_cast<QAbstractButton*>(w))
        return w->palette().color(QPalette::Button);
    if (qobject_cast<QTableView*>(w))
        return w->palette().color(QPalette::Base);
    return w->autoFillBackground() ? w->palette().color(QPalette::Window) : QColor(Qt::transparent);
}

// The seven windows whose layouts are checked.
const char* const AllWindows[] = {"FormMenuUtama",
                                  "FormLogin",
                                  "FormMasterSatpam",
                                  "FormMasterPetugasPos1",
                                  "FormMasterPetugasPos2",
                                  "FormMasterPetugasPos3",
                                  "FormPesan"};

void addRecordFormRows() {
    // One case per record form, for the tests that open each in turn.
    QTest::addColumn<QString>("window");
    for (const FormInfo& info : recordForms())
        QTest::newRow(qPrintable(info.name)) << info.name;
}

// A picture as kept in the repository: the program's resources, or for the main window's two,
// which are compiled in already decoded, the file they were decoded from.
QPixmap sourcePicture(const QString& name) {
    const QPixmap resource = Look::picture(name);
    if (!resource.isNull())
        return resource;
    // JAGAWISMA_PICTURES_DIR is a path given to the compiler.
    return QPixmap(QStringLiteral(JAGAWISMA_PICTURES_DIR "/") + name);
}

// The contrast ratio of two colours, as the accessibility guidelines measure it (1 to 21).
double contrast(const QColor& a, const QColor& b) {
    // Each channel is scaled to 0–1, linearised and weighted; the ratio adds 0.05 to both sides.
    // Example: white has luminance 1 and black 0, giving 1.05 / 0.05 = 21; two equal colours give
    // 1.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The first row of an area, from the top, where a pixel is dark (a letter's top).
int firstDarkRow(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A pixel counts as dark when it is more than half opaque with a grey level under 90;
            // the area is scanned row by row from the top, and -1 means it holds no dark pixel.
            if (qAlpha(p) > 128 && qGray(p) < 90)
                return y;
        }
    }
    return -1;
}

QImage asArgb(const QPixmap& pixmap) {
    // Both images of a comparison are brought to one format, so QImage's == compares pixels rather
    // than storage.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestLook : public DatabaseTest {
    Q_OBJECT

private slots:
    void initTestCase() { Look::ensureReady(); }
    void init() {
        DatabaseTest::init();
        // Rows in every table, so that opening shows empty fields over a filled grid.
        fixture->addGuard("S01", "Budi", "ADMIN", "rahasia");
        // One visitor row, P1, in each post table.
        for (const char* table : {"TBL_PETUGAS", "TBL_POS2", "TBL_POS3"})
            fixture->exec(QStringLiteral("insert into %1 values ('P1','a','b','c','d','e','1',"
                                         "'ZONA BIRU')")
                              .arg(QLatin1String(table)));
        fixture->exec("insert into TBL_PESAN values ('M1','a','b','c','GAGAL')");
    }
    void cleanup() {
        // The recorded messages are taken before the base cleanup; a test fails if opening or
        // using its windows showed any message.
        const QStringList told = recorder ? recorder->messages : QStringList();
        DatabaseTest::cleanup();
        QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
    }

    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void centred_data();
    void centred();
    void backColourBeyondPhotograph_data() { addRecordFormRows(); }
    void backColourBeyondPhotograph();
    void photographAroundLabelText_data() { addRecordFormRows(); }
    void photographAroundLabelText();
    void signInColoursShow();
    void iconsByRoleStayWithCaption_data();
    void iconsByRoleStayWithCaption();
    void captionsFit_data() { addRecordFormRows(); }
    void captionsFit();
    void dataControlStrip_data() { addRecordFormRows(); }
    void dataControlStrip();
    void disabledButtonsReadable_data();
    void disabledButtonsReadable();
    void gridRowsAreOneLine_data() { addRecordFormRows(); }
    void gridRowsAreOneLine();
    void gridColumnsFit_data() { addRecordFormRows(); }
    void gridColumnsFit();
    void tabLeavesGrid_data() { addRecordFormRows(); }
    void tabLeavesGrid();
    void passwordsShowStars_data();
    void passwordsShowStars();
    void tallFieldLevelWithLabel();
    void oneFontEverywhere();
    void messageBoxPlain();
    void placedWhereShown_data();
    void placedWhereShown();
    void hugeValueCutInGrid();
};

void TestLook::windows_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("borderless");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QString>("picture");
    // The size is given in twips and goes through pixels.
    auto row = [](const char* window, const char* caption, int w, int h, bool borderless,
                  QColor back, const char* picture) {
        QTest::newRow(window) << QString::fromLatin1(window) << QString::fromLatin1(caption)
                              << pixels(0, 0, w, h).size() << borderless << back
                              << QString::fromLatin1(picture);
    };
    // The main window alone is not borderless.
    row("FormMenuUtama", "MenuUtamaAplikasiJagawisma", 14535, 7935, false, Look::buttonFace(),
        "kawasan_1336x670.jpg");
    // The sign-in dialog has no photograph.
    row("FormLogin", "Form Login", 5280, 3090, true, Look::highlightedText(), "");
    row("FormMasterSatpam", "Form Satpam", 12855, 7530, true, Look::buttonFace(),
        "kawasan_1000x501.jpg");
    row("FormMasterPetugasPos1", "POS KEAMANAN 1", 14100, 8400, true, Look::buttonFace(),
        "kawasan_1995x1000.jpg");
    row("FormMasterPetugasPos2", "POS 2", 12945, 8025, true, QColor(255, 255, 255),
        "kawasan_1000x501.jpg");
    row("FormMasterPetugasPos3", "POS 3", 13995, 7620, true, Look::buttonFace(),
        "kawasan_1000x501.jpg");
    row("FormPesan", "Form Pemberitahuan", 12810, 7890, true, Look::buttonFace(),
        "kawasan_1000x501.jpg");
}

void TestLook::windows() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, borderless);
    QFETCH(QColor, back);
    QFETCH(QString, picture);
    if (window == "FormMenuUtama") {
        // Restored, the main window has its stored client size below the menu bar.
        FormMenuUtama w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The client size excludes the menu bar, so the window's height is compared without it.
        QCOMPARE(QSize(w.width(), w.height() - w.menuBar()->height()), client);
    }
    OpenWindow open(window);
    QWidget* w = open.window;
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(bool(w->windowFlags() & Qt::FramelessWindowHint), borderless);
    // The platform draws a frame around every window that asks for one.
    QCOMPARE(w->frameGeometry() == w->geometry(), borderless);
    if (borderless) {
        // A borderless window's size is its client size.
        QCOMPARE(w->size(), client);
        // Fixed: there is nothing to drag, and no size to change to.
        QCOMPARE(w->minimumSize(), client);
        QCOMPARE(w->maximumSize(), client);
        QCOMPARE(w->palette().color(QPalette::Window), back);
    }
    // The photograph is drawn by a PictureSurface named "Latar"; the sign-in dialog has none.
    auto* surface = w->findChild<Look::PictureSurface*>("Latar");
    if (picture.isEmpty()) {
        QVERIFY(!surface);
        return;
    }
    QVERIFY(surface);
    QCOMPARE(surface->palette().color(QPalette::Window), back);
    QVERIFY(!sourcePicture(picture).isNull());
    // Drawn at its own size from the top left: a window of fixed size holds only the part of
    // the photograph it shows, pixel for pixel as the whole picture has it there.
    const QImage whole = sourcePicture(picture).toImage();
    // A borderless window shows only the part of the photograph within its size; the main window
    // keeps the whole picture. Example: the message form, 854 pixels wide and 526 tall, keeps 854
    // × 501 of a 1000 × 501 picture.
    const QRect shown =
        borderless ? whole.rect().intersected(QRect(QPoint(0, 0), w->size())) : whole.rect();
    QCOMPARE(surface->picture().size(), shown.size());
    QCOMPARE(surface->picture().toImage(), whole.copy(shown));
    if (borderless) {
        // Every form's photograph is linked in already decoded and read in place: opening a
        // form decodes no picture and copies none.
        const QImage baked = BakedPictures::find(picture).image;
        QVERIFY2(!baked.isNull(), qPrintable(picture + " is not baked"));
        // The same pixel buffer: the surface reads the linked-in image where it lies.
        QCOMPARE(surface->image().constBits(), baked.constBits());
        // Opaque, so held at three bytes a pixel: a quarter less memory, the same colours.
        QCOMPARE(baked.format(), QImage::Format_RGB888);
        // The surface covers the whole window.
        QCOMPARE(surface->geometry(), w->rect());
        // Beneath every control.
        QCOMPARE(w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), surface);
    }
}

void TestLook::controls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("paint");
    QTest::addColumn<QColor>("colour");
    // One case per control of every window, its place turned into pixels and its parent defaulting
    // to the window's name.
    for (const char* window : AllWindows) {
        for (const Control& c : layouts()[QString::fromLatin1(window)]) {
            const QRect& t = c.twips;
            QTest::addRow("%s %s", window, c.name)
                << QString::fromLatin1(window) << QString::fromLatin1(c.name)
                << QString::fromLatin1(c.parent ? c.parent : window)
                << pixels(t.x(), t.y(), t.width(), t.height()) << QString::fromUtf8(c.caption)
                << QString::fromLatin1(c.font.family) << c.font.points << c.font.bold
                << int(c.paint) << c.colour;
        }
    }
}

void TestLook::controls() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(int, paint);
    QFETCH(QColor, colour);
    OpenWindow open(window);
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    auto* w = child<QWidget>(open.window, control);
    // A control with no parent named in its row stands on the form, whose object name is the
    // window name.
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    QVERIFY(w->isVisible());
    QCOMPARE(captionOf(w), caption);
    // The banner's font is not checked.
    if (control != "Picture1") {
        const QFont font = fontOf(w);
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
    }
    // The Paint value came through the data table as an int.
    switch (Paint(paint)) {
    case Paint::None:
        break;
    case Paint::Transparent:
        QCOMPARE(backOf(w), QColor(Qt::transparent));
        break;
    case Paint::Colour:
        QCOMPARE(backOf(w), colour);
        break;
    }
    if (auto* label = qobject_cast<QLabel*>(w); label && control != "Picture1") {
        // Titles are each form's Label9 and the sign-in dialog's Label3.
        const bool title = control == "Label9" || (window == "FormLogin" && control == "Label3");
        // Field labels stand in a single-line box; titles have none.
        QCOMPARE(label->frameShape(), title ? QFrame::NoFrame : QFrame::Box);
        if (!title)
            QCOMPARE(label->lineWidth(), 1);
        // Titles are centred; every other label is left-aligned.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                 control == "Label9" ? Qt::AlignHCenter : Qt::AlignLeft);
        if (control == "Label9")
            QCOMPARE(label->palette().color(QPalette::WindowText), Look::buttonText());
    }
    if (control == "Picture1") {
        auto* banner = qobject_cast<QLabel*>(w);
        // The banner is 700 × 107 pixels.
        QCOMPARE(banner->pixmap().size(), QSize(700, 107));
        // The banner is linked in already decoded: pixel for pixel the picture it was made of.
        QCOMPARE(banner->pixmap().toImage(), sourcePicture(QStringLiteral("banner.png")).toImage());
        // Compiled in once: not a second time among the resources.
        QVERIFY(Look::picture(QStringLiteral("banner.png")).isNull());
        QVERIFY(Look::picture(QStringLiteral("kawasan_1336x670.jpg")).isNull());
        QCOMPARE(banner->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }
}

// The sign-in dialog and the record forms are centred on the screen, except post 3, which is
// centred on its owner.
void TestLook::centred_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("onOwner");
    QTest::newRow("FormLogin") << "FormLogin" << false;
    for (const FormInfo& info : recordForms())
        QTest::newRow(qPrintable(info.name)) << info.name << (info.name == "FormMasterPetugasPos3");
}

void TestLook::centred() {
    QFETCH(QString, window);
    QFETCH(bool, onOwner);
    OpenWindow open(window);
    QWidget* w = open.window;
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect screen = open.menu.screen()->availableGeometry();
    // The owner stands well away from the middle of the screen, so the two differ.
    QVERIFY((open.menu.frameGeometry().center() - screen.center()).manhattanLength() > 200);
    // Checked on the first showing and again after the owner has moved.
    for (int showing = 0; showing < 2; ++showing) {
        // Computed afresh each time, since the owner moves between showings.
        const QPoint expected = onOwner ? open.menu.frameGeometry().center() : screen.center();
        const QPoint offset = w->frameGeometry().center() - expected;
        // One pixel either way allows for halving an odd size.
        QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                 qPrintable(QStringLiteral("showing %1: off by %2, %3")
                                .arg(showing)
                                .arg(offset.x())
                                .arg(offset.y())));
        // Shown again after the owner moved: placed afresh.
        w->hide();
        // The owner moves by 120, 90 while the form is hidden.
        open.menu.move(open.menu.pos() + QPoint(120, 90));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
}

// The form as drawn, compared pixel by pixel with its photograph near the bottom.
void TestLook::backColourBeyondPhotograph() {
    QFETCH(QString, window);
    OpenWindow open(window);
    QWidget* form = open.window;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QImage photo =
        form->findChild<Look::PictureSurface*>("Latar")->picture().toImage().convertToFormat(
            QImage::Format_RGB32);
    // Both images are in RGB32, so the comparison sees colour only.
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), form->size());
    const QColor back = form->palette().color(QPalette::Window);
    // No control stands in the bottom rows of a form: there the photograph shows pixel for
    // pixel from the top-left corner, and below its last row the back colour.
    QList<int> rows{shown.height() - 3, shown.height() - 2, shown.height() - 1};
    for (int y = photo.height() - 2; y < shown.height(); ++y)
        rows.append(y);
    for (int y : rows) {
        for (int x = 0; x < shown.width(); x += 5) {
            const QColor expected =
                y < photo.height() && x < photo.width() ? QColor(photo.pixel(x, y)) : back;
            const QColor seen(shown.pixel(x, y));
            QVERIFY2(seen == expected, qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                                      .arg(x)
                                                      .arg(y)
                                                      .arg(seen.name(), expected.name())));
        }
    }
    // The message form is 526 pixels tall and its photograph 501, leaving a strip of 25 pixels,
    // 375 twips, in the button-face colour.
    if (window == "FormPesan") {
        QCOMPARE(shown.height() - photo.height(), 375 / 15);
        for (int y = photo.height(); y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); x += 3)
                QCOMPARE(QColor(shown.pixel(x, y)), Look::buttonFace());
        }
    }
}

// Field labels are transparent: near their top-left corner the drawn form must show the
// photograph's own pixels.
void TestLook::photographAroundLabelText() {
    QFETCH(QString, window);
    OpenWindow open(window);
    QWidget* form = open.window;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QImage photo =
        form->findChild<Look::PictureSurface*>("Latar")->picture().toImage().convertToFormat(
            QImage::Format_RGB32);
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QLabel* label : form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // Only the controls named Label are checked.
        if (!label->objectName().startsWith("Label"))
            continue;
        // Inside the border, above the letters, and left of any field laid over the label.
        const QRect r = label->geometry();
        const int y = r.top() + 2;
        for (int x = r.left() + 2; x < r.left() + r.width() / 2; ++x) {
            QVERIFY2(
                shown.pixel(x, y) == photo.pixel(x, y),
                qPrintable(QStringLiteral("%1 at %2,%3").arg(label->objectName()).arg(x).arg(y)));
        }
    }
}

// The sign-in dialog drawn whole; each label's fill shows two pixels inside its corner.
void TestLook::signInColoursShow() {
    OpenWindow open("FormLogin");
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    const QImage shown = open.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The colour at an offset from a control's top-left corner in the drawn dialog.
    auto at = [&](const char* name, int dx, int dy) {
        const QRect r = child<QWidget>(open.window, name)->geometry();
        return QColor(shown.pixel(r.left() + dx, r.top() + dy));
    };
    QCOMPARE(at("Label3", 2, 2), Look::buttonFace());
    QCOMPARE(at("Label1", 2, 2), QColor(255, 255, 255));
    QCOMPARE(at("Label2", 2, 2), Look::highlightedText());
    // The dialog's own back colour, between the controls.
    QCOMPARE(QColor(shown.pixel(5, shown.height() - 5)), Look::highlightedText());
    // The styles shade a button's face; its colour must still be plainly green or red.
    const QColor login = at("Command1", 10, 20);
    const QColor cancel = at("Command2", 10, 20);
    // Plainly green or red: the main channel above 180 and the other two below 90.
    QVERIFY2(login.green() > 180 && login.red() < 90 && login.blue() < 90,
             qPrintable(login.name()));
    QVERIFY2(cancel.red() > 180 && cancel.green() < 90 && cancel.blue() < 90,
             qPrintable(cancel.name()));
    // The sign-in buttons have no icons.
    for (const char* name : {"Command1", "Command2"})
        QVERIFY(child<QAbstractButton>(open.window, name)->icon().isNull());
}

// Every record form's four buttons with their icons and the caption each shows once an action is
// pending; post 3's first button has a green icon.
void TestLook::iconsByRoleStayWithCaption_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("pending");
    const char* const icons[] = {"input.bmp", "edit.jpg", "hapus.jpg", "tutup.jpg"};
    const char* const pending[] = {"Simpan", "Simpan", "Delete", "Batal"};
    for (const FormInfo& info : recordForms()) {
        for (int b = 1; b <= 4; ++b) {
            const bool green = b == 1 && info.name == "FormMasterPetugasPos3";
            QTest::addRow("%s Command%d", qPrintable(info.name), b)
                << info.name << b << QString::fromLatin1(green ? "input_hijau.jpg" : icons[b - 1])
                << QString::fromLatin1(pending[b - 1]);
        }
    }
}

void TestLook::iconsByRoleStayWithCaption() {
    QFETCH(QString, window);
    QFETCH(int, button);
    QFETCH(QString, icon);
    QFETCH(QString, pending);
    OpenWindow open(window);
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    QAbstractButton* b = open.driver->button(button);
    const QImage expected = asArgb(Look::picture(icon));
    QVERIFY(!expected.isNull());
    // The icon drawn at 50 × 50 matches its picture pixel for pixel.
    QCOMPARE(asArgb(b->icon().pixmap(QSize(50, 50))), expected);
    QCOMPARE(b->iconSize(), QSize(50, 50));
    auto* tool = qobject_cast<QToolButton*>(b);
    QVERIFY(tool);
    QCOMPARE(tool->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // Into a pending state: the caption changes, the picture does not.
    open.driver->press(button == 4 ? 1 : button);
    QCOMPARE(b->text(), pending);
    QCOMPARE(asArgb(b->icon().pixmap(QSize(50, 50))), expected);
}

// Every label's text must fit its box in width and height, and every button must hold each caption
// it can show below its icon.
void TestLook::captionsFit() {
    QFETCH(QString, window);
    OpenWindow open(window);
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    for (QLabel* label : open.window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        // The indent is taken off the width the text may use.
        QVERIFY2(needed <= label->contentsRect().width() - label->indent(),
                 qPrintable(label->objectName()));
        QVERIFY2(label->fontMetrics().height() <= label->contentsRect().height(),
                 qPrintable(label->objectName()));
    }
    // Every caption a button takes in any state fits beside the icon's margins.
    for (int number = 1; number <= 4; ++number) {
        QAbstractButton* b = open.driver->button(number);
        for (const char* caption :
             {"Input", "Edit", "Hapus", "Tutup", "Simpan", "Delete", "Batal"}) {
            // Four pixels are kept free on each side of the caption.
            QVERIFY2(b->fontMetrics().horizontalAdvance(QString::fromLatin1(caption)) <
                         b->width() - 8,
                     qPrintable(b->objectName() + ' ' + caption));
        }
        // The 50-pixel icon, one line of text and six pixels of margin must fit the button's
        // height.
        QVERIFY2(50 + b->fontMetrics().height() + 6 <= b->height(), qPrintable(b->objectName()));
    }
}

// Each form's data strip: its caption visible and wide enough, and four arrows with icons, all
// inside the strip.
void TestLook::dataControlStrip() {
    QFETCH(QString, window);
    OpenWindow open(window);
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    auto* strip = child<QWidget>(open.window, "Adodc1");
    auto* caption = child<QLabel>(strip, "Adodc1Caption");
    QCOMPARE(caption->text(), QStringLiteral("Adodc1"));
    QVERIFY(caption->isVisible());
    QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
    // The four arrows, left to right, the caption between the second and the third.
    QList<QRect> places;
    for (const char* name : {"Adodc1First", "Adodc1Previous", "Adodc1Next", "Adodc1Last"}) {
        auto* arrow = child<QAbstractButton>(strip, name);
        QVERIFY(arrow->isVisible());
        QVERIFY(!arrow->icon().isNull());
        QVERIFY(strip->rect().contains(arrow->geometry()));
        places.append(arrow->geometry());
    }
    QVERIFY(places[0].right() < places[1].left());
    QVERIFY(places[1].right() < caption->geometry().left());
    QVERIFY(caption->geometry().right() < places[2].left());
    QVERIFY(places[2].right() < places[3].left());
    // First and last look different from previous and next.
    QVERIFY(asArgb(child<QAbstractButton>(strip, "Adodc1First")->icon().pixmap(12)) !=
            asArgb(child<QAbstractButton>(strip, "Adodc1Previous")->icon().pixmap(12)));
}

// Each of the three action buttons pressed in turn on every record form.
void TestLook::disabledButtonsReadable_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("pressed");
    const char* const states[] = {"Adding", "Editing", "Deleting"};
    for (const FormInfo& info : recordForms()) {
        for (int b = 1; b <= 3; ++b)
            QTest::addRow("%s %s", qPrintable(info.name), states[b - 1]) << info.name << b;
    }
}

void TestLook::disabledButtonsReadable() {
    QFETCH(QString, window);
    QFETCH(int, pressed);
    OpenWindow open(window);
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    open.driver->press(pressed);
    // Events are let run so the buttons are drawn in their disabled state.
    QApplication::processEvents();
    int disabled = 0;
    for (int number = 1; number <= 3; ++number) {
        QAbstractButton* b = open.driver->button(number);
        if (b->isEnabled())
            continue;
        ++disabled;
        const QImage shown = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The face colour four pixels in from the left at half height, clear of icon and caption.
        const QColor face(shown.pixel(4, shown.height() / 2));
        QCOMPARE(face, Look::lightGrey());
        // The caption lies below the 50-pixel icon: its darkest pixel against the face.
        const QFontMetrics metrics(b->font());
        // The caption band: one text line plus two pixels, ending six pixels above the bottom,
        // four pixels in from each side.
        const QRect caption(4, shown.height() - metrics.height() - 6, shown.width() - 8,
                            metrics.height() + 2);
        QColor darkest = face;
        for (int y = caption.top(); y <= caption.bottom(); ++y) {
            for (int x = caption.left(); x <= caption.right(); ++x) {
                // Finds the darkest pixel in the band, comparing each pixel's grey level with the
                // lightness found so far.
                if (qGray(shown.pixel(x, y)) < darkest.lightness())
                    darkest = QColor(shown.pixel(x, y));
            }
        }
        const double ratio = contrast(darkest, face);
        // At least 2 to 1 between the darkest caption pixel and the face.
        QVERIFY2(ratio >= 2.0, qPrintable(QStringLiteral("%1 caption %2 on %3: contrast %4")
                                              .arg(b->objectName(), darkest.name(), face.name())
                                              .arg(ratio)));
        // The icon: grey, and its background transparent, so no pale square on the face.
        const QImage icon = asArgb(b->icon().pixmap(QSize(50, 50), QIcon::Disabled));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(icon.width() - 1, icon.height() - 1)), 0);
        const QRgb middle = icon.pixel(icon.width() / 2, icon.height() / 2);
        QVERIFY(qAlpha(middle) > 0);
        QCOMPARE(qGreen(middle), qRed(middle));
        QCOMPARE(qBlue(middle), qRed(middle));
    }
    // In each pending state exactly two of the three action buttons are disabled.
    QCOMPARE(disabled, 2);
}

void TestLook::gridRowsAreOneLine() {
    QFETCH(QString, window);
    // A value with spaces, long enough to wrap in any column of the grid.
    fixture->exec(
        QStringLiteral("insert into %1 values (?%2)")
            .arg(formInfo(window).table, QStringLiteral(",?").repeated(formInfo(window).texts)),
        [&] {
            // One placeholder for the key and one per text field; the key ZZ9 is followed by "kata
            // " sixty times, 300 characters, in every text column.
            QStringList row{QStringLiteral("ZZ9")};
            for (int i = 0; i < formInfo(window).texts; ++i)
                row.append(QStringLiteral("kata ").repeated(60));
            return row;
        }());
    OpenWindow open(window);
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    DataGrid* grid = open.driver->grid();
    const int line = QFontMetrics(grid->font()).height();
    // Word wrap is off, so no row grows to hold a long value.
    QVERIFY(!grid->wordWrap());
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const int height = grid->rowHeight(row);
        // Each row is at least one line tall and less than one and a half.
        QVERIFY2(
            height >= line && height < line * 3 / 2,
            qPrintable(
                QStringLiteral("row %1 is %2 px for a line of %3").arg(row).arg(height).arg(line)));
    }
    // On the screen: the long value's cell has letters on its middle line only, none on a
    // second line below it.
    const QImage shown = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The second column of the grid's last row.
    const QRect cell = grid->visualRect(grid->model()->index(grid->model()->rowCount() - 1, 1));
    QVERIFY(cell.height() < line * 3 / 2);
    // Letters are found inside the cell, within its one-line height.
    QVERIFY(firstDarkRow(shown, cell.adjusted(2, 1, -2, -1)) >= 0);
}

// Each column is wide enough for its header plus 6 pixels, the first column stays under 100
// pixels, and the columns together reach the right edge.
void TestLook::gridColumnsFit() {
    QFETCH(QString, window);
    OpenWindow open(window);
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    DataGrid* grid = open.driver->grid();
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int columns = grid->model()->columnCount();
    QVERIFY(columns > 0);
    int right = 0;
    for (int c = 0; c < columns; ++c) {
        const QString name = grid->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(grid->columnWidth(c) >= metrics.horizontalAdvance(name) + 6,
                 qPrintable(QStringLiteral("%1: %2 px").arg(name).arg(grid->columnWidth(c))));
        // right is the furthest column end in viewport coordinates.
        right = std::max(right, grid->columnViewportPosition(c) + grid->columnWidth(c));
    }
    // The short values of the sample row take narrow columns: not 100 px whatever they hold.
    QVERIFY2(grid->columnWidth(0) < 100, qPrintable(QString::number(grid->columnWidth(0))));
    // The last column reaches the grid's right edge.
    QCOMPARE(right, grid->viewport()->width());
}

// Tab and Shift+Tab move focus out of the grid to the next and the previous widget of the form's
// focus order, while the arrow keys still move between cells.
void TestLook::tabLeavesGrid() {
    QFETCH(QString, window);
    OpenWindow open(window);
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    const FormInfo& info = formInfo(window);
    const qsizetype at = info.focusOrder.indexOf(QStringLiteral("DataGrid1"));
    QVERIFY(at >= 0);
    DataGrid* grid = open.driver->grid();
    grid->setFocus();
    // Focus changes are waited for, as they arrive through events.
    QVERIFY(QTest::qWaitFor([&] { return grid->hasFocus(); }));
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(!grid->hasFocus());
    // A grid last in the order has no next widget to check.
    if (at + 1 < info.focusOrder.size())
        QCOMPARE(QApplication::focusWidget()->objectName(), info.focusOrder[at + 1]);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!grid->hasFocus());
    if (at > 0)
        QCOMPARE(QApplication::focusWidget()->objectName(), info.focusOrder[at - 1]);
    // The arrow keys still move between the cells.
    grid->setFocus();
    // Row 0 first, then the column is noted before moving right.
    grid->goToRow(0);
    const int column = grid->currentIndex().column();
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex().column(), column + 1);
}

void TestLook::passwordsShowStars_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::newRow("sign-in") << "FormLogin"
                             << "Text2";
    QTest::newRow("guard form") << "FormMasterSatpam"
                                << "Text3";
}

// Typing four characters into a password field shows four stars while the text keeps them.
void TestLook::passwordsShowStars() {
    QFETCH(QString, window);
    QFETCH(QString, field);
    OpenWindow open(window);
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    auto* text = child<QLineEdit>(open.window, field);
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("abc1"));
    QCOMPARE(text->text(), QStringLiteral("abc1"));
    QCOMPARE(text->displayText(), QStringLiteral("****"));
}

// Text2 on the message form is 495 twips (33 pixels) tall and Label2 375 (25); the tops of equal
// letters in both must be level within two pixels.
void TestLook::tallFieldLevelWithLabel() {
    OpenWindow open("FormPesan");
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    auto* label = child<QLabel>(open.window, "Label2");
    auto* field = open.driver->text(2);
    QVERIFY(field->height() > label->height() + 4);
    // Letters of the same height in both: their tops must be level.
    label->setText(QStringLiteral("NNNN"));
    field->setText(QStringLiteral("NNNN"));
    QApplication::processEvents();
    // Each drawn alone, so that the photograph's dark roads do not count as letters.
    const QImage labelShown = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage fieldShown = field->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The search areas keep clear of the borders: 3 and 2 pixels in on the label, 4 and 3 on the
    // field, 25 pixels wide.
    const int labelTop =
        label->y() + firstDarkRow(labelShown, QRect(3, 2, 25, label->height() - 4));
    const int fieldTop =
        field->y() + firstDarkRow(fieldShown, QRect(4, 3, 25, field->height() - 6));
    // Letters were found in both, below each widget's own top.
    QVERIFY(labelTop > label->y() && fieldTop > field->y());
    QVERIFY2(qAbs(labelTop - fieldTop) <= 2,
             qPrintable(QStringLiteral("label at %1, field at %2").arg(labelTop).arg(fieldTop)));
}

void TestLook::oneFontEverywhere() {
    OpenWindow open("FormMasterSatpam");
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    // QFontInfo gives the family actually used, so any fallback is compared, not the name asked
    // for.
    const QString forms = QFontInfo(child<QLabel>(open.window, "Label1")->font()).family();
    QVERIFY(!forms.isEmpty());
    // The menu bar, the status bar, the File menu and the status bar's panel label.
    const QList<QWidget*> others{open.menu.menuBar(), open.menu.statusBar(),
                                 open.menu.findChild<QMenu*>("MnFile"),
                                 open.menu.statusBar()->findChild<QLabel*>("Panel1")};
    for (QWidget* w : others) {
        QVERIFY(w);
        QCOMPARE(QFontInfo(w->font()).family(), forms);
        QCOMPARE(w->font().pointSizeF(), 8.25);
    }
    // A message box made by the helper the forms use; the test owns and deletes it.
    const std::unique_ptr<QMessageBox> box(
        Toolkit::kotakPesan(open.window, "Tambah Data Berhasil"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Only the label holding the message text is compared.
    for (QLabel* text : box->findChildren<QLabel*>()) {
        if (text->text() == QLatin1String("Tambah Data Berhasil"))
            QCOMPARE(QFontInfo(text->font()).family(), forms);
    }
    QCOMPARE(QFontInfo(box->button(QMessageBox::Ok)->font()).family(), forms);
}

// A plain message box: its text, no icon, and one OK button without an icon.
void TestLook::messageBoxPlain() {
    const std::unique_ptr<QMessageBox> box(Toolkit::kotakPesan(nullptr, "Data Tidak Ditemukan!"));
    QCOMPARE(box->text(), QStringLiteral("Data Tidak Ditemukan!"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->buttons().size(), 1);
    QVERIFY(box->button(QMessageBox::Ok));
    QVERIFY(box->button(QMessageBox::Ok)->icon().isNull());
}

void TestLook::placedWhereShown_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("FormLogin") << "FormLogin";
    for (const FormInfo& info : recordForms())
        QTest::newRow(qPrintable(info.name)) << info.name;
}

// A freshly shown window is moved to 0, 0 at the platform level; the form is expected to return to
// where it was placed, as both the platform and the widget report it.
void TestLook::placedWhereShown() {
    QFETCH(QString, window);
    OpenWindow open(window);
    QWidget* w = open.window;
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QPoint placed = w->pos();
    QVERIFY(placed != QPoint(0, 0));
    // The platform reports the just-shown window at 0,0, as a window manager may while it
    // maps it: the window is put back where it was placed, and says so.
    w->windowHandle()->setPosition(0, 0);
    // QTRY_COMPARE waits, since the correction arrives through events.
    QTRY_COMPARE(w->windowHandle()->position(), placed);
    QCOMPARE(w->pos(), placed);
    QCOMPARE(w->mapToGlobal(QPoint(0, 0)), placed);
}

void TestLook::hugeValueCutInGrid() {
    // Five million characters pasted into a notice: the grid shows a few hundred of them, the
    // tool tip and the field the whole value.
    const QString huge = QStringLiteral("Pagar ") + QString(5'000'000 - 6, QLatin1Char('x'));
    // "Pagar " is six characters, so the bound value is exactly 5 000 000 long.
    fixture->exec("insert into TBL_PESAN values ('M9','Budi',?,'0812','GAGAL')", {huge});
    OpenWindow open("FormPesan");
    QVERIFY(QTest::qWaitForWindowExposed(open.window));
    DataGrid* grid = open.driver->grid();
    QModelIndex cell;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        // Column 0 holds the key; the notice is in column 2.
        if (grid->model()->index(row, 0).data().toString() == QLatin1String("M9"))
            cell = grid->model()->index(row, 2);
    }
    QVERIFY(cell.isValid());
    auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegate());
    QVERIFY(delegate);
    // The text the delegate draws: between 101 and 400 characters, from the value's start.
    const QString shown = delegate->displayText(cell.data(), QLocale());
    QVERIFY2(shown.size() > 100 && shown.size() <= 400, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.startsWith(QLatin1String("Pagar xxx")));
    QVERIFY(grid->isCut(cell));
    // Redrawn with the value on screen: the column stays within the grid.
    QVERIFY(grid->columnWidth(2) <= grid->viewport()->width());
    // repaint draws at once with the value present.
    grid->viewport()->repaint();

    const QRect place = grid->visualRect(cell);
    // A tool-tip event at the cell's centre, as a mouse resting there would send.
    QHelpEvent help(QEvent::ToolTip, place.center(), grid->viewport()->mapToGlobal(place.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    // The tip shows the value from its start, as far as a tip can show it at once.
    const QString tip = QToolTip::text().remove(QLatin1Char('\n'));
    // At least 1000 characters and at most TipCharacters plus one; the prefix check leaves out the
    // tip's last character.
    QVERIFY2(tip.size() >= 1000 && tip.size() <= DataGrid::TipCharacters + 1,
             qPrintable(QString::number(tip.size())));
    QVERIFY(huge.startsWith(tip.chopped(1)));
    QToolTip::hideText();
    // A value cut in the grid but of a length a tip can show is shown whole in the tip.
    const QString notice = QStringLiteral("kata ").repeated(200);
    // "kata " 200 times, 1000 characters, comes back whole once the line breaks are removed.
    QCOMPARE(DataGrid::tipText(notice).remove(QLatin1Char('\n')), notice);

    // A short cell shows whole and needs no tool tip.
    const QModelIndex code = grid->model()->index(cell.row(), 0);
    // The key cell holds two characters and is not cut.
    QVERIFY(!grid->isCut(code));

    // Typing the key and pressing Enter loads the row into the fields; Text3 then holds all five
    // million characters.
    typeInto(open.driver->text(1), QStringLiteral("M9"));
    pressEnter(open.driver->text(1));
    QCOMPARE(open.driver->text(3)->text(), huge);
}

// The windows are larger than the offscreen platform's usual 800 × 600 screen; give them a
// desktop-sized one, so that centring is centring and not the edge of the screen.
int main(int argc, char** argv) {
    // The temporary directory holds the screen description for as long as the program runs.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // One screen, 1920 × 1080 at 96 dpi with a device pixel ratio of 1, so one pixel is 15 twips,
    // as pixels() assumes.
    file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1080,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    // The platform is set in the environment before the QApplication exists, which is when Qt
    // reads it.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestLook test;
    // With a main of its own, QTEST_SET_MAIN_SOURCE_PATH records the source path that QTEST_MAIN
    // would otherwise set.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_look.moc"
