// What the geometry test's tables cannot hold: the maximised windows, the
// colours and pictures of single controls outside any table, narrow texts
// that must show whole, and Qt's own dialogs in Italian. (The export windows'
// places and band colour are rows of their table, held by the geometry test.)

#include "app/shell/StartUp.h"
#include "common/report/Report.h"
#include "common/report/ReportPreviewDialog.h"
#include "common/ui/Application.h"
#include "common/ui/EditKit.h"
#include "common/ui/FileDialogs.h"
#include "common/ui/TextFit.h"
#include "common/ui/WindowKit.h"
#include "common/ui/WindowRegistry.h"
#include "quotes/Logo.h"
#include "tests/support/CoreSupport.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TestSupport;

namespace
{

// Looks a window up in the registry by name; a name that is not there stops the whole run with
// qFatal rather than failing one row, so the callers never get a null window back.
QWidget *window(const QString &name)
{
    QWidget *w = WindowRegistry::get(name);
    if (!w)
        qFatal("no window %s", qPrintable(name));
    return w;
}

// Searches the named window's children at any depth for an object of type T with this object name;
// a control of another type counts as missing and is fatal like a missing window.
template <class T = QWidget> T *control(const QString &windowName, const QString &name)
{
    auto *c = window(windowName)->findChild<T *>(name);
    if (!c)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(windowName));
    return c;
}

// Renders the widget into an image and reads one pixel, with the point in the widget's own
// coordinates.
QColor pixelOf(QWidget *widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

// A one-page landscape A4 report with no margins that paints nothing, enough to build a preview
// dialog without any data behind it.
class BlankReport : public Report
{
public:
    QString name() const override { return QStringLiteral("Prova"); }
    QPageLayout pageLayout() const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    }
    int pageCount() const override { return 1; }
    void paintPage(QPainter &, int, double) const override { }
};

} // namespace

// All slots share the one window set built in initTestCase, so the slots that show a registry
// window hide or close it again and leave edited texts as they found them.
class TestLookMisc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void choosersOpenMainWindowsMaximised_data();
    void choosersOpenMainWindowsMaximised();
    void previewOpensMaximised();
    void controlColours_data();
    void controlColours();
    void deadlinesYearFieldHasNoFocusLook();
    void pictureCommandsTakeNoFocus_data();
    void pictureCommandsTakeNoFocus();
    void unavailableCommandsShowYellowTriangle_data();
    void unavailableCommandsShowYellowTriangle();
    void narrowTextsShowWhole_data();
    void narrowTextsShowWhole();
    void narrowEditsOfEveryEditorShowWholeNumbers();
    void qtTextsMissingFromQtCatalogue_data();
    void qtTextsMissingFromQtCatalogue();
    void printDialogOptionsInItalian();
    void logoChooserFiltersAsWrittenInAnyCase();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
};

// The translation, font substitutions, program folder and message recorder are in place before the
// window set exists, so the windows are built with them and any box a window raises is answered
// rather than left open.
void TestLookMisc::initTestCase()
{
    KennoraApplication::installFontSubstitutions();
    KennoraApplication::installItalianTranslation();
    m_folder = std::make_unique<TempProgramFolder>();
    m_messages = std::make_unique<MessageRecorder>();
    StartUp::createWindowSet();
}

// Tears down in the reverse order of initTestCase: the windows go while the recorder and folder
// they may still use are alive.
void TestLookMisc::cleanupTestCase()
{
    StartUp::destroyWindowSet();
    m_messages.reset();
    m_folder.reset();
}

// A chooser's close shows its main window maximised, so its panel is centred
// on the window's own background.
void TestLookMisc::choosersOpenMainWindowsMaximised_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("target");
    QTest::newRow("quotes") << "frmMenuPreventivi"
                            << "preventivi"
                            << "frmPreventivi";
    QTest::newRow("planner") << "frmMenuDisponibili"
                             << "planning"
                             << "frmPlanning";
}

// The chooser is shown, given its word, then closed; the close is what must bring up the target
// window.
void TestLookMisc::choosersOpenMainWindowsMaximised()
{
    QFETCH(QString, chooser);
    QFETCH(QString, word);
    QFETCH(QString, target);
    QWidget *menu = window(chooser);
    QWidget *main = window(target);
    menu->show();
    // Each data row pairs the word put in lblMemory with the main window it expects, for example
    // "planning" with frmPlanning.
    control<QLabel>(chooser, QStringLiteral("lblMemory"))->setText(word);
    menu->close();
    QVERIFY(main->isVisible());
    // The window state is a set of flags, so only the maximised bit is tested.
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    // Hidden again so the next row and later slots find it closed.
    main->hide();
}

