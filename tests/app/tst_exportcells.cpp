// The texts a spreadsheet would take for something else, through every export
// window: every free text is written as a text cell, exactly as typed, so the
// spreadsheet keeps "0012", "1e3" and "+5" as they are and never runs a
// formula; control characters typed or pasted into a text are written as
// blanks, so the file stays well-formed; an amount stays a plain cell, read as
// a number, unless it would read as a formula. The archive keeps what was
// typed.

#include "catalog/ExpBox.h"
#include "catalog/ExpListino.h"
#include "catalog/core/BoxRecord.h"
#include "catalog/core/ServiceRecord.h"
#include "common/ArchiveFile.h"
#include "common/Clock.h"
#include "common/RecordLayout.h"
#include "common/ui/WindowNames.h"
#include "common/ui/WindowRegistry.h"
#include "deadlines/DateLists.h"
#include "deadlines/ExpScadenzario.h"
#include "deadlines/core/DeadlineRecord.h"
#include "dogs/ExpCani.h"
#include "dogs/core/DogRecord.h"
#include "owners/ExpClienti.h"
#include "owners/core/OwnerRecord.h"
#include "quotes/ExpPreventivi.h"
#include "quotes/core/QuoteRecord.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace TestSupport;

namespace
{

const QString kYear = QStringLiteral("2026");

struct Export {
    std::function<std::unique_ptr<QWidget>()> open;
    const RecordLayout *layout;
    std::function<QString()> archive;
    int field; // a free text
    int amount; // an amount, -1 for none
    bool amountRight; // the amount's cells right-aligned
    std::function<void(RecordBuffer &)> complete; // what else the window's selection needs
};

template <class W> std::unique_ptr<QWidget> make()
{
    return std::make_unique<W>();
}

// A deadline on the day of the fixed clock and of the editor's calendar,
// alerted on the day itself: it meets the imminent, daily and monthly rules.
void imminentToday(RecordBuffer &record)
{
    record.setText(DeadlineRecord::Data, u"15/06/2026");
    record.setText(DeadlineRecord::Mese, u"Giugno");
    record.setText(DeadlineRecord::Anno, u"2026");
    record.setText(DeadlineRecord::Avviso, u"0");
}

const QMap<QString, Export> &exports()
{
    static const QMap<QString, Export> table {
        { "owners",
            { &make<TfrmExpClienti>, &OwnerRecord::layout(), &OwnerRecord::path, OwnerRecord::Note, -1, false, {} } },
        { "dogs", { &make<TfrmExpCani>, &DogRecord::layout(), &DogRecord::path, DogRecord::Note, -1, false, {} } },
        { "services",
            { &make<TfrmExpListino>, &ServiceRecord::layout(), &ServiceRecord::path, ServiceRecord::Descrizione,
                ServiceRecord::Prezzo, false, {} } },
        { "boxes",
            { &make<TfrmExpBox>, &BoxRecord::layout(), &BoxRecord::path, BoxRecord::Tipologia, BoxRecord::Prezzo, false,
                {} } },
        { "quotes",
            { &make<TfrmExpPreventivi>, &QuoteRecord::layout(), [] { return QuoteRecord::path(kYear); },
                QuoteRecord::Note, QuoteRecord::TotFattura, true, {} } },
        { "deadlines",
            { &make<TfrmExpScadenzario>, &DeadlineRecord::layout(), [] { return DeadlineRecord::path(kYear); },
                DeadlineRecord::Contatto, DeadlineRecord::Costo, false, {} } },
        { "imminent deadlines",
            { &make<TfrmExpImminenti>, &DeadlineRecord::layout(), [] { return DeadlineRecord::path(kYear); },
                DeadlineRecord::Officina, DeadlineRecord::Costo, false, &imminentToday } },
        { "daily deadlines",
            { &make<TfrmExpGiornaliere>, &DeadlineRecord::layout(), [] { return DeadlineRecord::path(kYear); },
                DeadlineRecord::Officina, DeadlineRecord::Costo, false, &imminentToday } },
        { "monthly deadlines",
            { &make<TfrmExpMensili>, &DeadlineRecord::layout(), [] { return DeadlineRecord::path(kYear); },
                DeadlineRecord::Officina, DeadlineRecord::Costo, false, &imminentToday } },
    };
    return table;
}

// The C1 controls that stand for the five bytes Windows-1252 leaves undefined.
constexpr char16_t kUndefinedControls[] = { 0x81, 0x8D, 0x8F, 0x90, 0x9D };

// Free texts as typed, and the bytes of their cells in the file.
const QList<QPair<QString, QByteArray>> &freeTexts()
{
    static const QList<QPair<QString, QByteArray>> texts = [] {
        QList<QPair<QString, QByteArray>> list {
            { QStringLiteral("0012"), "0012" },
            { QStringLiteral("000123"), "000123" },
            { QStringLiteral("0039"), "0039" },
            { QStringLiteral("1e3"), "1e3" },
            { QStringLiteral("+5"), "+5" },
            { QStringLiteral("-12,50"), "-12,50" },
            { QStringLiteral("=HYPERLINK(\"http://esempio.it\";\"clic\")"),
                "=HYPERLINK(\"http://esempio.it\";\"clic\")" },
            { QStringLiteral("\x7F=1+1"), " =1+1" },
            { QStringLiteral("\x7F=HYPERLINK(\"http://esempio.it\")"), " =HYPERLINK(\"http://esempio.it\")" },
            { QStringLiteral("@somma"), "@somma" },
            { QStringLiteral("+39 333"), "+39 333" },
            { QStringLiteral("suono\acampanello\x1B[31m rosso\vfine"), "suono campanello [31m rosso fine" },
            { QStringLiteral("Toelettatura"), "Toelettatura" },
        };
        for (const char16_t undefined : kUndefinedControls) {
            list.append({ QString(QChar(undefined)), " " });
            list.append({ QChar(undefined) + QStringLiteral("=1+1"), " =1+1" });
        }
        return list;
    }();
    return texts;
}

} // namespace

