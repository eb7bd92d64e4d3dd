// Searching and listing without windows: the multi-filter rule, the owner
// line, the list order, the count sentence, find-next and the archive read.
#include "catalog/core/BoxRecord.h"
#include "catalog/core/CatalogListing.h"
#include "catalog/core/ServiceRecord.h"
#include "common/ArchiveFile.h"
#include "common/SearchMatch.h"
#include "common/SideBySide.h"
#include "deadlines/core/DeadlineListing.h"
#include "deadlines/core/DeadlineRecord.h"
#include "dogs/core/DogListing.h"
#include "dogs/core/DogRecord.h"
#include "owners/core/OwnerListing.h"
#include "owners/core/OwnerRecord.h"
#include "planner/core/BoxChoice.h"
#include "quotes/core/QuoteListing.h"
#include "quotes/core/QuoteRecord.h"
#include "tests/support/CoreSupport.h"
#include "tests/support/LockHolder.h"
#include "tests/support/ReferenceListing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <sched.h>
#include <sys/sysinfo.h>

using namespace SearchMatch;

namespace
{

struct Owner {
    QString cliente;
    QString comuneRes;
    QString note;
};

QByteArray ownerBytes(const Owner &o)
{
    RecordBuffer r(OwnerRecord::layout());
    r.setText(OwnerRecord::Cliente, o.cliente);
    r.setText(OwnerRecord::ComuneRes, o.comuneRes);
    r.setText(OwnerRecord::Note, o.note);
    return r.bytes();
}

// The owners every filter case runs against.
const QList<Owner> &fixture()
{
    static const QList<Owner> owners = {
        { QStringLiteral("Rossi Mario"), QStringLiteral("Roma"), QStringLiteral("cliente fedele") },
        { QStringLiteral("Mario Rossi"), QStringLiteral("Milano"), QStringLiteral("paga   in contanti") },
        { QStringLiteral("Bianchi Anna"), QStringLiteral("Roma"), QStringLiteral("tre   blanks") },
        { QStringLiteral("Verdi \u00C0lvaro"), QStringLiteral("Torino"), QString() },
    };
    return owners;
}

QStringList filtersWith(const QString &cliente, const QString &comune = {}, const QString &note = {})
{
    QStringList f(10);
    f[0] = cliente;
    f[1] = comune;
    f[9] = note;
    return f;
}

// The lines in the order that a list of them sorts them (RecordListing::sort
// of a list given its texts), each with its own record.
ListLines sortedAsListed(const ListLines &lines)
{
    RecordListing listing;
    for (const ListLine &l : lines)
        listing.append(l.text, l.record);
    listing.sort();
    const QStringList texts = listing.texts();
    ListLines sorted;
    for (qsizetype row = 0; row < listing.size(); ++row)
        sorted.push_back({ texts.at(row), listing.record(row) });
    return sorted;
}

// A list sorts in the order of one stable sort by lineLess, each line with
// its own record.
void sortsAsOneStableSort(ListLines lines)
{
    ListLines expected = lines;
    TestSupport::sortLines(expected);
    lines = sortedAsListed(lines);
    QCOMPARE(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines[i].text, expected[i].text);
        QCOMPARE(lines[i].record, expected[i].record);
    }
}

} // namespace

class TestSearchMatch : public QObject
{
    Q_OBJECT
private slots:
    void filters_data();
    void filters();
    void ownerLine();
    void sortOrder();
    void countSentence();
    void find_data();
    void find();
    void collectFromArchive();
    void storedBlanksCountInMatch_data();
    void storedBlanksCountInMatch();
    void compactKeySortKeepsLineOrder();
    void longListSortsAsOnePass_data();
    void longListSortsAsOnePass();
    void largeArchiveListsAsOnePass();
    void leanListingGivesTheSameLines_data();
    void leanListingGivesTheSameLines();
    void replacedArchiveWithWriteUnderWay();
    void failedReadKeepsNothing_data();
    void failedReadKeepsNothing();
    void listingBoundedByAvailableMemory_data();
    void listingBoundedByAvailableMemory();
    void hugeSparseArchiveFailsFastForMemory();
    void partsFollowTheProcessorsAllowed_data();
    void partsFollowTheProcessorsAllowed();
    void quotaOfTheControlGroup_data();
    void quotaOfTheControlGroup();
};

