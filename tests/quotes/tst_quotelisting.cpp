// The quote list line, the pending and import conditions, and the start
// number of the quotes in Numerazione.ini.
#include "app/core/Ini.h"
#include "catalog/core/ServiceRecord.h"
#include "common/Cp1252.h"
#include "common/ProgramFolder.h"
#include "common/RecordLayout.h"
#include "common/SearchMatch.h"
#include "quotes/core/QuoteListing.h"
#include "quotes/core/QuoteNumbering.h"
#include "quotes/core/QuoteRecord.h"
#include "tests/support/CoreSupport.h"
#include "tests/support/ReferenceListing.h"

#include <QDir>
#include <QTest>

using namespace TestSupport;

class TestQuoteListing : public QObject
{
    Q_OBJECT
private slots:
    void lineHasItsColumnsAndTheTotalAt141_data();
    void lineHasItsColumnsAndTheTotalAt141();
    void linesSortInTextOrderOfTheNumbers();
    void pendingOnlyForSi_data();
    void pendingOnlyForSi();
    void offeredServiceOnlyForNo_data();
    void offeredServiceOnlyForNo();
    void normaliserMakesAWholeNumber_data();
    void normaliserMakesAWholeNumber();
    void startNumberFromTheSettings_data();
    void startNumberFromTheSettings();
    void storeKeepsTheIssuerSectionByteForByte();
    void unreadableSettingsFileIsReported();
};

// The rows give the listed fields and the whole expected line. From the strings, the widths are:
// "Prev. n. " (9), then number, " del " and date together cut or padded to 25, two blanks,
// customer to 35, "  P.I. " (7), VAT to 11, "  Rif. " (7), reference to 35, and "  Tot. € " (9).
// That makes 140 fixed characters, with the trimmed total from the 141st on.
void TestQuoteListing::lineHasItsColumnsAndTheTotalAt141_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("expected");

    // "7 del 01/02/2026" is 16 characters, so 9 blanks bring it to 25; "Rossi Mario" fills 11 of
    // 35 and "Pensione estiva" 15 of 35.
    QTest::newRow("short fields padded") << "7"
                                         << "01/02/2026"
                                         << "Rossi Mario"
                                         << "12345678901"
                                         << "Pensione estiva"
                                         << "122,00"
                                         << QString("Prev. n. 7 del 01/02/2026" + QString(9, ' ') + "  Rossi Mario"
                                                + QString(24, ' ') + "  P.I. 12345678901  Rif. Pensione estiva"
                                                + QString(20, ' ') + QString::fromUtf8("  Tot. € 122,00"));
    // The number loses its outer blanks, and "2026/000123456789 del 31/" already fills the 25
    // characters, so the date is cut after "31/". The 50 C's and 40 R's are cut to 35, the
    // 14-character VAT keeps its first 11, and " 1,5 " shows as "1,5".
    QTest::newRow("long fields cut, blanks trimmed")
        << "  2026/000123456789  "
        << "31/12/2026" << QString(50, 'C') << "IT123456789012" << QString(40, 'R') << " 1,5 "
        << QString("Prev. n. 2026/000123456789 del 31/  " + QString(35, 'C') + "  P.I. IT123456789  Rif. "
               + QString(35, 'R') + QString::fromUtf8("  Tot. € 1,5"));
    // With every field empty the line is the fixed part alone: each column is padded with blanks
    // and nothing follows the euro sign.
    QTest::newRow("empty record") << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << QString("Prev. n.  del " + QString(20, ' ') + "  " + QString(35, ' ') + "  P.I. "
                                         + QString(11, ' ') + "  Rif. " + QString(35, ' ')
                                         + QString::fromUtf8("  Tot. € "));
}

void TestQuoteListing::lineHasItsColumnsAndTheTotalAt141()
{
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, customer);
    QFETCH(QString, vat);
    QFETCH(QString, reference);
    QFETCH(QString, total);
    QFETCH(QString, expected);
    RecordBuffer r(QuoteRecord::layout());
    r.setText(QuoteRecord::NumFatt, number);
    r.setText(QuoteRecord::Data, date);
    r.setText(QuoteRecord::Cliente, customer);
    r.setText(QuoteRecord::IvaCliente, vat);
    r.setText(QuoteRecord::Riferimenti, reference);
    r.setText(QuoteRecord::TotFattura, total);
    // The note is filled so that the comparison shows it never reaches the line.
    r.setText(QuoteRecord::Note, u"not listed");
    const QString line = QuoteListing::line(r.bytes().constData());
    QCOMPARE(line, expected);
    // These checks pin the total's place apart from the whole line: it begins right after
    // kFixedChars characters, and those end with the total's label.
    QCOMPARE(line.mid(QuoteListing::kFixedChars), total.trimmed());
    QCOMPARE(line.left(QuoteListing::kFixedChars).right(9), QString::fromUtf8("  Tot. € "));
}

