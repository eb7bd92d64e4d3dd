#pragma once

#include "common/SearchMatch.h"
#include "common/ui/Delivery.h"
#include "common/ui/Layout.h"
#include "common/ui/ListingModel.h"
#include "common/ui/WindowKit.h"

#include <QFont>
#include <QListView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

using SearchMatch::RecordListing;

// The lines of a result list: one fixed-width text per line in Courier New,
// each keeping the number of the record it came from (Qt::UserRole). The
// lines live in a RecordListing: a line's text is made when it is drawn,
// found or printed; a line whose record cannot be read now is drawn as
// ListingModel::kUnreadLine.
class RecordListModel : public ListingModel
{
    Q_OBJECT
public:
    explicit RecordListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;

    void clear();
    // Every line, read afresh; throws when one cannot be read (see RecordListing::texts).
    QStringList texts() const { return m_listing.texts(); }
    // The width of every line (the list scrolls sideways up to it).
    void setItemWidth(int width);
    int itemWidth() const { return m_itemWidth; }

private:
    int m_itemWidth = 0;
    QFont m_font;
    int m_rowHeight;
};

// The result list `lstRecords` of the search and list windows.
class RecordList : public QListView
{
    Q_OBJECT
public:
    explicit RecordList(QWidget *parent = nullptr);

    RecordListModel *lines() const { return m_model; }
    int count() const { return m_model->rowCount(); }
    // The line of `row`; throws when its record cannot be read.
    QString text(int row) const { return m_model->text(row); }
    qint64 record(int row) const { return m_model->record(row); }
    // The selected line, -1 for none.
    int currentRow() const;
    void setCurrentRow(int row);

    // The find of a list ("Trova", FindNext): the text `typed` searched in
    // the lines read afresh (RecordListing::FreshLines), never in the lines
    // kept for drawing, from the top for a new text and on from the selected
    // line for the same text (`lastSearchText`, updated). A plain box says
    // that an empty list has nothing to find in; a line that cannot be read
    // stops the find with a plain box naming the cause, the selection and
    // `lastSearchText` kept. The boxes stand over the list's window.
    void findNext(const QString &typed, QString &lastSearchText);
    // The lines to print, top to bottom, read afresh; when a line cannot be
    // read a plain box names the cause and there are none (nothing is
    // printed).
    std::optional<QStringList> linesToPrint();

signals:
    // A double click anywhere in the list (the selected line is the chosen one).
    void doubleClickedLine();

protected:
    // A press on the empty area below the lines keeps the selection (the
    // view would clear it), so that a double click there loads the line
    // selected before.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    RecordListModel *m_model;
    bool m_pressOnEmptyArea = false;
};