void TestSearchMatch::filters_data()
{
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<int>("setCount");
    QTest::addColumn<QStringList>("listed");

    const QString rossiMario = QStringLiteral("Rossi Mario"), marioRossi = QStringLiteral("Mario Rossi"),
                  bianchi = QStringLiteral("Bianchi Anna"), verdi = QStringLiteral("Verdi \u00C0lvaro");
    QTest::newRow("none set: every owner")
        << filtersWith({}) << 0 << QStringList { rossiMario, marioRossi, bianchi, verdi };
    QTest::newRow("one, capitals match any case")
        << filtersWith(QStringLiteral("ROSSI")) << 1 << QStringList { rossiMario, marioRossi };
    QTest::newRow("leading blank matched as typed")
        << filtersWith(QStringLiteral(" rossi")) << 1 << QStringList { marioRossi };
    QTest::newRow("several: all must occur")
        << filtersWith(QStringLiteral("rossi"), QStringLiteral("roma")) << 2 << QStringList { rossiMario };
    QTest::newRow("several: none occurs")
        << filtersWith(QStringLiteral("neri"), QStringLiteral("bari")) << 2 << QStringList {};
    QTest::newRow("accented letters keep their case")
        << filtersWith(QStringLiteral("\u00E0lvaro")) << 1 << QStringList {};
    QTest::newRow("accented letter as stored")
        << filtersWith(QStringLiteral("\u00C0LVARO")) << 1 << QStringList { verdi };
    // Three blanks in Note are no filter: they neither count nor stand in for
    // the name filter on an owner whose note happens to hold three blanks.
    QTest::newRow("blanks-only filter does not count") << filtersWith(QStringLiteral("rossi"), {},
        QStringLiteral("   ")) << 1 << QStringList { rossiMario, marioRossi };
    QTest::newRow("blanks-only filters alone: every owner") << filtersWith(QStringLiteral("  "), {},
        QStringLiteral("   ")) << 0 << QStringList { rossiMario, marioRossi, bianchi, verdi };
    QTest::newRow("character no record can hold") << filtersWith(QStringLiteral("\u4E2D")) << 1 << QStringList {};
}

void TestSearchMatch::filters()
{
    QFETCH(QStringList, filters);
    QFETCH(int, setCount);
    QFETCH(QStringList, listed);

    const MultiFilter filter(filters, OwnerListing::filterFields());
    QCOMPARE(filter.setCount(), setCount);
    QStringList got;
    for (const Owner &o : fixture()) {
        if (filter.matches(ownerBytes(o).constData()))
            got << o.cliente;
    }
    QCOMPARE(got, listed);
}

void TestSearchMatch::ownerLine()
{
    RecordBuffer r(OwnerRecord::layout());
    r.setText(OwnerRecord::Cliente, QStringLiteral("Abbondanza-Castelfranchi Maria Teresa")); // 37, cut to 26
    r.setText(OwnerRecord::Recapito, QStringLiteral("333 1234567"));
    r.setText(OwnerRecord::Occupazione, QStringLiteral("Insegnante"));
    r.setText(OwnerRecord::CaniOra, QStringLiteral("Fido"));
    r.setText(OwnerRecord::Note, QStringLiteral("Preferisce il box 3"));
    r.setText(OwnerRecord::Questioni, QString());

    const QString search = OwnerListing::searchLine(r.bytes().constData());
    QCOMPARE(search,
        QStringLiteral("Abbondanza-Castelfranchi M  Tel. 333 1234567      Insegnante               "
                       "  Cani: Fido                            Preferisce il box 3"));
    QCOMPARE(search.size(), 115 + 19);
    // Empty questions: the call-back line ends with the two blanks after the dogs.
    const QString callBack = OwnerListing::callBackLine(r.bytes().constData());
    QCOMPARE(callBack.size(), 115);
    QVERIFY(callBack.endsWith(QStringLiteral("Fido                            ")));
}

void TestSearchMatch::sortOrder()
{
    ListLines lines;
    qint64 k = 0;
    for (const char *t : { "_abc", "Zeta", "alfa", "ALF", "Alfa2", "alfa" })
        lines.push_back({ QString::fromLatin1(t), k++ });
    lines = sortedAsListed(lines);
    QStringList texts;
    QList<qint64> records;
    for (const ListLine &l : lines) {
        texts << l.text;
        records << l.record;
    }
    // a-z compare as A-Z, so "_" (after "Z") follows every letter; a prefix
    // comes first; equal lines keep their file order.
    QCOMPARE(texts, (QStringList { "ALF", "alfa", "alfa", "Alfa2", "Zeta", "_abc" }));
    QCOMPARE(records, (QList<qint64> { 3, 2, 5, 4, 1, 0 }));
}

void TestSearchMatch::countSentence()
{
    QCOMPARE(
        SearchMatch::countSentence(kRiepilogoBeginning, 1), QStringLiteral("Il presente riepilogo contiene 1 schede."));
    QCOMPARE(SearchMatch::countSentence(kElencoBeginning, 0), QStringLiteral("Il presente elenco contiene 0 schede."));
}

void TestSearchMatch::find_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("expectedLast");
    // Lines: 0 "Rossi Mario", 1 "Bianchi", 2 "mario rossi", 3 "Verdi"
    QTest::newRow("new text: first from the top") << 3 << "ROSSI"
                                                  << "" << 0 << "rossi";
    QTest::newRow("new text tests line 0 first") << 2 << "Rossi"
                                                 << "x" << 0 << "rossi";
    QTest::newRow("same text: the next one") << 0 << "rossi"
                                             << "rossi" << 2 << "rossi";
    QTest::newRow("same text: wraps to the first") << 2 << "rossi"
                                                   << "rossi" << 0 << "rossi";
    QTest::newRow("only match stays selected") << 1 << "bianchi"
                                               << "bianchi" << 1 << "bianchi";
    QTest::newRow("not found: selection stays") << 3 << "neri"
                                                << "" << 3 << "neri";
    QTest::newRow("no selection: line 0 selected") << -1 << "neri"
                                                   << "" << 0 << "neri";
    QTest::newRow("empty text never matches") << 2 << ""
                                              << "" << 2 << "";
}