class TestExportCells : public QObject
{
    Q_OBJECT
private slots:
    void cellsAreTextAsTypedAndAmountsStayNumbers_data();
    void cellsAreTextAsTypedAndAmountsStayNumbers();
};

void TestExportCells::cellsAreTextAsTypedAndAmountsStayNumbers_data()
{
    QTest::addColumn<QString>("name");
    for (auto it = exports().cbegin(); it != exports().cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestExportCells::cellsAreTextAsTypedAndAmountsStayNumbers()
{
    QFETCH(QString, name);
    const Export &e = exports()[name];
    TempProgramFolder folder;
    MessageRecorder boxes;
    boxes.answerNext(true); // export
    boxes.answerNext(false); // do not open
    Clock::Fixed clock(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    // The windows of a year read the file their editor has open.
    QWidget editor;
    auto *file = new QLabel(e.archive(), &editor);
    file->setObjectName(QStringLiteral("lblFile"));
    auto *calendar = new QCalendarWidget(&editor);
    calendar->setObjectName(QStringLiteral("calAppuntamenti"));
    calendar->setSelectedDate(QDate(2026, 6, 15));
    for (const char *window : { WindowNames::frmPreventivi, WindowNames::frmScadenzario })
        WindowRegistry::set(QLatin1String(window), &editor);

    // One record per free text; then, where the export has an amount, one
    // with a plain amount and one for each amount that reads as a formula
    // behind a control character.
    QStringList amounts { QStringLiteral("35,00"), QStringLiteral("\x7F=1+1") };
    for (const char16_t undefined : kUndefinedControls)
        amounts.append(QChar(undefined) + QStringLiteral("=1+1"));
    {
        ArchiveFile archive(e.archive(), e.layout->size());
        const auto append = [&](int field, const QString &text) {
            RecordBuffer record(*e.layout);
            record.clear();
            record.setText(field, text);
            if (e.complete)
                e.complete(record);
            archive.append(record.bytes());
        };
        for (const auto &[text, bytes] : freeTexts())
            append(e.field, text);
        if (e.amount >= 0) {
            for (const QString &amount : amounts)
                append(e.amount, amount);
        }
    }
    const QByteArray stored = readFile(e.archive());

    std::unique_ptr<QWidget> window = e.open();
    window->show();
    window->findChild<QAbstractButton *>(QStringLiteral("cmdEsporta"))->click();
    const QStringList written = QDir(folder.path()).entryList({ QStringLiteral("*.xls") });
    QCOMPARE(written.size(), 1);
    const QByteArray bytes = readFile(folder.file(written.first()));
    WindowRegistry::clear();

    const QByteArray textOpen = "<td style=\"text-align: left;\" class=\"txt\" sdnum=\"1040;0;@\">";
    for (const auto &[text, cell] : freeTexts())
        QVERIFY2(bytes.contains(textOpen + cell + "</td>"), cell.constData());
    // Nothing but the amounts is a plain cell: every other cell is text.
    const QByteArray align = e.amountRight ? "right" : "left";
    const QByteArray plainOpen = "<td style=\"text-align: " + align + ";\">";
    const QByteArray formulaOpen
        = "<td style=\"text-align: " + align + "; mso-number-format:'\\@';\" class=\"txt\" sdnum=\"1040;0;@\">";
    for (const QByteArray plain : { "<td style=\"text-align: left;\">", "<td style=\"text-align: right;\">" }) {
        for (qsizetype at = bytes.indexOf(plain); at >= 0; at = bytes.indexOf(plain, at + 1)) {
            const qsizetype from = at + plain.size();
            const QByteArray cell = bytes.mid(from, bytes.indexOf("</td>", from) - from);
            QVERIFY2(e.amount >= 0 && plain == plainOpen && (cell.isEmpty() || cell == "35,00"), cell.constData());
        }
    }
    if (e.amount >= 0) {
        QVERIFY(bytes.contains(plainOpen + "35,00</td>"));
        QVERIFY(bytes.contains(formulaOpen + " =1+1</td>"));
    }
    for (const char c : bytes) {
        QVERIFY2(uchar(c) >= 0x20 && uchar(c) != 0x7F
                && std::find(std::begin(kUndefinedControls), std::end(kUndefinedControls), uchar(c))
                    == std::end(kUndefinedControls),
            qPrintable(QString::number(uchar(c), 16)));
    }
    QCOMPARE(readFile(e.archive()), stored); // the records keep what was typed
    for (const char16_t undefined : kUndefinedControls)
        QVERIFY(stored.contains(QByteArray(1, char(undefined)) + "=1+1"));
    QVERIFY(stored.contains("suono\acampanello\x1B[31m rosso\vfine"));
}

QTEST_MAIN(TestExportCells)
#include "tst_exportcells.moc"