void TestLookMisc::previewOpensMaximised()
{
    BlankReport report;
    ReportPreviewDialog preview(report);
    bool maximised = false;
    // The handler reads the dialog's state once it runs modally and closes it, which lets exec()
    // below return instead of waiting for a user.
    onNextModal([&](QWidget *modal) {
        maximised = modal->windowState() & Qt::WindowMaximized;
        modal->close();
    });
    preview.exec();
    QVERIFY(maximised);
}

void TestLookMisc::controlColours_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    // One point inside the strip, compared exactly, with no tolerance for colour steps.
    QTest::newRow("planner hint strip") << "frmPlanning"
                                        << "shpInfo" << QPoint(6, 16) << QColor(0x30, 0x30, 0xDD);
}

void TestLookMisc::controlColours()
{
    QFETCH(QString, windowName);
    QFETCH(QString, controlName);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    // The pixel at the row's point must equal the row's colour in every channel.
    QCOMPARE(pixelOf(control(windowName, controlName), at), colour);
}

// Every command that a window draws as a picture (the editors' commands and
// navigation arrows, the small buttons beside the fields, the photo buttons,
// the export, planner and menu pictures): a click, Tab or a window shown
// again never gives it the keyboard focus.
void TestLookMisc::pictureCommandsTakeNoFocus_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QStringList>("commands");
    // The four navigation arrows are appended to each editor's own commands.
    const QStringList navigation = { "cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo" };
    const QStringList exportCommands = { "cmdEsporta", "cmdGuida", "cmdEsci" };
    QTest::newRow("start menu") << "frmAvvio"
                                << QStringList { "imgInfo", "imgGuida", "imgCopyright", "imgEsci", "imgProprietari",
                                       "btnProprietari", "imgFatture", "btnFatture" };
    QTest::newRow("owners") << "frmClienti"
                            << QStringList { "cmdNuovo", "cmdDuplica", "cmdFile", "cmdSalva", "cmdTrova",
                                   "cmdAnteprima", "cmdStampa", "cmdPDF", "cmdRicontatta", "cmdEsporta", "cmdGuida",
                                   "cmdEsci", "btnEmail", "btnCodFisc", "btnCarta", "btnPartitaIva", "btnIban" }
            + navigation;
    QTest::newRow("dogs") << "frmCani"
                          << QStringList { "cmdNuovo", "cmdDuplica", "cmdSalva", "cmdTrova", "cmdFile", "cmdAnteprima",
                                 "cmdStampa", "cmdEsporta", "cmdGuida", "cmdEsci", "btnCaricaFoto", "btnSalvaFoto",
                                 "btnCancFoto", "btnZoomFoto", "btnCarta", "btnCodFisc" }
            + navigation;
    QTest::newRow("dog costs") << "frmCostiCane" << QStringList { "impData" };
    QTest::newRow("attachments") << "frmAllegaCartella"
                                 << QStringList { "imgCancella01", "imgCancella02", "imgCancella03" };
    QTest::newRow("deadlines") << "frmScadenzario"
                               << QStringList { "btnGiorno", "btnMese", "imgGuida", "imgEsci", "cmdNuovo", "cmdDuplica",
                                      "cmdImporta", "cmdSalva", "cmdTrova", "cmdStampa", "cmdEsporta",
                                      "cmdDaConfermare", "cmdDaEffettuare", "cmdEffettuate", "cmdGuida", "cmdEsci",
                                      "btnCodFisc" }
            + navigation;
    // Every export window shares the same three commands, one row each, named after the window.
    for (const char *name : { "frmExpClienti", "frmExpCani", "frmExpImminenti", "frmExpGiornaliere", "frmExpMensili",
             "frmExpScadenzario", "frmExpBox", "frmExpListino", "frmExpPreventivi" })
        QTest::addRow("%s", name) << QString::fromLatin1(name) << exportCommands;
    // Each menu chooser has only its help and exit pictures.
    for (const char *name : { "frmMenuPrimanota", "frmMenuDisponibili", "frmMenuPreventivi" })
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QStringList { "imgGuida", "imgEsci" };
    QTest::newRow("services") << "frmListino_Prezzi"
                              << QStringList { "cmdNuovo", "cmdDuplica", "cmdSalva", "cmdTrova", "cmdFile", "cmdStampa",
                                     "cmdEsporta", "cmdNonErogabile", "cmdGuida", "cmdEsci" }
            + navigation;
    QTest::newRow("boxes") << "frmBox_Cani"
                           << QStringList { "cmdNuovo", "cmdDuplica", "cmdSalva", "cmdTrova", "cmdFile", "cmdStampa",
                                  "cmdEsporta", "cmdNonPrenotabile", "cmdGuida", "cmdEsci" }
            + navigation;
    QTest::newRow("planner") << "frmPlanning"
                             << QStringList { "cmdIntervallo", "cmdRiepilogo", "cmdAnteprima", "cmdStampa", "cmdGuida",
                                    "cmdEsci" };
    QTest::newRow("day booking") << "frmGiorno" << QStringList { "cmdCancella" };
    QTest::newRow("interval booking") << "frmIntervallo" << QStringList { "cmdClipboard", "cmdCancella" };
    QTest::newRow("logo") << "frmLogo" << QStringList { "imgEuro", "btnCancLogo" };
    QTest::newRow("quotes") << "frmPreventivi"
                            << QStringList { "cmdNuovo", "cmdSalva", "cmdTrova", "cmdSospese", "cmdAnteprima",
                                   "cmdStampa", "cmdPDF", "cmdNumerazione", "cmdEsporta", "cmdGuida", "cmdEsci",
                                   "btnLogo", "btnCancDitta", "btnIvaDitta", "btnCodFiscDitta", "impCliente",
                                   "btnIvaCliente", "btnCodFiscCliente", "impOggi", "impMag01", "impMag30",
                                   "imgAvanti_A", "imgIndietro_F" }
            + navigation;
}