void TestSearchMatch::find()
{
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QString, last);
    QFETCH(int, expected);
    QFETCH(QString, expectedLast);
    const QStringList lines = { "Rossi Mario", "Bianchi", "mario rossi", "Verdi" };
    const FindOutcome out = findNext(
        int(lines.size()), [&](int i) { return lines.at(i); }, selected, typed, last);
    QCOMPARE(out.selected, expected);
    QCOMPARE(out.lastSearch, expectedLast);
}

void TestSearchMatch::collectFromArchive()
{
    TestSupport::TempProgramFolder folder;
    RecordListing listing;
    listing.setSorted(false);
    // A missing archive is created empty and lists nothing.
    listing.collect(OwnerRecord::path(), OwnerRecord::size(), {}, OwnerListing::searchLine);
    QCOMPARE(listing.size(), qsizetype(0));
    QVERIFY(QFile::exists(OwnerRecord::path()));
    QCOMPARE(QFile(OwnerRecord::path()).size(), 0);

    // Records keep their index; a tail shorter than a record is ignored.
    QByteArray bytes;
    for (const Owner &o : fixture())
        bytes += ownerBytes(o);
    bytes += QByteArray(100, 'x');
    TestSupport::writeFile(OwnerRecord::path(), bytes);
    const MultiFilter filter(filtersWith(QStringLiteral("rossi")), OwnerListing::filterFields());
    listing.collect(
        OwnerRecord::path(), OwnerRecord::size(), [&](const char *r) { return filter.matches(r); },
        OwnerListing::searchLine);
    QCOMPARE(listing.size(), qsizetype(2));
    QCOMPARE(listing.record(0), 0);
    QCOMPARE(listing.record(1), 1);
    QVERIFY(listing.text(1).startsWith(QStringLiteral("Mario Rossi")));

    QByteArray record;
    readRecord(OwnerRecord::path(), OwnerRecord::size(), 3, record);
    QCOMPARE(record, ownerBytes(fixture().at(3)));
    QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, readRecord(OwnerRecord::path(), OwnerRecord::size(), 4, record));
}

// Writes `stored` into the owner's name field byte by byte, as another writer
// may have left it (blanks around it included), with `length` as its length
// byte (-1: the text's own length).
QByteArray rawNameRecord(const QByteArray &stored, int length = -1)
{
    RecordBuffer r(OwnerRecord::layout());
    char *f = r.bytes().data() + OwnerRecord::layout().offset(OwnerRecord::Cliente);
    const int capacity = OwnerRecord::layout().capacity(OwnerRecord::Cliente);
    std::memcpy(f + 1, stored.constData(), size_t(qMin<qsizetype>(stored.size(), capacity)));
    f[0] = char(length >= 0 ? length : int(stored.size()));
    return r.bytes();
}

void TestSearchMatch::storedBlanksCountInMatch_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("length"); // -1: the stored text's own length
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("listed");

    QTest::newRow("leading blanks of the filter meet the stored ones")
        << QByteArray("  Spazi attorno  ") << -1 << QStringLiteral("  spazi") << true;
    QTest::newRow("trailing blanks of the filter meet the stored ones")
        << QByteArray("  Spazi attorno  ") << -1 << QStringLiteral("ATTORNO  ") << true;
    QTest::newRow("the whole stored text as typed")
        << QByteArray("  Spazi attorno  ") << -1 << QStringLiteral("  spazi attorno  ") << true;
    QTest::newRow("a trimmed stored text has no leading blanks")
        << QByteArray("Spazi attorno") << -1 << QStringLiteral("  spazi") << false;
    QTest::newRow("more blanks than stored")
        << QByteArray("  Spazi attorno  ") << -1 << QStringLiteral("   spazi") << false;
    QTest::newRow("blanks-only filter is still no filter")
        << QByteArray("Spazi attorno") << -1 << QStringLiteral("   ") << true;
    QTest::newRow("bytes past the length byte are not the text")
        << QByteArray("  Spazi attorno  ") << 7 << QStringLiteral("attorno") << false;
    QTest::newRow("a length byte above the capacity reads the capacity")
        << QByteArray("  Spazi attorno  ") << 255 << QStringLiteral("attorno  ") << true;
}

void TestSearchMatch::storedBlanksCountInMatch()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, length);
    QFETCH(QString, filter);
    QFETCH(bool, listed);
    const MultiFilter f(filtersWith(filter), OwnerListing::filterFields());
    QCOMPARE(f.matches(rawNameRecord(stored, length).constData()), listed);
}

void TestSearchMatch::compactKeySortKeepsLineOrder()
{
    // Lines with long common beginnings (past the key), ASCII case, letters
    // from U+00FF up (where the key stops telling characters apart), NUL
    // characters and prefixes: the order must be exactly lineLess's, equal
    // lines in file order.
    const QString alphabet = QStringLiteral("aAbB \u00E9\u00C9\u00FF\u20AC\u0152_z");
    const QString common = QStringLiteral("Rossi Mario                 Tel. 06 1000");
    ListLines lines;
    quint32 seed = 12345;
    auto next = [&seed](quint32 bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (qint64 i = 0; i < 3000; ++i) {
        QString text = next(3) == 0 ? QString() : common.left(qsizetype(next(quint32(common.size()) + 1)));
        const int extra = int(next(7));
        for (int k = 0; k < extra; ++k)
            text += next(10) == 0 ? QChar(u'\0') : alphabet.at(next(quint32(alphabet.size())));
        lines.push_back({ text, i });
    }
    sortsAsOneStableSort(lines);
}

void TestSearchMatch::longListSortsAsOnePass_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("common");
    QTest::addColumn<int>("parts"); // side by side (0: as many as the machine gives)
    // A short list sorts in one part, a long one in parts that are merged
    // (an odd count of merging rounds included); lines agree up to and past
    // the compact key.
    QTest::newRow("one part") << 3000 << 100 << 0;
    QTest::newRow("parts merged") << 40000 << 100 << 0;
    QTest::newRow("parts merged, short lines") << 40000 << 6 << 0;
    for (const int parts : { 2, 3, 5, 6 })
        QTest::addRow("%d parts merged", parts) << 40000 << 100 << parts;
}

