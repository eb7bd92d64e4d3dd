#pragma once

#include "common/SearchMatch.h"

#include <QAbstractListModel>

#include <functional>

// A list model over a RecordListing: one row per listed line, whose text is
// made when it is asked for. The lists built on it add the roles they draw.
class ListingModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    // The view asks for the index of every line each time it lays the list
    // out: answered without the generic checks' virtual calls.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;

    void setListing(SearchMatch::RecordListing listing);
    const SearchMatch::RecordListing &listing() const { return m_listing; }
    // The line of `row`; throws when its record cannot be read (see RecordListing::text).
    QString text(int row) const { return m_listing.text(row); }
    qint64 record(int row) const { return m_listing.record(row); }

    // What a view draws for `row`: its line or, when its record cannot be
    // read now, kUnreadLine. Never throws (it is asked while the list is
    // painted); the line shows again once its record reads. When the lines
    // follow the archive's path to another file (or to none) as they are
    // drawn, or the watch of the lines drawn (setDrawnWatch) finds one that
    // the figure did not count, once the drawing is over every line is said
    // changed (the view draws them all again as they stand now: none of the
    // old file stays on the screen) and figureOutdated comes.
    QString shownText(int row) const;
    // Drawn in place of a line whose record cannot be read: no record line
    // reads like it, and it is never empty.
    static const QString kUnreadLine;

    // For a window that shows a figure of its lines beside them (the
    // ledger's total): `outdated(row, text)` is told of each line as it is
    // drawn (kUnreadLine for one that cannot be read) and returns true when
    // the figure no longer counts it so. It runs in the middle of a paint:
    // it reads nothing.
    void setDrawnWatch(std::function<bool(int row, const QString &text)> outdated);

signals:
    // The figure shown beside the lines may no longer be theirs: the lines
    // drawn now come from another file than before (one renamed over the
    // archive, or none: see RecordListing::followed), or a line was drawn
    // otherwise than the figure counted it. Comes once the drawing is over,
    // once however many lines said so.
    void figureOutdated();

protected:
    SearchMatch::RecordListing m_listing;

private:
    // Once the drawing is over: every line said changed, and figureOutdated;
    // one call however many lines ask for it meanwhile.
    void afterDrawing() const;

    std::function<bool(int, const QString &)> m_drawnWatch;
    mutable bool m_afterDrawing = false; // queued
};