// Each command is checked for no focus policy and a pointing-hand cursor; the failing command's
// name is printed.
void TestLookMisc::pictureCommandsTakeNoFocus()
{
    QFETCH(QString, windowName);
    QFETCH(QStringList, commands);
    for (const QString &name : std::as_const(commands)) {
        QWidget *command = control(windowName, name);
        QVERIFY2(command->focusPolicy() == Qt::NoFocus, qPrintable(name));
        QCOMPARE(command->cursor().shape(), Qt::PointingHandCursor);
    }
}

// The year field may take the focus but must show neither EditKit's focus frame nor its highlight
// fill, and its style sheet must stay as it was before the focus came.
void TestLookMisc::deadlinesYearFieldHasNoFocusLook()
{
    QWidget *w = window(QStringLiteral("frmScadenzario"));
    // Shown first, so that setFocus below lands on a visible window.
    w->show();
    auto *txtAnno = control<QLineEdit>(QStringLiteral("frmScadenzario"), QStringLiteral("txtAnno"));
    const QString sheet = txtAnno->styleSheet();
    txtAnno->setFocus();
    // Lets the focus-in handling run before the checks read its effects.
    QApplication::processEvents();
    QVERIFY(!EditKit::focusFrame(txtAnno));
    // A fill of zero means no highlight is painted.
    QCOMPARE(EditKit::highlightFill(txtAnno), QRgb(0));
    QCOMPARE(txtAnno->styleSheet(), sheet);
    w->hide();
}

void TestLookMisc::unavailableCommandsShowYellowTriangle_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("commandName");
    QTest::newRow("services") << "frmListino_Prezzi"
                              << "cmdNonErogabile";
    QTest::newRow("boxes") << "frmBox_Cani"
                           << "cmdNonPrenotabile";
}

void TestLookMisc::unavailableCommandsShowYellowTriangle()
{
    QFETCH(QString, windowName);
    QFETCH(QString, commandName);
    auto *command = control<QAbstractButton>(windowName, commandName);
    QVERIFY(!command->icon().isNull());
    // The icon is rendered at the size the button draws it.
    const QImage picture = command->icon().pixmap(command->iconSize()).toImage();
    int yellow = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // A pixel counts as yellow when it is nearly opaque, red and green are high and blue
            // is low; the bool adds 0 or 1.
            yellow += c.alpha() > 200 && c.red() > 220 && c.green() > 180 && c.blue() < 80;
        }
    }
    // More than an eighth of the picture must be yellow: on a 32x32 icon, that is more than 128 of
    // the 1024 pixels.
    QVERIFY2(yellow > picture.width() * picture.height() / 8, qPrintable(QString::number(yellow)));
    // The whole caption stays readable beside the picture.
    QVERIFY(command->fontMetrics().horizontalAdvance(command->text()) + command->iconSize().width() < command->width());
}