void TestSearchMatch::longListSortsAsOnePass()
{
    QFETCH(int, count);
    QFETCH(int, common);
    QFETCH(int, parts);
    setSideBySideForTest(parts);
    const auto machineParts = qScopeGuard([] { setSideBySideForTest(0); });
    const QString alphabet = QStringLiteral("aAbB \u00E9\u00C9\u00FF\u20AC_z");
    const QString beginning = QString(common, QLatin1Char('x'));
    ListLines lines;
    quint32 seed = 777;
    auto next = [&seed](quint32 bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (qint64 i = 0; i < count; ++i) {
        QString text = beginning.left(qsizetype(next(quint32(common) + 1)));
        const int extra = int(next(5));
        for (int k = 0; k < extra; ++k)
            text += alphabet.at(next(quint32(alphabet.size())));
        lines.push_back({ text, i });
    }
    sortsAsOneStableSort(lines);
}

void TestSearchMatch::largeArchiveListsAsOnePass()
{
    // An archive large enough to be read in parts side by side: the lines
    // are those of one pass, in file order, each with its own record.
    TestSupport::TempProgramFolder folder;
    const int records = int((qint64(24) << 20) / OwnerRecord::size()) + 7;
    QByteArray bytes;
    bytes.reserve(qsizetype(records) * OwnerRecord::size());
    for (int i = 0; i < records; ++i) {
        const Owner o { QStringLiteral("Owner %1 %2").arg(i).arg(i % 3 == 0 ? "rossi" : "verdi"),
            QStringLiteral("Roma"), QString() };
        bytes += ownerBytes(o);
    }
    TestSupport::writeFile(OwnerRecord::path(), bytes);
    const MultiFilter filter(filtersWith(QStringLiteral("rossi")), OwnerListing::filterFields());
    RecordListing listing;
    listing.setSorted(false);
    listing.collect(
        OwnerRecord::path(), OwnerRecord::size(), [&](const char *r) { return filter.matches(r); },
        OwnerListing::searchLine);
    QCOMPARE(listing.size(), qsizetype((records + 2) / 3));
    const QStringList texts = listing.texts();
    for (qsizetype k = 0; k < listing.size(); ++k) {
        const qint64 index = qint64(k) * 3;
        QCOMPARE(listing.record(k), index);
        QCOMPARE(texts.at(k), OwnerListing::searchLine(bytes.constData() + index * OwnerRecord::size()));
    }
}

namespace
{

// The lines of each list, as the windows build them, with their archives.
struct ListedArea {
    const RecordLayout *layout;
    QString path;
    LineBuilder line;
};

ListedArea listedArea(const QString &name)
{
    if (name == QLatin1String("owner call-back"))
        return { &OwnerRecord::layout(), OwnerRecord::path(), OwnerListing::callBackShape() };
    if (name == QLatin1String("deadline summary"))
        return { &DeadlineRecord::layout(), DeadlineRecord::path(u"2024"), DeadlineListing::summaryShape() };
    if (name == QLatin1String("quote"))
        return { &QuoteRecord::layout(), QuoteRecord::path(u"2026"), QuoteListing::lineShape() };
    if (name == QLatin1String("service"))
        return { &ServiceRecord::layout(), ServiceRecord::path(), CatalogListing::serviceShape() };
    if (name == QLatin1String("box"))
        return { &BoxRecord::layout(), BoxRecord::path(), CatalogListing::boxShape() };
    if (name == QLatin1String("dog"))
        return { &DogRecord::layout(), DogRecord::path(), DogListing::searchShape() };
    if (name == QLatin1String("box choice"))
        return { &BoxRecord::layout(), BoxRecord::path(), BoxChoice::shape() };
    if (name.startsWith(QLatin1String("long blank runs"))) {
        // Long runs of blanks (padded columns side by side, some over 250),
        // ended by a character above or below the blank (a tab), by a letter
        // above U+00FF or by the end of the line.
        const auto field = [](int f) { return FieldRef::of(OwnerRecord::layout(), f); };
        static const LineShape shape(
            { { {}, field(OwnerRecord::Cliente), 126 }, { QStringLiteral(" "), field(OwnerRecord::DataNasc), 127 },
                { {}, field(OwnerRecord::ComuneNasc), 2 }, { QStringLiteral("\t"), field(OwnerRecord::ProvNasc), 3 },
                { {}, field(OwnerRecord::Recapito), 130 }, { QStringLiteral(" "), field(OwnerRecord::IndirizzoRes) } });
        // Through the line's text rather than the record's bytes.
        if (name.endsWith(QLatin1String("text")))
            return { &OwnerRecord::layout(), OwnerRecord::path(), [](const char *r) { return shape(r); } };
        return { &OwnerRecord::layout(), OwnerRecord::path(), shape };
    }
    if (name == QLatin1String("whole column first")) {
        // A column of no fixed width ahead of others: the texts after it
        // stand at a different place in each line.
        const auto field = [](int f) { return FieldRef::of(OwnerRecord::layout(), f); };
        static const LineShape shape({ { QStringLiteral("a"), field(OwnerRecord::Cliente) },
            { QStringLiteral(" "), field(OwnerRecord::ComuneNasc), 6 },
            { QStringLiteral(" Z"), field(OwnerRecord::Note) } });
        return { &OwnerRecord::layout(), OwnerRecord::path(), shape };
    }
    return { &OwnerRecord::layout(), OwnerRecord::path(), OwnerListing::searchShape() };
}

// Record i of a generic archive: every field from a few texts that fold the
// same or nearly (case, accents, letters above U+00FF, blanks, empty, texts
// longer than their columns), so that many lines tie or differ late.
QByteArray mixedRecord(const RecordLayout &layout, int i)
{
    static const char *const texts[] = { "", "Rossi Mario", "rossi mario", "ROSSI MARI", "\xC3\x80lvaro",
        "\xC3\xA0lvaro", "\xC5\x92uvre", "\xC5\x93uvre", "\xE2\x82\xAC 12,00", "12", "1", "  Zeta  ", "_abc", "z",
        "Abbondanza-Castelfranchi Maria Teresa e figli", "\xC3\xBF fine", "Rossi Mario e Anna", "Rossi\tMario",
        "Rossi \tMario", "Rossi   Mario" };
    constexpr int n = int(std::size(texts));
    RecordBuffer r(layout);
    for (int f = 0; f < layout.fieldCount(); ++f) {
        // Most fields change slowly, so records agree on long beginnings.
        const int pick = f % 3 == 0 ? (i / 7 + f) % n : ((i * (f + 3)) / 11 + f * 5) % n;
        r.setText(f, QString::fromUtf8(texts[pick]));
    }
    return r.bytes();
}

} // namespace

void TestSearchMatch::leanListingGivesTheSameLines_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QString>("filter"); // on the owner's name (owner search only)
    // Once listed, the archive is cut in place to its first records, as
    // another program may do while a list stands, or replaced by another file
    // renamed over it (a backup restored), holding its records in reverse
    // order up to that many; then its bytes are written back. -1: left alone.
    QTest::addColumn<int>("cutTo");
    QTest::addColumn<bool>("renamed");
    // Lines that agree past the sort key and differ (or not) only in the
    // notes at their end; a large archive is read in parts side by side.
    const QString owners = QStringLiteral("owner search");
    const int large = int((qint64(24) << 20) / OwnerRecord::size()) + 7;
    QTest::newRow("sorted, ties past the key") << owners << 600 << true << QString() << -1 << false;
    QTest::newRow("sorted, filtered") << owners << 600 << true << QStringLiteral("rossi") << -1 << false;
    QTest::newRow("file order") << owners << 600 << false << QString() << -1 << false;
    QTest::newRow("sorted, read in parts") << owners << large << true << QString() << -1 << false;
    QTest::newRow("cut to nothing") << owners << 600 << true << QString() << 0 << false;
    QTest::newRow("file order, cut short") << owners << 600 << false << QString() << 250 << false;
    QTest::newRow("filtered, cut short") << owners << 600 << true << QStringLiteral("rossi") << 250 << false;
    QTest::newRow("read in parts, cut short") << owners << large << true << QString() << large / 2 << false;
    QTest::newRow("replaced by rename, reversed") << owners << 600 << true << QString() << 600 << true;
    QTest::newRow("file order, replaced by rename, reversed and shorter")
        << owners << 600 << false << QString() << 250 << true;
    QTest::newRow("read in parts, replaced by rename, reversed")
        << owners << large << true << QString() << large << true;
    // Each list's own key from the record bytes, on mixed texts.
    for (const char *area : { "owner call-back", "deadline summary", "quote", "service", "box", "dog", "box choice",
             "long blank runs", "long blank runs, from the text", "whole column first" })
        QTest::newRow(area) << QString::fromLatin1(area) << 900 << true << QString() << -1 << false;
    QTest::newRow("deadline summary, read in parts")
        << QStringLiteral("deadline summary") << int((qint64(24) << 20) / DeadlineRecord::size()) + 7 << true
        << QString() << -1 << false;
}

