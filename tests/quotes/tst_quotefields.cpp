// The quote editor's field rules without the window: the normalisers of the
// quantity, discount, VAT-rate and price edits, the amount edits' key verdicts,
// the proposed quote number, the save's refusal of numbers that a field would
// cut, and the issuing company's settings in Numerazione.ini.
#include "app/core/Ini.h"
#include "common/ProgramFolder.h"
#include "quotes/core/IssuerSettings.h"
#include "quotes/core/QuoteFields.h"
#include "quotes/core/QuoteNumbering.h"
#include "tests/support/CoreSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace TestSupport;
using QuoteFields::AmountKey;

// Qt Test runs each private slot as a test case; a slot whose name ends in _data fills the rows
// that the slot of the same name without the suffix then reads with QFETCH, once per row.
class TestQuoteFields : public QObject
{
    Q_OBJECT
private slots:
    void quantityNormaliser_data();
    void quantityNormaliser();
    void priceNormaliser_data();
    void priceNormaliser();
    void amountKeys_data();
    void amountKeys();
    void clampCutsOnlyLongerTexts();
    void proposedNumber_data();
    void proposedNumber();
    void cutThatChangesValue_data();
    void cutThatChangesValue();
    void settingsRoundTripKeepsNumbering();
    void damagedSettingsFileLeftAsItWas_data();
    void damagedSettingsFileLeftAsItWas();
};

// Each row gives the typed text and the text the quantity field should show afterwards. An empty
// result marks text the normaliser refuses, while input made only of blanks comes back unchanged.
void TestQuoteFields::quantityNormaliser_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks stay") << "   "
                                 << "   ";
    QTest::newRow("3") << "3"
                       << "3";
    QTest::newRow("leading zeros") << "0003"
                                   << "3";
    QTest::newRow("2,50") << "2,50"
                          << "2,5";
    QTest::newRow("2,0") << "2,0"
                         << "2";
    QTest::newRow("12,345") << "12,345"
                            << "12,345";
    // Decimals are rounded to four places and trailing zeros are dropped, so 1,23456 becomes
    // 1,2346 and 2,50 becomes 2,5.
    QTest::newRow("4 decimals") << "1,23456"
                                << "1,2346";
    QTest::newRow("below the 4th decimal") << "0,00004"
                                           << "0";
    QTest::newRow(",5") << ",5"
                        << "0,5";
    QTest::newRow("5,") << "5,"
                        << "5";
    // A comma with no digits on either side reads as zero, just as ,5 gains a leading 0 and 5,
    // loses its comma.
    QTest::newRow("lone comma") << ","
                                << "0";
    QTest::newRow("two commas") << "1,2,3"
                                << "";
    QTest::newRow("two lone commas") << ",,"
                                     << "";
    QTest::newRow("point") << "1.5"
                           << "";
    QTest::newRow("letters") << "abc"
                             << "";
    QTest::newRow("blanks around") << " 7 "
                                   << "7";
    // Only spaces are trimmed, so a leading tab makes the whole text refused.
    QTest::newRow("tab is no blank") << "\t7"
                                     << "";
    QTest::newRow("exponent") << "1e3"
                              << "1000";
    QTest::newRow("pasted 1E6") << "1E6"
                                << "1000000";
    // Up to 1E6 an exponent is spelled out in digits. At 1E15 the text keeps its exponent form,
    // and the cut check below refuses that form even where it fits.
    QTest::newRow("exponent form from 10^15") << "1E15"
                                              << "1E15";
    // A value too large for a double is refused, just like letters.
    QTest::newRow("beyond a double") << "1E400"
                                     << "";
}

void TestQuoteFields::quantityNormaliser()
{
    QFETCH(QString, left);
    QFETCH(QString, after);
    QCOMPARE(QuoteFields::quantityNormalised(left), after);
}

