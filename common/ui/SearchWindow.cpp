/*
 * Builds the filter page of a search window on top of ListWindow and runs the search that fills
 * its list. The constructor hands ListWindow the list part of the setup, with the archive set to
 * the search path, then creates the filter widgets, places them from a layout table and shows the
 * filter page. A press of Cerca shows the waiting line, and its click runs searchCommand. That
 * calls search, which reads the archive through RecordListing::collect and reports any failure as
 * a text. On failure a plain box appears and the filter page stays; on success the window switches
 * to the result page with its count.
 */
#include "common/ui/SearchWindow.h"

#include "common/ui/Style.h"

#include "common/ui/EditKit.h"
#include "common/ui/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace
{

// The list part of a search: the archive it reads is the one searched.
ListWindow::Setup listOf(const SearchWindow::Setup &setup)
{
    // The caller's archive is replaced by the search path, so the list and the search both read
    // the same archive.
    ListWindow::Setup list = setup.list;
    list.archive = setup.path;
    return list;
}

} // namespace

SearchWindow::SearchWindow(QWidget *owner, Setup setup)
    : ListWindow(owner, listOf(setup), false)
    , m_search(std::move(setup))
{
    // The count reads zero until a search has run; countBeginning defaults to
    // SearchMatch::kRiepilogoBeginning.
    lblTrovate->setText(m_search.countBeginning + QStringLiteral("0 schede"));
    buildFilterPage();
    showPage(panAvvio);
    // The window's layout is finished only after the filter page and its widgets exist.
    finishLayout(size());
}

Layout::Table SearchWindow::filterPageTable() const
{
    using namespace Layout;
    Table t;
    t.name = QStringLiteral("filter page");
    t.items = {
        { .name = "panAvvio", .x = Centre, .y = Centre, .w = kPage.width(), .h = kPage.height() },
        { .name = "shpSpiega",
            .in = "panAvvio",
            .x = 8,
            .y = 8,
            .w = 817,
            .h = 78,
            .kind = Kind::Shape,
            .fill = White,
            .stroke = PanelStroke },
        { .name = "imgSpiega",
            .in = "panAvvio",
            .x = 9,
            .y = 9,
            .w = 815,
            .h = 76,
            .kind = Kind::Heading,
            .font = kHeadingFont,
            .colour = HeadingGreen,
            .text = heading() + QStringLiteral("\nCompilare uno o più campi e premere il pulsante Cerca."),
            .art = setup().headingArt,
            .artRight = setup().headingArtRight },
        { .name = "shpSfondoCampi",
            .in = "panAvvio",
            .x = 8,
            .y = 96,
            .w = 817,
            .h = 382,
            .kind = Kind::Shape,
            .fill = FilterFieldsTop,
            .fillBottom = White,
            .stroke = PanelStroke },
        { .name = "icoTrova01",
            .in = "panAvvio",
            .x = 24,
            .y = 133,
            .w = 104,
            .h = 104,
            .kind = Kind::Picture,
            .art = QStringLiteral("lente") },
    };
    // Two columns of four filters, then two filters as wide as both columns.
    static constexpr qreal rows[] = { 133, 195, 257, 319, 381, 438 };
    // Worked positions: filter 0 sits at x 144, y 133; filter 1 at x 488, y 133; filter 7 at x
    // 488, y rows[3] = 319. Filter 8 is wide at y rows[4] = 381 and filter 9 at rows[5] = 438,
    // both at x 144 with width 664. The rows table and kFilterLabels serve at most ten filters.
    for (qsizetype i = 0; i < m_search.filters.size(); ++i) {
        const bool wide = i >= 8;
        const qreal x = (!wide && i % 2 == 1) ? 488 : 144;
        const qreal y = rows[wide ? i - 4 : i / 2];
        const qreal w = wide ? 664 : 320;
        // Each label is 17 high and starts 21 above its edit, so its bottom-aligned text ends 4
        // above the edit.
        t.items.append({ .name = kFilterLabels[i],
            .in = "panAvvio",
            .x = x,
            .y = y - 21,
            .w = w,
            .h = 17,
            .font = kLabelFont,
            .align = Qt::AlignLeft | Qt::AlignBottom });
        t.items.append({ .name = m_search.filters.at(i).name,
            .in = "panAvvio",
            .x = x,
            .y = y,
            .w = w,
            .h = 22,
            .font = kEditFont });
        // The tab order follows filter order, then Chiudi, then Cerca.
        t.tabOrder.append(m_search.filters.at(i).name);
    }
    t.items.append(
        { .name = "btnAnnulla", .in = "panAvvio", .x = 8, .y = 488, .w = 150, .h = 30, .font = kButtonFont });
    t.items.append({ .name = "lblAttendere",
        .in = "panAvvio",
        .x = 168,
        .y = 494,
        .w = 497,
        .h = 20,
        .font = kLabelFont,
        .colour = DarkCyan,
        .align = Qt::AlignCenter });
    t.items.append(
        { .name = "btnCerca", .in = "panAvvio", .x = 675, .y = 488, .w = 150, .h = 30, .font = kButtonFont });
    t.tabOrder << "btnAnnulla"
               << "btnCerca";
    return t;
}