void TestSearchMatch::leanListingGivesTheSameLines()
{
    QFETCH(QString, area);
    QFETCH(int, records);
    QFETCH(bool, sorted);
    QFETCH(QString, filter);
    QFETCH(int, cutTo);
    QFETCH(bool, renamed);
    TestSupport::TempProgramFolder folder;
    // Letters below and above U+00FF (Œ, €) and case that folds the same.
    const char *const names[]
        = { "Rossi Mario", "rossi mario", "Bianchi Anna", "Verdi \xC3\x80lvaro", "\xC5\x92uvre", "\xE2\x82\xAC uno" };
    const ListedArea listed = listedArea(area);
    const int size = listed.layout->size();
    const bool ownerSearch = area == QLatin1String("owner search");
    QByteArray bytes;
    for (int i = 0; i < records; ++i) {
        const Owner o { QString::fromUtf8(names[(i * 7) % 6]), QStringLiteral("Roma"),
            QStringLiteral("nota %1").arg((i * 31) % 97) };
        bytes += ownerSearch ? ownerBytes(o) : mixedRecord(*listed.layout, i);
    }
    TestSupport::writeFile(listed.path, bytes);
    const MultiFilter match(filtersWith(filter), OwnerListing::filterFields());
    const RecordTest accept = [&](const char *r) { return !ownerSearch || match.matches(r); };

    ListLines expected;
    // The lines made whole and sorted by lineLess, against the listing's keys.
    const LineBuilder wholeLine = [&listed](const char *r) { return listed.line(r); };
    TestSupport::referenceLines(listed.path, size, accept, wholeLine, expected);
    if (sorted)
        TestSupport::sortLines(expected);

    RecordListing listing;
    listing.setSorted(sorted);
    listing.collect(listed.path, size, accept, listed.line);
    if (sorted)
        listing.sort();
    if (cutTo >= 0) {
        // What stands at the archive's path now: the listed file cut in
        // place, or another file renamed over it.
        const QByteArray now
            = (renamed ? TestSupport::reversedRecords(bytes, size) : bytes).left(qsizetype(cutTo) * size);
        if (renamed) {
            // The lines as drawn before: none of them is shown once the file is replaced.
            for (qsizetype row = 0; row < listing.size(); row += 5)
                QCOMPARE(listing.text(row), expected[size_t(row)].text);
            TestSupport::renameOver(listed.path, now);
        } else {
            TestSupport::writeFile(listed.path, now);
        }
        // A line whose record is not there throws, all of them at once too,
        // and nothing of it is kept; the other lines are those of the records
        // now at their numbers. Once the bytes are written back, every line
        // reads whole.
        if (cutTo < records)
            QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, listing.texts());
        int gone = 0;
        for (qsizetype row = 0; row < listing.size(); row += 5) {
            const qint64 record = listing.record(row);
            if (record < cutTo) {
                QCOMPARE(listing.text(row), listed.line(now.constData() + record * size));
            } else {
                QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, listing.text(row));
                QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, listing.text(row));
                ++gone;
            }
        }
        QCOMPARE(gone > 0, cutTo < records);
        if (cutTo < records) {
            QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, listing.texts());
        } else {
            const QStringList texts = listing.texts();
            for (qsizetype row = 0; row < listing.size(); ++row)
                QCOMPARE(texts[row], listed.line(now.constData() + listing.record(row) * size));
        }
        // Written back in place, or as one more file renamed over it.
        if (renamed)
            TestSupport::renameOver(listed.path, bytes);
        else
            TestSupport::writeFile(listed.path, bytes);
    }

    QCOMPARE(listing.size(), qsizetype(expected.size()));
    for (qsizetype row = 0; row < listing.size(); row += 5) { // line by line, as drawn
        QCOMPARE(listing.record(row), expected[size_t(row)].record);
        QCOMPARE(listing.text(row), expected[size_t(row)].text);
    }
    const QStringList texts = listing.texts(); // all at once, as found or printed
    QCOMPARE(texts.size(), qsizetype(expected.size()));
    for (size_t row = 0; row < expected.size(); ++row) {
        QCOMPARE(texts[qsizetype(row)], expected[row].text);
        QCOMPARE(listing.record(qsizetype(row)), expected[row].record);
    }
}

