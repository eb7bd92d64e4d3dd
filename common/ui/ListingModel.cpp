#include "common/ui/ListingModel.h"

#include <utility>

const QString ListingModel::kUnreadLine = QStringLiteral("*** Scheda non leggibile dall'archivio ***");

int ListingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_listing.size());
}

QModelIndex ListingModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column != 0 || row >= int(m_listing.size()) || parent.isValid())
        return {};
    return createIndex(row, column);
}

void ListingModel::setListing(SearchMatch::RecordListing listing)
{
    beginResetModel();
    m_listing = std::move(listing);
    endResetModel();
}

QString ListingModel::shownText(int row) const
{
    const quint64 followed = m_listing.followed();
    QString text;
    try {
        text = m_listing.text(row);
    } catch (...) {
        text = kUnreadLine;
    }
    const bool outdated = m_drawnWatch && m_drawnWatch(row, text);
    if (outdated || m_listing.followed() != followed)
        afterDrawing();
    return text;
}

void ListingModel::setDrawnWatch(std::function<bool(int row, const QString &text)> outdated)
{
    m_drawnWatch = std::move(outdated);
}

void ListingModel::afterDrawing() const
{
    // Every line is drawn again as it stands now, so that no line of the old
    // file, or of what the figure no longer counts, stays on the screen, and
    // whoever shows a figure of the lines reads it again: both once the view
    // has drawn, never in the middle of a paint, once however many lines ask
    // meanwhile. The model is const here only because drawing asks through a
    // const call.
    if (m_afterDrawing)
        return;
    m_afterDrawing = true;
    auto *self = const_cast<ListingModel *>(this);
    QMetaObject::invokeMethod(
        self,
        [self] {
            self->m_afterDrawing = false;
            if (const int rows = self->rowCount(); rows > 0)
                emit self->dataChanged(self->index(0), self->index(rows - 1), { Qt::DisplayRole });
            emit self->figureOutdated();
        },
        Qt::QueuedConnection);
}
