// The dog cost ledger's record and file: the layout against the fixture's,
// the golden file read field by field, list and total ("€ 12,75", a damaged
// amount counted as 0, an empty amount left out), an empty ledger created on
// opening, add and edit growing the file by one record only, the amount
// stored normalised, and a torn file never rewritten.

#include "common/ArchiveFile.h"
#include "dogs/core/DogCostRecord.h"
#include "tests/support/CoreSupport.h"
#include "tests/support/FixtureData.h"

#include <QFileInfo>
#include <QTest>

using namespace TestSupport;

namespace
{

// Builds the bytes of one 122-byte ledger record: only date, reason, payer, beneficiary and amount
// are set, and payer and beneficiary are fixed, so records built here differ only in date, amount
// and reason.
QByteArray cost(const QString &date, const QString &amount, const QString &reason = QStringLiteral("Visita"))
{
    RecordBuffer r(DogCostRecord::layout());
    r.setText(DogCostRecord::Data, date);
    r.setText(DogCostRecord::Causale, reason);
    r.setText(DogCostRecord::Pagatore, QStringLiteral("Pensione"));
    r.setText(DogCostRecord::Beneficiario, QStringLiteral("Dott. Bello"));
    r.setText(DogCostRecord::Importo, amount);
    return r.bytes();
}

// The total of the costs a listing lists, as the ledger shows it.
QString totalOf(const SearchMatch::RecordListing &listing)
{
    return DogCostRecord::totalText(DogCostRecord::total(listing.texts()));
}

} // namespace

class TestDogCosts : public QObject
{
    Q_OBJECT
private slots:
    void layoutMatchesFixture();
    void goldenFileReads();
    void totals_data();
    void totals();
    void emptyLedgerCreatedOnOpening();
    void addThenEditGrowsByOneRecord();
    void tornLedgerNotRewritten();
};

void TestDogCosts::layoutMatchesFixture()
{
    const RecordLayout &layout = DogCostRecord::layout();
    const auto fields = FixtureData::layout(QStringLiteral("dogcosts"));
    // Every offset and size below rests on this 122: record n starts at byte n * 122, and two
    // records make 244 bytes.
    QCOMPARE(layout.size(), 122);
    // The fixture lists one entry per field, in field order, and name, offset and capacity must
    // match entry by entry.
    QCOMPARE(int(fields.size()), int(DogCostRecord::FieldCount));
    for (int f = 0; f < fields.size(); ++f) {
        QCOMPARE(layout.name(f), fields.at(f).name);
        QCOMPARE(layout.offset(f), fields.at(f).offset);
        QCOMPARE(layout.capacity(f), fields.at(f).capacity);
    }
}

void TestDogCosts::goldenFileReads()
{
    const QByteArray bytes
        = FixtureData::bytes(FixtureData::file(QStringLiteral("dogcosts"), QStringLiteral("golden")));
    // The golden file holds whole records only; each reading names a record, a field and the text
    // expected there, so record 2 is read from bytes 244 to 365.
    QCOMPARE(bytes.size() % 122, 0);
    for (const FixtureData::Reading &r : FixtureData::readings(QStringLiteral("dogcosts/golden.tsv"))) {
        RecordBuffer record(DogCostRecord::layout());
        record.bytes() = bytes.mid(r.record * 122, 122);
        QCOMPARE(record.text(r.field), r.text);
    }
}

void TestDogCosts::totals_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("total");
    QTest::newRow("10,5 and 2,25") << QStringList { "10,5", "2,25" } << 2 << QStringLiteral("\u20AC 12,75");
    // "abc" still makes a listed line (3 of 3) but adds nothing, so the total stays 10,50 + 2,25 =
    // 12,75.
    QTest::newRow("a damaged amount counts 0")
        << QStringList { "10,5", "abc", "2,25" } << 3 << QStringLiteral("\u20AC 12,75");
    // The empty amount drops its line (2 listed of 3), while "0,00" is listed and adds 0, so the
    // total is 7 shown with two decimals.
    QTest::newRow("an empty amount is left out")
        << QStringList { "", "0,00", "7" } << 2 << QStringLiteral("\u20AC 7,00");
    // The amount is the line's last column: whatever else the line holds is
    // no amount.
    QTest::newRow("a reason with numbers, an amount of 15 characters")
        << QStringList { "123456789012,50", "0,01" } << 2 << QStringLiteral("\u20AC 123456789012,51");
}