// Texts as long as their field allows, in the widest characters the field
// takes, show whole in their control.
void TestLookMisc::narrowTextsShowWhole_data()
{
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QString>("text");
    const QString quotes = QStringLiteral("frmPreventivi");
    // Three of the quote's rows, with suffixes 01, 17 and 30, each give the same set of fields.
    for (const char *row : { "01", "17", "30" }) {
        const QString nn = QLatin1String(row);
        // Quantities and discounts take six characters, with or without a decimal comma; prices
        // take ten digits; row amounts and totals take a minus sign, digits and a decimal comma.
        QTest::addRow("quantity %s", row) << quotes << "txtQuant" + nn << "100000";
        QTest::addRow("quantity %s decimals", row) << quotes << "txtQuant" + nn << "12,345";
        QTest::addRow("discount %s", row) << quotes << "txtPercSconto" + nn << "100000";
        QTest::addRow("price %s", row) << quotes << "txtPrezzo" + nn << "0000000000";
        QTest::addRow("row amount %s", row) << quotes << "txtImporto" + nn << "-0000000,0000";
    }
    QTest::newRow("VAT rate") << quotes << "txtPercIva"
                              << "0000000000";
    for (const char *total : { "txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura" })
        QTest::addRow("%s", total) << quotes << QString::fromLatin1(total) << "-000000000,00";
}

void TestLookMisc::narrowTextsShowWhole()
{
    QFETCH(QString, windowName);
    QFETCH(QString, controlName);
    QFETCH(QString, text);
    QWidget *c = control(windowName, controlName);
    if (auto *edit = qobject_cast<QLineEdit *>(c)) {
        // The starting font is kept so the short text below can be held against it.
        const QFont before = edit->font();
        edit->setText(text);
        QVERIFY2(TextFit::fits(edit, text), qPrintable(edit->font().toString()));
        // A short text takes a larger font again, never one above the window's own.
        const int longPixels = edit->font().pixelSize();
        edit->setText(QStringLiteral("1"));
        QVERIFY(TextFit::fits(edit, QStringLiteral("1")));
        QVERIFY(edit->font().pixelSize() <= before.pixelSize());
        QVERIFY(edit->font() == before || edit->font().pixelSize() > longPixels);
        // Emptied again, since the same edit is used by the next rows and slots.
        edit->clear();
    } else {
        auto *label = qobject_cast<QLabel *>(c);
        QVERIFY(label);
        label->setText(text);
        // grab() renders the label once, so the check runs after it has been painted.
        label->grab();
        QVERIFY2(TextFit::fits(label, text), qPrintable(label->font().toString()));
        label->clear();
    }
}

// Every edit of the editors that takes a few characters only: as many
// digits as it takes show whole.
void TestLookMisc::narrowEditsOfEveryEditorShowWholeNumbers()
{
    const QStringList editors = { QStringLiteral("frmClienti"), QStringLiteral("frmCani"),
        QStringLiteral("frmListino_Prezzi"), QStringLiteral("frmBox_Cani"), QStringLiteral("frmScadenzario"),
        QStringLiteral("frmPreventivi"), QStringLiteral("frmPlanning") };
    QStringList cut;
    for (const QString &name : editors) {
        const auto edits = window(name)->findChildren<QLineEdit *>();
        for (QLineEdit *edit : edits) {
            // Edits with no limit, with a limit above twelve or with no object name are skipped.
            const int limit = EditKit::typingLimit(edit);
            if (limit <= 0 || limit > 12 || edit->objectName().isEmpty())
                continue;
            const QString previous = edit->text();
            // The limit filled with zeros: a limit of 5 gives "00000".
            const QString widest(limit, QLatin1Char('0'));
            edit->setText(widest);
            // Each edit cut short is noted as window.edit with its limit, and all of them are
            // reported together at the end.
            if (!TextFit::fits(edit, widest))
                cut << QStringLiteral("%1.%2 (%3)").arg(name, edit->objectName()).arg(limit);
            // The text is put back so the shared window is left as it was found.
            edit->setText(previous);
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestLookMisc::qtTextsMissingFromQtCatalogue_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("italian");
    QTest::newRow("pages") << "QPrintSettingsOutput"
                           << "Pages"
                           << "Pagine";
    QTest::newRow("duplex") << "QPrintSettingsOutput"
                            << "Double Sided Printing"
                            << "Stampa fronte/retro";
    QTest::newRow("off") << "QPrintSettingsOutput"
                         << "Off"
                         << "Disattivata";
    QTest::newRow("long side") << "QPrintSettingsOutput"
                               << "Long side binding"
                               << "Rilegatura sul lato lungo";
    QTest::newRow("short side") << "QPrintSettingsOutput"
                                << "Short side binding"
                                << "Rilegatura sul lato corto";
    QTest::newRow("advanced") << "QPrintPropertiesWidget"
                              << "Advanced"
                              << "Avanzate";
    // The Italian text holds a non-ASCII letter, so it is read as UTF-8.
    QTest::newRow("drive") << "QAbstractFileIconProvider"
                           << "Drive" << QString::fromUtf8("Unità");
    // Texts Qt's catalogue has stay Qt's.
    QTest::newRow("Qt's own") << "QFileDialog"
                              << "Look in:"
                              << "Cerca in:";
    // The same source text in another context stays untranslated: the added Italian texts belong
    // only to the contexts that list them.
    QTest::newRow("other context") << "QMessageBox"
                                   << "Off"
                                   << "Off";
}

void TestLookMisc::qtTextsMissingFromQtCatalogue()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, italian);
    // Looks the source up through the installed translators; the context and source strings are
    // ASCII, so Latin-1 carries them unchanged.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData()), italian);
}