// The price normaliser always shows at least two decimals and at most four. Unlike the quantity,
// blanks become empty, and text it cannot read, such as two commas or a point, becomes 0,00 rather
// than empty.
void TestQuoteFields::priceNormaliser_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks become empty") << "   "
                                         << "";
    QTest::newRow("12") << "12"
                        << "12,00";
    QTest::newRow("007") << "007"
                         << "7,00";
    QTest::newRow("0") << "0"
                       << "0,00";
    QTest::newRow("12,5") << "12,5"
                          << "12,50";
    QTest::newRow("12,30") << "12,30"
                           << "12,30";
    // Zeros past the second decimal are dropped, but a significant third or fourth decimal stays,
    // as in 12,345.
    QTest::newRow("12,3000") << "12,3000"
                             << "12,30";
    QTest::newRow("12,345") << "12,345"
                            << "12,345";
    QTest::newRow("12,34567") << "12,34567"
                              << "12,3457";
    // Rounding to four places can carry into the integer part: 12,99999 becomes 13,0000, which is
    // shown as 13,00.
    QTest::newRow("12,99999") << "12,99999"
                              << "13,00";
    QTest::newRow(",5") << ",5"
                        << "0,50";
    QTest::newRow("5,") << "5,"
                        << "5,00";
    QTest::newRow(",") << ","
                       << "0,00";
    QTest::newRow("0,00004") << "0,00004"
                             << "0,00";
    // The halfway rows do not all round the same way. 0,00005 and 1,00005 go up, while 2,00005 and
    // 12,34565 go down, so any change in how the value is rounded shows up here.
    QTest::newRow("0,00005") << "0,00005"
                             << "0,0001";
    QTest::newRow("1,00005") << "1,00005"
                             << "1,0001";
    QTest::newRow("2,00005") << "2,00005"
                             << "2,00";
    QTest::newRow("12,34565") << "12,34565"
                              << "12,3456";
    QTest::newRow("1,2,3") << "1,2,3"
                           << "0,00";
    QTest::newRow(",,") << ",,"
                        << "0,00";
    // The padded result is 13 characters long. clampCutsOnlyLongerTexts and cutThatChangesValue
    // check that cutting it to 10 drops only the padding.
    QTest::newRow("ten digits") << "9999999999"
                                << "9999999999,00";
    QTest::newRow("point") << "12.50"
                           << "0,00";
}

void TestQuoteFields::priceNormaliser()
{
    QFETCH(QString, left);
    QFETCH(QString, after);
    QCOMPARE(QuoteFields::priceNormalised(left), after);
}

// Return and keypad Enter move to the next field. The editing keys, digits and the comma pass to
// the edit, and every other key in these rows is refused.
void TestQuoteFields::amountKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<AmountKey>("verdict");
    // Held as an int because the modifiers column is declared as int.
    const int none = Qt::NoModifier;
    QTest::newRow("Return") << int(Qt::Key_Return) << "\r" << none << AmountKey::Successor;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << AmountKey::Successor;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << none << AmountKey::Pass;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f" << none << AmountKey::Pass;
    QTest::newRow("Left") << int(Qt::Key_Left) << "" << none << AmountKey::Pass;
    QTest::newRow("Right") << int(Qt::Key_Right) << "" << none << AmountKey::Pass;
    QTest::newRow("digit") << int(Qt::Key_7) << "7" << none << AmountKey::Pass;
    QTest::newRow("keypad digit") << int(Qt::Key_4) << "4" << int(Qt::KeypadModifier) << AmountKey::Pass;
    QTest::newRow("comma") << int(Qt::Key_Comma) << "," << none << AmountKey::Pass;
    // Qt's codes of these are 46, 37 and 39: the old Delete, Left and Right.
    QTest::newRow("point") << int(Qt::Key_Period) << "." << none << AmountKey::Refuse;
    QTest::newRow("percent") << int(Qt::Key_Percent) << "%" << int(Qt::ShiftModifier) << AmountKey::Refuse;
    QTest::newRow("apostrophe") << int(Qt::Key_Apostrophe) << "'" << none << AmountKey::Refuse;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << "\t" << none << AmountKey::Refuse;
    QTest::newRow("Home") << int(Qt::Key_Home) << "" << none << AmountKey::Refuse;
    QTest::newRow("Up") << int(Qt::Key_Up) << "" << none << AmountKey::Refuse;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << none << AmountKey::Refuse;
    QTest::newRow("space") << int(Qt::Key_Space) << " " << none << AmountKey::Refuse;
    QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << none << AmountKey::Refuse;
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << none << AmountKey::Refuse;
    // Control combinations are refused even with a digit, while the keypad modifier does not stop
    // a digit, so the verdict depends on the modifiers as well as the key.
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << AmountKey::Refuse;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << "\x1a" << int(Qt::ControlModifier) << AmountKey::Refuse;
    QTest::newRow("Ctrl+digit") << int(Qt::Key_1) << "1" << int(Qt::ControlModifier) << AmountKey::Refuse;
}