void TestDogCosts::totals()
{
    QFETCH(QStringList, amounts);
    QFETCH(int, listed);
    QFETCH(QString, total);
    TempProgramFolder folder;
    QByteArray bytes;
    for (const QString &a : amounts)
        bytes += cost(QStringLiteral("01/03/2025"), a, QStringLiteral("Visita 3,50 e 2,00 x 10"));
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    writeFile(path, bytes);
    const SearchMatch::RecordListing l = DogCostRecord::list(path);
    QCOMPARE(int(l.size()), listed);
    QCOMPARE(totalOf(l), total);
    // Every line keeps its own record, in file order.
    const qint64 firstListed = amounts.first().isEmpty() ? 1 : 0;
    QCOMPARE(l.record(0), firstListed);
    QCOMPARE(readFile(path), bytes); // reading never rewrites
}

void TestDogCosts::emptyLedgerCreatedOnOpening()
{
    TempProgramFolder folder;
    // The padded id " 3 " still gives Costi_Cane_3.pro, so the id is trimmed before the name is
    // built.
    const QString path = DogCostRecord::path(QStringLiteral(" 3 "));
    QVERIFY(path.endsWith(QStringLiteral("/Costi_Cane_3.pro")));
    // Listing a ledger that does not exist creates it with 0 bytes, and its total is € 0,00.
    const SearchMatch::RecordListing l = DogCostRecord::list(path);
    QCOMPARE(l.size(), 0);
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(totalOf(l), QStringLiteral("\u20AC 0,00"));
}

void TestDogCosts::addThenEditGrowsByOneRecord()
{
    TempProgramFolder folder;
    const QString path = DogCostRecord::path(QStringLiteral("3"));
    writeFile(path, cost(QStringLiteral("01/03/2025"), QStringLiteral("5,00")));
    RecordBuffer r(DogCostRecord::layout());
    r.bytes() = cost(QStringLiteral("02/03/2025"), QStringLiteral("12,5"));
    // With 0 the record is appended: the file held one record, the new one is reported as 2 and
    // the file grows to 244 bytes; saving again with that 2 rewrites it in place and the size
    // stays 244.
    const qint64 at = DogCostRecord::save(path, r, 0);
    QCOMPARE(at, 2);
    QCOMPARE(QFileInfo(path).size(), 244);
    r.setText(DogCostRecord::Causale, QStringLiteral("Toelettatura"));
    QCOMPARE(DogCostRecord::save(path, r, at), 2);
    QCOMPARE(QFileInfo(path).size(), 244);

    const QByteArray bytes = readFile(path);
    RecordBuffer stored(DogCostRecord::layout());
    // The second record sits at bytes 122 to 243; its amount "12,5" was stored as "12,50".
    stored.bytes() = bytes.mid(122, 122);
    QCOMPARE(stored.text(DogCostRecord::Importo), QStringLiteral("12,50"));
    QCOMPARE(stored.text(DogCostRecord::Causale), QStringLiteral("Toelettatura"));
    // The record that was already there is left byte for byte as written.
    QCOMPARE(bytes.left(122), cost(QStringLiteral("01/03/2025"), QStringLiteral("5,00")));
    // 5,00 + 12,50 = 17,50.
    QCOMPARE(totalOf(DogCostRecord::list(path)), QStringLiteral("\u20AC 17,50"));
}

void TestDogCosts::tornLedgerNotRewritten()
{
    TempProgramFolder folder;
    const QString path = DogCostRecord::path(QStringLiteral("4"));
    const QByteArray torn = FixtureData::bytes(FixtureData::file(QStringLiteral("dogcosts"), QStringLiteral("torn")));
    writeFile(path, torn);
    const SearchMatch::RecordListing l = DogCostRecord::list(path);
    QVERIFY(torn.size() % 122 != 0);
    QVERIFY(l.size() > 0);
    // Only whole records can be listed: a file of, say, 300 bytes gives at most 2 lines.
    QVERIFY(qint64(l.size()) <= qint64(torn.size() / 122)); // the torn tail is no cost
    // Reading a torn ledger leaves its bytes, the partial tail included, as they were.
    QCOMPARE(readFile(path), torn);
}

QTEST_MAIN(TestDogCosts)
#include "tst_dogcosts.moc"