void TestSearchMatch::replacedArchiveWithWriteUnderWay()
{
    // Another file renamed over a listed archive while another workstation
    // writes it (its journal beside, its lock held): a line drawn is unread
    // at once, never waiting for the write; a find or a print waits for it as
    // a pick does and names it. Once the write is over, the lines are those
    // of the new file.
    TestSupport::TempProgramFolder folder;
    QByteArray bytes;
    for (int i = 0; i < 10; ++i)
        bytes += ownerBytes({ QStringLiteral("Cliente %1").arg(i), QStringLiteral("Roma"), QString() });
    const QByteArray reversed = TestSupport::reversedRecords(bytes, OwnerRecord::size());
    TestSupport::writeFile(OwnerRecord::path(), bytes);
    RecordListing listing;
    listing.setSorted(false);
    listing.collect(OwnerRecord::path(), OwnerRecord::size(), {}, OwnerListing::searchLine);
    QCOMPARE(listing.text(0), OwnerListing::searchLine(bytes.constData()));

    TestSupport::renameOver(OwnerRecord::path(), reversed);
    {
        TestSupport::BusyArchive busy(OwnerRecord::path());
        QVERIFY(busy.holding());
        QElapsedTimer timer;
        timer.start();
        QVERIFY_THROWS_EXCEPTION(ArchiveAccessError, listing.text(0));
        QVERIFY2(timer.elapsed() < 150, qPrintable(QString::number(timer.elapsed())));
        timer.restart();
        QVERIFY_THROWS_EXCEPTION(ArchiveBusyError, RecordListing::FreshLines fresh(listing));
        QVERIFY2(timer.elapsed() >= 250, qPrintable(QString::number(timer.elapsed())));
        QVERIFY_THROWS_EXCEPTION(ArchiveBusyError, listing.texts());
    }
    // The first reading by the readers' rule drops the journal the write left.
    QCOMPARE(listing.texts().first(), OwnerListing::searchLine(reversed.constData()));
    QCOMPARE(listing.text(0), OwnerListing::searchLine(reversed.constData()));
}