void TestQuoteFields::amountKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(AmountKey, verdict);
    QCOMPARE(QuoteFields::amountKey(key, text, modifiers), verdict);
}

// clamped keeps only the first n characters: 1000000 cut to 6 gives 100000, whatever that does to
// the value. A text no longer than n is returned unchanged.
void TestQuoteFields::clampCutsOnlyLongerTexts()
{
    QCOMPARE(QuoteFields::clamped(QStringLiteral("1000000"), 6), QStringLiteral("100000"));
    QCOMPARE(QuoteFields::clamped(QStringLiteral("9999999999,00"), 10), QStringLiteral("9999999999"));
    QCOMPARE(QuoteFields::clamped(QStringLiteral("12,50"), 6), QStringLiteral("12,50"));
}

// The proposed number is the parsed start plus the count already stored, so start 100 with 7
// stored gives 107. A blank start counts as 1, and a leading sign is accepted.
void TestQuoteFields::proposedNumber_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("number"); // -1: no number
    QTest::newRow("no start, empty file") << "" << qint64(0) << qint64(1);
    QTest::newRow("blank start counts as 1") << "  " << qint64(4) << qint64(5);
    QTest::newRow("100 and 7 stored") << "100" << qint64(7) << qint64(107);
    QTest::newRow("blanks around") << " 100 " << qint64(7) << qint64(107);
    QTest::newRow("sign") << "+5" << qint64(0) << qint64(5);
    QTest::newRow("not an integer") << "abc" << qint64(0) << qint64(-1);
    QTest::newRow("decimal") << "1,5" << qint64(0) << qint64(-1);
    QTest::newRow("hexadecimal") << "$1F" << qint64(0) << qint64(-1);
    // The start must fit in 32 bits even though the sum is held in 64, so an eleven-digit start is
    // refused.
    QTest::newRow("beyond 32 bits") << "99999999999" << qint64(0) << qint64(-1);
}

void TestQuoteFields::proposedNumber()
{
    QFETCH(QString, start);
    QFETCH(qint64, stored);
    QFETCH(qint64, number);
    const std::optional<qint64> first = QuoteNumbering::parseStart(start);
    // The stored count is added only when the start parsed; a refused start leaves no number.
    const std::optional<qint64> got = first ? std::optional<qint64>(*first + stored) : std::nullopt;
    QCOMPARE(got.value_or(-1), number);
}

// A cut is refused when it drops an integer digit or a non-zero digit among the first two
// decimals; digits past the cents may go. For example, 12345679,01 cut to 10 becomes 12345679,0
// and loses a cent, so it is refused, while 12345679,10 becomes 12345679,1 with the same value.
void TestQuoteFields::cutThatChangesValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<bool>("refused");
    QTest::newRow("fits") << "12,50" << 10 << false;
    QTest::newRow("only a decimal is cut") << "1234567,125" << 10 << false;
    QTest::newRow("only the padding is cut") << "9999999999,00" << 10 << false;
    QTest::newRow("integer digits cut") << "12345678901,00" << 10 << true;
    QTest::newRow("a cent cut") << "12345679,01" << 10 << true;
    QTest::newRow("the cents cut after the comma") << "123456789,50" << 10 << true;
    QTest::newRow("a cent cut, negative") << "-1234567,01" << 10 << true;
    QTest::newRow("a zero cent cut") << "12345679,10" << 10 << false;
    // Cut to 1249999,99, the text loses only its third and fourth decimals, so it passes even
    // though the uncut value would round to 1250000,00.
    QTest::newRow("decimals past the cents cut") << "1249999,9988" << 10 << false;
    QTest::newRow("quantity of 7 digits") << "1000000" << 6 << true;
    QTest::newRow("exponent form") << "9,999989999E15" << 10 << true;
    // Exponent form is refused even when, as here, the text is within the capacity.
    QTest::newRow("exponent form that fits") << "1E15,00" << 10 << true;
    QTest::newRow("empty") << "" << 6 << false;
}