void TestQuoteListing::linesSortInTextOrderOfTheNumbers()
{
    ListLines lines;
    // The lines compare as text, so "Prev. n. 1 del" sorts before "Prev. n. 10 del" (a blank
    // before a digit), and every number starting with 1 comes before 2.
    for (const char *n : { "1", "2", "10", "11" }) {
        RecordBuffer r(QuoteRecord::layout());
        r.setText(QuoteRecord::NumFatt, QString::fromLatin1(n));
        r.setText(QuoteRecord::Data, u"05/03/2026");
        // The second member is the record index, taken as the list size before the push: 0, 1, 2,
        // 3 for "1", "2", "10", "11".
        lines.push_back({ QuoteListing::line(r.bytes().constData()), qint64(lines.size()) });
    }
    TestSupport::sortLines(lines);
    QList<qint64> order;
    for (const ListLine &l : lines)
        order << l.record;
    QCOMPARE(order, (QList<qint64> { 0, 2, 3, 1 })); // 1, 10, 11, 2
}

void TestQuoteListing::pendingOnlyForSi_data()
{
    QTest::addColumn<QByteArray>("flag"); // the stored bytes: length, then text
    QTest::addColumn<bool>("pending");
    // Only this exact pair, an upper-case S and the accented i, marks a quote as pending; the rows
    // below differ in a letter, its case or the accent, and each gives false.
    QTest::newRow("Sì") << QByteArray("\x02S\xEC", 3) << true;
    QTest::newRow("No") << QByteArray("\x02No", 3) << false;
    QTest::newRow("empty") << QByteArray(3, '\0') << false;
    QTest::newRow("XX") << QByteArray("\x02XX", 3) << false;
    QTest::newRow("sì lower-case") << QByteArray("\x02s\xEC", 3) << false;
    QTest::newRow("SI") << QByteArray("\x02SI", 3) << false;
}

void TestQuoteListing::pendingOnlyForSi()
{
    QFETCH(QByteArray, flag);
    QFETCH(bool, pending);
    // The record is zero-filled at full size, so every other field reads as empty and only the
    // flag is under test.
    QByteArray record(QuoteRecord::size(), '\0');
    // replace swaps exactly 3 bytes for 3, so the record keeps its size; the next check confirms
    // that before the record is read through a raw pointer.
    record.replace(QuoteRecord::layout().offset(QuoteRecord::Saldata), 3, flag);
    QCOMPARE(record.size(), QuoteRecord::size());
    QCOMPARE(QuoteListing::isPending(record.constData()), pending);
}

void TestQuoteListing::offeredServiceOnlyForNo_data()
{
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<bool>("offered");
    // The mirror of the pending check: only "No" with this case offers the service, while "Sì", no
    // flag, a one-letter flag and lower-case "no" all give false.
    QTest::newRow("No") << QByteArray("\x02No", 3) << true;
    QTest::newRow("Sì") << QByteArray("\x02S\xEC", 3) << false;
    QTest::newRow("empty") << QByteArray(3, '\0') << false;
    QTest::newRow("X") << QByteArray("\x01X\0", 3) << false;
    QTest::newRow("no lower-case") << QByteArray("\x02no", 3) << false;
}

void TestQuoteListing::offeredServiceOnlyForNo()
{
    QFETCH(QByteArray, flag);
    QFETCH(bool, offered);
    QByteArray record(ServiceRecord::size(), '\0');
    record.replace(ServiceRecord::layout().offset(ServiceRecord::NonErogabile), 3, flag);
    QCOMPARE(QuoteListing::isOfferedService(record.constData()), offered);
}

void TestQuoteListing::normaliserMakesAWholeNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalised");
    // Each row pairs what is typed with what the normaliser returns. Text it cannot read becomes
    // "1", and halves round away from zero: "2,5" gives "3" and "-2,5" gives "-3".
    QTest::newRow("leading zeros") << "00050"
                                   << "50";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("blanks only") << "   "
                                 << "1";
    QTest::newRow("letters") << "abc"
                             << "1";
    QTest::newRow("point") << "1.5"
                           << "1";
    QTest::newRow("half up") << "2,5"
                             << "3";
    QTest::newRow("lone comma") << ","
                                << "0";
    QTest::newRow("signed lone comma") << "-,"
                                       << "0";
    QTest::newRow("comma first") << ",5"
                                 << "1";
    QTest::newRow("comma last") << "5,"
                                << "5";
    QTest::newRow("two commas") << "1,2,3"
                                << "1";
    QTest::newRow("exponent") << "1E3"
                              << "1000";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("blanks around") << " 7 "
                                   << "7";
    QTest::newRow("more than five digits stored by hand") << "123456"
                                                          << "123456";
    QTest::newRow("negative whole number stays") << "-3"
                                                 << "-3";
    QTest::newRow("negative half away from zero") << "-2,5"
                                                  << "-3";
    // Past the range kept as plain digits, the result is written in exponent form with a decimal
    // comma.
    QTest::newRow("huge") << "123456789012345678"
                          << "1,23456789012346E17";
}