void TestSearchMatch::failedReadKeepsNothing_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<double>("at"); // where the failing record lies, as a share of the archive
    QTest::addColumn<int>("parts"); // read side by side (0: as many as the machine gives)
    for (const bool sorted : { true, false }) {
        const char *order = sorted ? "sorted" : "file order";
        QTest::addRow("%s, first record", order) << sorted << 0.0 << 0;
        QTest::addRow("%s, middle", order) << sorted << 0.41 << 0;
        QTest::addRow("%s, last record", order) << sorted << 1.0 << 0;
        QTest::addRow("%s, middle, five parts", order) << sorted << 0.41 << 5;
    }
}

void TestSearchMatch::failedReadKeepsNothing()
{
    // A large archive (read side by side) whose reading fails at one record:
    // the failure comes out and no line read before it is kept, wherever it
    // lies and however the reading was shared out.
    QFETCH(bool, sorted);
    QFETCH(double, at);
    QFETCH(int, parts);
    setSideBySideForTest(parts);
    const auto machineParts = qScopeGuard([] { setSideBySideForTest(0); });
    TestSupport::TempProgramFolder folder;
    const int records = int((qint64(24) << 20) / OwnerRecord::size()) + 7;
    const int failing = qMin(records - 1, int(at * records));
    QByteArray bytes;
    for (int i = 0; i < records; ++i) {
        QByteArray record = mixedRecord(OwnerRecord::layout(), i);
        if (i == failing) {
            RecordBuffer r(OwnerRecord::layout());
            r.bytes() = record;
            r.setText(OwnerRecord::Cliente, QStringLiteral("unreadable"));
            record = r.bytes();
        }
        bytes += record;
    }
    TestSupport::writeFile(OwnerRecord::path(), bytes);
    const FieldRef name = FieldRef::of(OwnerRecord::layout(), OwnerRecord::Cliente);
    const RecordTest accept = [&](const char *r) {
        if (name.load(r) == QLatin1String("unreadable"))
            throw std::runtime_error("unreadable record");
        return true;
    };
    const LineBuilder line = OwnerListing::searchShape();

    RecordListing listing;
    listing.setSorted(sorted);
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error, listing.collect(OwnerRecord::path(), OwnerRecord::size(), accept, line));
    if (sorted)
        listing.sort();
    QCOMPARE(listing.size(), qsizetype(0));
    QCOMPARE(listing.texts(), QStringList());
}

void TestSearchMatch::listingBoundedByAvailableMemory_data()
{
    QTest::addColumn<qint64>("roomForLines"); // memory left, in lines of the owner search
    QTest::addColumn<bool>("refused");
    // 100 owners in the archive.
    QTest::newRow("room for every line") << qint64(100) << false;
    QTest::newRow("room for one line fewer") << qint64(99) << true;
    QTest::newRow("no room at all") << qint64(0) << true;
}

void TestSearchMatch::listingBoundedByAvailableMemory()
{
    QFETCH(qint64, roomForLines);
    QFETCH(bool, refused);
    TestSupport::TempProgramFolder folder;
    TestSupport::writeFile(OwnerRecord::path(), QByteArray(100 * OwnerRecord::size(), '\0'));
    const qint64 perLine = lineBytes(OwnerListing::kFixedChars);
    QVERIFY(perLine > 2 * OwnerListing::kFixedChars); // the text is UTF-16
    setAvailableMemoryForTest(roomForLines * perLine);
    RecordListing listing;
    bool threw = false;
    try {
        listing.collect(OwnerRecord::path(), OwnerRecord::size(), {}, OwnerListing::searchLine, perLine);
    } catch (const ListingMemoryError &) {
        threw = true;
    }
    setAvailableMemoryForTest(-1);
    QCOMPARE(threw, refused);
    QCOMPARE(listing.size(), refused ? qsizetype(0) : qsizetype(100));
}

void TestSearchMatch::hugeSparseArchiveFailsFastForMemory()
{
    // A 1 TB archive (sparse: it takes no disk) lists 297 million owners, far
    // more than this machine's memory holds: the listing is refused before a
    // single record is read, with the memory failure, not the archive one.
    TestSupport::TempProgramFolder folder;
    {
        QFile huge(OwnerRecord::path());
        QVERIFY(huge.open(QIODevice::WriteOnly));
        if (!huge.resize(qint64(1) << 40))
            QSKIP("this file system cannot hold a 1 TB sparse file");
    }
    // The measured figure is real: never above the machine's memory and swap.
    struct sysinfo machine = {};
    QVERIFY(::sysinfo(&machine) == 0);
    const qint64 total = (qint64(machine.totalram) + qint64(machine.totalswap)) * machine.mem_unit;
    QVERIFY(availableMemory() > 0);
    QVERIFY(availableMemory() <= total);
    const qint64 perLine = lineBytes(OwnerListing::kFixedChars);
    if ((qint64(1) << 40) / OwnerRecord::size() <= total / perLine)
        QSKIP("this machine could hold the whole listing");
    QElapsedTimer timer;
    timer.start();
    RecordListing listing;
    QVERIFY_THROWS_EXCEPTION(ListingMemoryError,
        listing.collect(OwnerRecord::path(), OwnerRecord::size(), {}, OwnerListing::searchLine, perLine));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(listing.size(), qsizetype(0));
    QVERIFY(QFile::remove(OwnerRecord::path()));
}