void SearchWindow::buildFilterPage()
{
    // kFilterLabels and the rows of filterPageTable hold ten entries each.
    Q_ASSERT(m_search.filters.size() <= 10);
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    addPage(panAvvio);

    qsizetype i = 0;
    for (const Filter &f : m_search.filters) {
        auto *caption = new QLabel(f.caption, panAvvio);
        caption->setObjectName(QLatin1String(kFilterLabels[i++]));
        // The edit takes the filter's name, which the layout table uses for its item, and Enter
        // moves the focus to f.successor.
        QLineEdit *edit = EditKit::makeEdit(panAvvio, { f.name, 0, f.successor });
        caption->setBuddy(edit);
        // filterEdits keeps filter order, and search relies on it to pair each text with the
        // filter at the same index.
        filterEdits << edit;
    }

    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), panAvvio);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->hide();
    btnCerca = new QPushButton(QStringLiteral("Cerca"), panAvvio);
    btnCerca->setObjectName(QStringLiteral("btnCerca"));
    btnAnnulla = new QPushButton(QStringLiteral("Chiudi"), panAvvio);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    for (QPushButton *b : { btnCerca, btnAnnulla })
        b->setCursor(Qt::PointingHandCursor);

    lblMemory = WindowKit::hiddenLabel(panAvvio, "lblMemory");
    lblConta = WindowKit::hiddenLabel(panAvvio, "lblConta");
    lblConta->setText(QStringLiteral("0"));

    // The layout is applied only after every widget has the object name that the table's items
    // carry.
    Layout::apply(this, filterPageTable());

    // pressed arrives before clicked, and repaint paints the label at once, because the search
    // runs on this thread before the event loop can paint.
    connect(btnCerca, &QPushButton::pressed, this, [this] {
        lblAttendere->show();
        lblAttendere->repaint();
    });
    // clicked comes only when the press is released over the button; a press released elsewhere
    // leaves the waiting line for done to hide.
    connect(btnCerca, &QPushButton::clicked, this, &SearchWindow::searchCommand);
    WindowKit::closeOnClick(btnAnnulla, this);
    // The check is there because a setup with no filters has no first edit to focus.
    if (!filterEdits.isEmpty())
        WindowKit::focusFirstField(this, filterEdits.first());
}

QString SearchWindow::mode() const
{
    return WindowKit::callerMode(lblMemory);
}

void SearchWindow::searchCommand()
{
    QString unread; // why nothing was listed; empty once the search listed
    {
        // The search ends here, however it ends, and its waiting line goes
        // before any box is shown.
        const auto searchEnded = qScopeGuard([this] { lblAttendere->hide(); });
        // The guard hides the waiting line when this block ends, even if search throws, so the box
        // below never appears beside it.
        unread = search();
    }
    if (!unread.isEmpty()) {
        MessageBoxes::plain(unread, this);
        return;
    }
    // The count comes from the list as showLines left it.
    lblTrovate->setText(SearchMatch::countSentence(m_search.countBeginning, lstRecords->count()));
    showPage(panContainer);
    txtTrova->clear();
    txtTrova->setFocus();
}

QString SearchWindow::search()
{
    QStringList texts;
    std::vector<FieldRef> fields;
    for (qsizetype i = 0; i < filterEdits.size(); ++i) {
        texts << filterEdits.at(i)->text();
        fields.push_back(m_search.filters.at(i).field);
    }
    const SearchMatch::MultiFilter filter(texts, std::move(fields));
    // lblConta gets the number of filters set, counted by the MultiFilter.
    lblConta->setText(QString::number(filter.setCount()));

    // A search that fails keeps no line: the list is empty and the window
    // stays on its filter page.
    lstRecords->lines()->clear();
    // The list was emptied just above, so it holds no lines from an earlier search while the
    // archive is read.
    RecordListing lines;
    lines.setSorted(setup().sorted);
    try {
        // The path function is called now for the archive to read. Each record passes as raw bytes
        // to filter.matches, and the kept ones get their line from m_search.line, with the size
        // that SearchMatch::lineBytes gives for minLineChars.
        lines.collect(
            m_search.path(), m_search.recordSize, [&filter](const char *record) { return filter.matches(record); },
            m_search.line, SearchMatch::lineBytes(m_search.minLineChars));
        showLines(std::move(lines));
    } catch (...) {
        lstRecords->lines()->clear();
        return SearchMatch::failureMessage();
    }
    return QString();
}

void SearchWindow::done(int result)
{
    // A press of "Cerca" released off the button shows the waiting line with
    // no search to end it.
    lblAttendere->hide();
    // The waiting line is hidden first, and then ListWindow closes the window as usual.
    ListWindow::done(result);
}
