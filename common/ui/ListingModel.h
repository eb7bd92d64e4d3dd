#pragma once

#include "common/SearchMatch.h"

#include <QAbstractListModel>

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
    // drawn, once the drawing is over every line is said changed (the view
    // draws them all again: none of the old file stays on the screen) and
    // followedTheArchive comes.
    QString shownText(int row) const;
    // Drawn in place of a line whose record cannot be read: no record line
    // reads like it, and it is never empty.
    static const QString kUnreadLine;

signals:
    // The lines drawn now come from another file than before (one renamed
    // over the archive, or none: see RecordListing::followed), for a window
    // that shows a figure of its lines beside them.
    void followedTheArchive();

protected:
    SearchMatch::RecordListing m_listing;
};