void TestQuoteFields::cutThatChangesValue()
{
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(bool, refused);
    QCOMPARE(QuoteFields::cutLosesValue(text, capacity), refused);
}

// Writes a settings file that holds a start number, one issuer value and the extra key Altro. It
// then checks that a read followed by a write keeps the start number and the extra key while
// filling in the issuer keys.
void TestQuoteFields::settingsRoundTripKeepsNumbering()
{
    TempProgramFolder folder;
    writeFile(IssuerSettings::path(),
        "[Numerazione Preventivi]\r\nInizio=100\r\n[Ditta Emittente]\r\nNome=Vecchia\r\nAltro=resta\r\n");
    QStringList values = IssuerSettings::read();
    // The read gives 13 values in a fixed order, empty for the keys missing from the file; only
    // the name is present here.
    QCOMPARE(values.size(), 13);
    QCOMPARE(values.first(), QStringLiteral("Vecchia"));
    QVERIFY(values.mid(1).join(QString()).isEmpty());

    values = { "  Pensione La Cuccia  ", "Via Roma 1", "20100", "Milano", "mi", "01234567890", "RSSMRA80A01F205X",
        "libero uno", "libero due", "Bonifico", "Banca d'Italia", "IT60X0542811101000000123456", "22" };
    // write is given the same 13 values in the order read returns them.
    IssuerSettings::write(values);

    const QStringList back = IssuerSettings::read();
    QCOMPARE(back.first(), QStringLiteral("Pensione La Cuccia")); // trimmed, inner blanks kept
    // The other values, lower case included, come back exactly as they were written.
    QCOMPARE(back.mid(1), values.mid(1));
    // Writing the issuer section leaves the Inizio value of the numbering section as it was.
    QCOMPARE(QuoteNumbering::stored(), QStringLiteral("100"));
    // The file keeps CRLF line ends, which the checks on whole lines below rely on.
    const QByteArray file = readFile(IssuerSettings::path());
    QVERIFY(file.contains("Altro=resta"));
    QVERIFY(file.contains("Partita IVA=01234567890\r\n")); // key names as they are: blanks, capitals
    QVERIFY(file.contains("Aliquota Iva=22\r\n"));
}

// Two ways the settings path can be unusable: a directory standing where the file should be, or a
// file larger than the Ini size limit.
void TestQuoteFields::damagedSettingsFileLeftAsItWas_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("a folder in its place") << true;
    QTest::newRow("a huge file") << false;
}

void TestQuoteFields::damagedSettingsFileLeftAsItWas()
{
    QFETCH(bool, folder);
    TempProgramFolder tmp;
    QByteArray huge;
    if (folder) {
        QVERIFY(QDir().mkpath(IssuerSettings::path()));
    } else {
        // Ten bytes over IniFile::kMaxFileSize, so only the size limit makes this file unreadable.
        huge = QByteArray(IniFile::kMaxFileSize + 10, 'x');
        writeFile(IssuerSettings::path(), huge);
    }
    // Reading, the stored number and writing each throw IniError on their own, so none of them
    // returns values taken from the damaged path.
    QVERIFY_THROWS_EXCEPTION(IniError, IssuerSettings::read());
    QVERIFY_THROWS_EXCEPTION(IniError, QuoteNumbering::stored());
    QVERIFY_THROWS_EXCEPTION(IniError, IssuerSettings::write(QStringList(13, QStringLiteral("x"))));
    // After the failed write, the directory is still a directory and the large file is unchanged
    // byte for byte, so a failing write leaves what was there.
    if (folder)
        QVERIFY(QFileInfo(IssuerSettings::path()).isDir());
    else
        QCOMPARE(readFile(IssuerSettings::path()), huge);
}

// Builds a main that runs the tests with a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestQuoteFields)
#include "tst_quotefields.moc"