// The list windows (a list filled when the window is shown with the records
// of an archive that meet the window's condition) and, through SearchWindow,
// the search windows. Both have the page `panContainer`: the find field
// `txtTrova` with `btnTrova`, the sorted list `lstRecords`, the instruction
// `lblRigo03`, the print command `btnStampa` and `btnChiudi`, laid out from a
// table (see Layout): the heading, the two instruction lines and the
// magnifier above the find row, the list in its frame, the crimson
// instruction under it, "Chiudi" at the left and "Stampa" at the right.
//
// Find ("Trova"): from the top for a new text, on from the selected line for
// the same text, wrapping round; the last text is kept in the unit's
// LastSearchText (emptied each time the window is shown).
// Print ("Stampa"): the lines under the window's print title, through the list
// template "Riepilogo dati".
// Lines are read from the archive that stands at its path (a file renamed
// over it included): as drawn, a few recent ones kept; find and print read
// the lines they use afresh each time, as a pick reads its record (a write
// under way is waited for). When a line cannot be read (the archive cut or
// overwritten since it was listed, in use by another workstation), find and
// print stop with a plain box naming the cause (ArchiveFailure::message):
// find keeps the selection and LastSearchText, print prints nothing, and the
// window stays. Nothing unread is kept, so the lines come back whole once
// the archive reads again.
// Double click, anywhere in the list (on a line or on the empty area below the
// lines): loads the record of the selected line (its own record, even when
// other lines read the same) into the target, then closes the window; with no
// line selected it just closes the window. A record that cannot be read (the
// archive gone included: a pick never creates it again) is said in a plain
// box naming the cause (ArchiveFailure::message) and the window stays, its
// list as it was; nothing is written into the target. A
// target that lacks a control of the delivery table is reported in an error
// box (nothing is written) and the window closes.
class ListWindow : public WindowKit::FixedDialog
{
    Q_OBJECT
public:
    struct Setup {
        QString caption; // " Riepilogo proprietari da ricontattare"
        QString printTitle; // "Riepilogo proprietari da ricontattare"
        QString *lastSearchText = nullptr; // the unit's LastSearchText
        int itemWidth = 1600;
        bool sorted = true; // false: lines stay in the order the fill gives
        // The heading above the find row (empty: the caption in capitals) and
        // its pictures at the left and at the right.
        QString heading = {};
        QString headingArt = QStringLiteral("lente");
        QString headingArtRight = QStringLiteral("logo");
        // The instruction line under the list; without it the list is taller.
        bool instructionLine = true;
        // ListFill: puts the lines of the list into the listing (see
        // RecordListing::collect; the listing knows whether the window sorts).
        // A failure ends the fill and nothing is listed: once the window
        // stands a plain box says that the archive could not be read, naming
        // the cause (ArchiveFailure::message: in use by another workstation,
        // the entry at the journal's place, or the access message), and the
        // window then closes, so a list that was not read never stands as an
        // empty one. An archive beyond what memory can hold
        // (ListingMemoryError) is treated alike, its box giving the memory
        // message.
        std::function<void(RecordListing &lines)> fill;
        // The archive the list reads (null: a list of no archive).
        std::function<QString()> archive;
        // The fill of an archive list: every record of the archive at `path`
        // that `accept` takes, as `line` gives it (sets fill and archive).
        void fillFromArchive(std::function<QString()> path, int recordSize, SearchMatch::RecordTest accept,
            SearchMatch::LineBuilder line);
        // ListPickRecord: writes record `record` (0-based) into the target;
        // throws on failure.
        std::function<void(qint64 record)> pick;
    };

    // The pick of a picker with a delivery table: reads the record and
    // delivers it along the route of the caller mode that `mode` gives (a
    // list window with one fixed route leaves `mode` empty). The table must
    // outlive the window; it is enlisted with Delivery::enlist.
    static std::function<void(qint64)> tablePick(std::function<QString()> path, int recordSize,
        const Delivery::Table &table, std::function<QString()> mode = {});

    explicit ListWindow(QWidget *owner, Setup setup);

    // The controls of the result page.
    QWidget *panContainer = nullptr;
    QLineEdit *txtTrova = nullptr;
    QPushButton *btnTrova = nullptr;
    RecordList *lstRecords = nullptr;
    QLabel *lblRigo03 = nullptr;
    QLabel *lblTrovate = nullptr; // search windows only
    QPushButton *btnStampa = nullptr;
    QPushButton *btnChiudi = nullptr;

    // The commands (also run by their buttons and the double click).
    void findCommand();
    void printCommand();
    void pickCommand();

    // Whether the list reads an archive, and the archive it reads now.
    bool readsArchive() const { return bool(m_setup.archive); }
    QString archivePath() const { return m_setup.archive ? m_setup.archive() : QString(); }

    void done(int result) override;

    // The window's client area and its pages, in design units.
    static constexpr QSize kClient { 862, 560 };
    static constexpr QSize kPage { 833, 529 };
    // Fonts of the result and filter pages.
    static constexpr Layout::Font kHeadingFont { "Verdana", 18, true };
    static constexpr Layout::Font kNoteFont { "Arial", 8, false };
    static constexpr Layout::Font kEditFont = Layout::ShortEditFont; // in edits 22 units high
    static constexpr Layout::Font kLabelFont { "Verdana", 9, true };
    static constexpr Layout::Font kButtonFont { "Verdana", 9, true };

protected:
    // For SearchWindow: builds the result page without filling on show.
    ListWindow(QWidget *owner, Setup setup, bool fillOnShow);
    // Puts lines into the list (sorted when the window sorts) and sets the item width.
    void showLines(RecordListing lines);
    void showEvent(QShowEvent *event) override;
    void shown() override;
    const Setup &setup() const { return m_setup; }
    // The heading of the window (Setup::heading).
    QString heading() const;
    // The pages of the window, one visible at a time (panContainer is one).
    void addPage(QWidget *page) { m_pageList << page; }
    void showPage(QWidget *page);

private:
    Layout::Table resultPageTable() const;
    void buildResultPage();
    void fillList();

    Setup m_setup;
    bool m_fillOnShow;
    QList<QWidget *> m_pageList;
};