void TestQuoteListing::normaliserMakesAWholeNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalised);
    QCOMPARE(QuoteNumbering::normalise(typed), normalised);
}

void TestQuoteListing::startNumberFromTheSettings_data()
{
    // Each row gives the settings file's content and the start number read from it. An empty
    // content writes no file, and -1 means the read throws NotANumber.
    QTest::addColumn<QByteArray>("ini"); // empty: no file
    QTest::addColumn<qint64>("start"); // -1: not a whole number
    QTest::newRow("no file") << QByteArray() << qint64(1);
    QTest::newRow("no key") << QByteArray("[Ditta Emittente]\r\nNome=Pensione\r\n") << qint64(1);
    QTest::newRow("empty value") << QByteArray("[Numerazione Preventivi]\r\nInizio=\r\n") << qint64(1);
    // Every text control of the editor starts with this text, so any control still holding it
    // afterwards was not written by the tool under test.
    QTest::newRow("50") << QByteArray("[Numerazione Preventivi]\r\nInizio=50\r\n") << qint64(50);
    QTest::newRow("zero") << QByteArray("[Numerazione Preventivi]\r\nInizio=0\r\n") << qint64(0);
    // The section and key are found regardless of case, the blanks around "=" are ignored, and
    // bare line feeds are accepted as well as CR LF.
    QTest::newRow("section and key in other case")
        << QByteArray("[numerazione preventivi]\nINIZIO = 12\n") << qint64(12);
    // Letters, the exponent form and a decimal comma all throw here instead of falling back to 1
    // as the normaliser does.
    QTest::newRow("letters") << QByteArray("[Numerazione Preventivi]\r\nInizio=abc\r\n") << qint64(-1);
    QTest::newRow("exponent form") << QByteArray("[Numerazione Preventivi]\r\nInizio=1,23456789012346E17\r\n")
                                   << qint64(-1);
    QTest::newRow("decimal") << QByteArray("[Numerazione Preventivi]\r\nInizio=2,5\r\n") << qint64(-1);
}

void TestQuoteListing::startNumberFromTheSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(qint64, start);
    TempProgramFolder folder;
    if (!ini.isEmpty())
        writeFile(QuoteNumbering::iniPath(), ini);
    // A negative expected start means the read must throw rather than return a number.
    if (start < 0) {
        QVERIFY_THROWS_EXCEPTION(QuoteNumbering::NotANumber, QuoteNumbering::start());
    } else {
        QCOMPARE(QuoteNumbering::start(), start);
    }
}

void TestQuoteListing::storeKeepsTheIssuerSectionByteForByte()
{
    TempProgramFolder folder;
    // The issuer section holds a byte above 127 and CR LF endings, so the checks show that store
    // leaves the other section's bytes as they were.
    const QByteArray issuer
        = QByteArray("[Ditta Emittente]\r\nNome=Pensione Forl\xEC\r\nIban=IT60X0542811101000000123456\r\n");
    writeFile(QuoteNumbering::iniPath(), issuer);
    QuoteNumbering::store(QStringLiteral("50"));
    const QByteArray after = readFile(QuoteNumbering::iniPath());
    QVERIFY(after.startsWith(issuer));
    // The new section is appended after the issuer's with CR LF endings, and it reads back as 50.
    QVERIFY(after.endsWith("[Numerazione Preventivi]\r\nInizio=50\r\n"));
    QCOMPARE(QuoteNumbering::start(), qint64(50));
    // Reading the issuer name back through IniFile gives "Forlì", so the byte above 127 is read as
    // Windows-1252 text.
    QCOMPARE(
        IniFile(QuoteNumbering::iniPath()).readString("Ditta Emittente", "Nome"), QString::fromUtf8("Pensione Forlì"));
}

void TestQuoteListing::unreadableSettingsFileIsReported()
{
    TempProgramFolder folder;
    // A directory at the settings path can be neither read nor written, so both start and store
    // throw IniError instead of treating it as a missing file.
    QVERIFY(QDir().mkpath(QuoteNumbering::iniPath())); // a folder where the file should be
    QVERIFY_THROWS_EXCEPTION(IniError, QuoteNumbering::start());
    QVERIFY_THROWS_EXCEPTION(IniError, QuoteNumbering::store(QStringLiteral("5")));
}

QTEST_GUILESS_MAIN(TestQuoteListing)
#include "tst_quotelisting.moc"