void TestLookMisc::printDialogOptionsInItalian()
{
    // The dialog is built but never shown; its radio buttons already exist as children and are
    // found by their object names.
    QPrinter printer;
    QPrintDialog dialog(&printer);
    const struct {
        const char *name;
        const char *text;
    } buttons[] = {
        { "noDuplex", "Disattivata" },
        { "duplexLong", "Rilegatura sul lato lungo" },
        { "duplexShort", "Rilegatura sul lato corto" },
    };
    for (const auto &b : buttons) {
        auto *radio = dialog.findChild<QRadioButton *>(QLatin1String(b.name));
        QVERIFY2(radio, b.name);
        QCOMPARE(radio->text(), QString::fromUtf8(b.text));
    }
}

void TestLookMisc::logoChooserFiltersAsWrittenInAnyCase()
{
    // Six files whose extensions come in mixed cases; the expected lists show which of them each
    // filter must let through.
    QTemporaryDir pictures;
    for (const char *name : { "a.JPG", "b.jpeg", "c.Jpg", "d.BMP", "e.txt", "f.png" })
        writeFile(pictures.filePath(QLatin1String(name)), "x");
    const QString previous = QDir::currentPath();
    // The working folder becomes the pictures folder for the click and is restored right after it.
    QDir::setCurrent(pictures.path());
    FileDialogs::clearAnswers();

    TfrmLogo dialog;
    dialog.show();
    QStringList filters;
    bool listed = false;
    onNextModal([&](QWidget *modal) {
        // The guard closes the chooser on every exit from the handler, including a failed check
        // that returns early, so the click below always returns.
        const auto closeAtEnd = qScopeGuard([modal] { modal->close(); });
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        QVERIFY(chooser);
        filters = chooser->nameFilters();
        auto *model = chooser->findChild<QFileSystemModel *>();
        QVERIFY(model);
        // Lists the enabled entries of the pictures folder, sorted: a file that fails the filter
        // may stay listed but disabled, so only enabled entries count as shown.
        auto shown = [&] {
            QStringList names;
            const QModelIndex folder = model->index(pictures.path());
            for (int row = 0; row < model->rowCount(folder); ++row) {
                const QModelIndex file = model->index(row, 0, folder);
                if (model->flags(file) & Qt::ItemIsEnabled)
                    names << model->fileName(file);
            }
            names.sort();
            return names;
        };
        // QTRY waits while the file system model loads the folder in the background.
        QTRY_COMPARE(
            shown(), QStringList({ QStringLiteral("a.JPG"), QStringLiteral("b.jpeg"), QStringLiteral("c.Jpg") }));
        // value(1) gives an empty filter if there is no second one, and the check below then
        // fails.
        chooser->selectNameFilter(filters.value(1));
        QTRY_COMPARE(shown(), QStringList({ QStringLiteral("d.BMP") }));
        listed = true;
    });
    // The click opens the chooser modally; the handler above runs inside it and the click returns
    // once the chooser is closed.
    QTest::mouseClick(dialog.btnSfoglia, Qt::LeftButton);
    QDir::setCurrent(previous);

    // A failed check inside the handler only leaves the handler, so these checks and listed, which
    // is set only at its end, show that it ran to the end.
    QCOMPARE(filters,
        QStringList({ QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)"), QStringLiteral("Immagine Bitmap (*.bmp)") }));
    QVERIFY(listed);
}

// Builds the application object the window set and the dialogs need, then runs every slot.
QTEST_MAIN(TestLookMisc)
#include "tst_lookmisc.moc"