void TestSearchMatch::partsFollowTheProcessorsAllowed_data()
{
    QTest::addColumn<int>("processors"); // allowed to this process (0: all it had)
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("all") << 0;
}

void TestSearchMatch::partsFollowTheProcessorsAllowed()
{
    // A listing large enough to be read side by side uses threads only for
    // processors the process may run on: on one it is one pass on the calling
    // thread, on two two workers, however many the machine has.
    QFETCH(int, processors);
    cpu_set_t all;
    QVERIFY(::sched_getaffinity(0, sizeof all, &all) == 0);
    const auto restore = qScopeGuard([&] { ::sched_setaffinity(0, sizeof all, &all); });
    const int had = CPU_COUNT(&all);
    if (processors > had)
        QSKIP("this machine lets the tests run on fewer processors");
    if (processors > 0) {
        cpu_set_t few;
        CPU_ZERO(&few);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < processors; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &few);
                ++taken;
            }
        }
        QVERIFY(::sched_setaffinity(0, sizeof few, &few) == 0);
    }
    const int usable = SideBySide::usableProcessors();
    QVERIFY(usable >= 1);
    QVERIFY(usable <= (processors > 0 ? processors : had));

    TestSupport::TempProgramFolder folder;
    const int records = int((qint64(24) << 20) / OwnerRecord::size()) + 7;
    QByteArray bytes;
    bytes.reserve(qsizetype(records) * OwnerRecord::size());
    for (int i = 0; i < records; ++i)
        bytes += ownerBytes({ QStringLiteral("Owner %1").arg(i), QStringLiteral("Roma"), QString() });
    TestSupport::writeFile(OwnerRecord::path(), bytes);
    std::mutex mutex;
    std::set<std::thread::id> readers;
    const RecordTest accept = [&](const char *) {
        const std::lock_guard<std::mutex> guard(mutex);
        readers.insert(std::this_thread::get_id());
        return true;
    };
    for (const bool sorted : { true, false }) {
        readers.clear();
        RecordListing listing;
        listing.setSorted(sorted);
        listing.collect(OwnerRecord::path(), OwnerRecord::size(), accept, OwnerListing::searchShape());
        QCOMPARE(listing.size(), qsizetype(records));
        // Workers that come late may find every chunk taken: at most this many read.
        const int workers = std::min(6, std::max(usable - 2, std::min(usable, 2)));
        QCOMPARE(listingWorkers(records, OwnerRecord::size()), workers);
        QVERIFY(readers.size() <= size_t(workers));
        if (workers == 1)
            QVERIFY(readers.size() == 1 && *readers.begin() == std::this_thread::get_id());
    }
}

void TestSearchMatch::quotaOfTheControlGroup_data()
{
    QTest::addColumn<QStringList>("files"); // "<path under the root>=<content>"
    QTest::addColumn<QByteArray>("cgroup"); // the process's /proc/self/cgroup
    QTest::addColumn<int>("processors"); // 0: no quota

    const QByteArray v2 = "0::/user.slice/app.scope\n";
    QTest::newRow("v2, no limit") << QStringList { "user.slice/app.scope/cpu.max=max 100000" } << v2 << 0;
    QTest::newRow("v2, one and a half") << QStringList { "user.slice/app.scope/cpu.max=150000 100000" } << v2 << 2;
    QTest::newRow("v2, half of one") << QStringList { "user.slice/app.scope/cpu.max=50000 100000" } << v2 << 1;
    QTest::newRow("v2, the parent's is smaller")
        << QStringList { "user.slice/app.scope/cpu.max=400000 100000", "user.slice/cpu.max=200000 100000" } << v2 << 2;
    QTest::newRow("v2, a container's own root") << QStringList { "cpu.max=300000 100000" } << QByteArray("0::/\n") << 3;
    QTest::newRow("v2, unreadable figures") << QStringList { "user.slice/app.scope/cpu.max=abc 100000" } << v2 << 0;
    QTest::newRow("v2, a path that leaves the tree")
        << QStringList { "cpu.max=100000 100000" } << QByteArray("0::/../elsewhere\n") << 0;
    const QByteArray v1 = "12:memory:/docker/abc\n4:cpu,cpuacct:/docker/abc\n";
    QTest::newRow("v1, no limit") << QStringList { "cpu,cpuacct/docker/abc/cpu.cfs_quota_us=-1",
        "cpu,cpuacct/docker/abc/cpu.cfs_period_us=100000" }
                                  << v1 << 0;
    QTest::newRow("v1, two") << QStringList { "cpu,cpuacct/docker/abc/cpu.cfs_quota_us=200000",
        "cpu,cpuacct/docker/abc/cpu.cfs_period_us=100000" }
                             << v1 << 2;
    QTest::newRow("no cgroup lines") << QStringList {} << QByteArray() << 0;
}

void TestSearchMatch::quotaOfTheControlGroup()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArray, cgroup);
    QFETCH(int, processors);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &file : files) {
        const qsizetype eq = file.indexOf(QLatin1Char('='));
        const QString path = root.filePath(file.left(eq));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        TestSupport::writeFile(path, file.mid(eq + 1).toLatin1() + '\n');
    }
    QCOMPARE(SideBySide::quotaProcessors(root.path(), cgroup), processors);
}

QTEST_GUILESS_MAIN(TestSearchMatch)
#include "tst_searchmatch.moc"
