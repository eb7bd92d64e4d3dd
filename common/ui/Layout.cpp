/*
 * Places a window's widgets from a declarative Table of Items. apply() sizes the window and paints
 * its background, then takes each item in order: it finds an existing control by name, or makes a
 * shape, picture, text or heading widget, and sets its geometry, font, colour, alignment,
 * visibility and stacking. Items are placed against their parent's current size, so a container
 * must precede what it holds. Each applied table is copied into an AppliedTables child of the
 * window, which itemNamed, tables() and windowRect read later. A Recentre filter on each parent of
 * centred items places them again on resize.
 */
#include "common/ui/Layout.h"

#include "common/ui/Art.h"
#include "common/ui/EditKit.h"
#include "common/ui/Style.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace Layout
{

int px(qreal units)
{
    // Units map one to one to pixels, rounded to the nearest: 2.4 gives 2, and 2.5 gives 3.
    return qRound(units);
}

QRect rect(qreal x, qreal y, qreal w, qreal h)
{
    // Each value is rounded on its own, so the right edge can differ by a pixel from rounding x +
    // w.
    return QRect(px(x), px(y), px(w), px(h));
}

namespace
{

void fillArea(QPainter &painter, const QRectF &area, QRgb top, QRgb bottom)
{
    // A bottom colour of 0 means a plain fill in `top`; otherwise a vertical gradient runs from
    // the area's top to its bottom.
    if (bottom == 0) {
        painter.fillRect(area, QColor::fromRgba(top));
        return;
    }
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, QColor::fromRgba(top));
    gradient.setColorAt(1, QColor::fromRgba(bottom));
    painter.fillRect(area, gradient);
}

void strokeArea(QPainter &painter, const QRectF &area, QRgb stroke)
{
    // A stroke of 0 draws nothing.
    if (stroke == 0)
        return;
    painter.setPen(QPen(QColor::fromRgba(stroke), 1));
    painter.setBrush(Qt::NoBrush);
    // Inset by half a pixel so the 1-pixel pen covers the area's outermost pixels instead of
    // straddling the edge.
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

// A decorative rectangle: plain or gradient fill, thin stroke.
class ShapeWidget : public QWidget
{
public:
    // Copies only the colours and the rounded radius from the item; the item itself is not kept.
    ShapeWidget(QWidget *parent, const Item &item)
        : QWidget(parent)
        , m_fill(item.fill)
        , m_fillBottom(item.fillBottom)
        , m_stroke(item.stroke)
        , m_radius(px(item.radius))
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_radius > 0) {
            // A rounded panel: the stroke half a pixel inside the edge.
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            QBrush brush = Qt::NoBrush;
            // A gradient only when both colours are set. A fill of 0 leaves the panel unfilled,
            // whatever the bottom colour.
            if (m_fill != 0 && m_fillBottom != 0) {
                QLinearGradient gradient(area.topLeft(), area.bottomLeft());
                gradient.setColorAt(0, QColor::fromRgba(m_fill));
                gradient.setColorAt(1, QColor::fromRgba(m_fillBottom));
                brush = gradient;
            } else if (m_fill != 0) {
                brush = QColor::fromRgba(m_fill);
            }
            painter.setBrush(brush);
            painter.setPen(m_stroke != 0 ? QPen(QColor::fromRgba(m_stroke), 1) : QPen(Qt::NoPen));
            painter.drawRoundedRect(area, m_radius, m_radius);
            return;
        }
        if (m_fill != 0)
            fillArea(painter, rect(), m_fill, m_fillBottom);
        // Stroked after the fill so the edge lies on top.
        strokeArea(painter, rect(), m_stroke);
    }

private:
    QRgb m_fill, m_fillBottom, m_stroke;
    int m_radius;
};

// A window's heading: white band, a picture at each end, the title in large
// capitals between them.
class HeadingWidget : public QWidget
{
public:
    // Keeps a copy of the whole item, since every paint reads its pictures and text.
    HeadingWidget(QWidget *parent, const Item &item)
        : QWidget(parent)
        , m_item(item)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        fillArea(painter, rect(), White, 0);
        strokeArea(painter, rect(), PanelStroke);
        // The pictures are 3:2, as tall as the heading less 8 pixels. A 60-pixel heading gives
        // 78×52 pictures, 8 pixels in from each end and 4 from the top.
        const int side = height() - px(8);
        const int picture = side * 3 / 2;
        const QRect left(px(8), px(4), picture, side);
        const QRect right(width() - px(8) - picture, px(4), picture, side);
        // The pictures come from the picture cache: drawn once per size, not at every paint.
        if (!m_item.art.isEmpty())
            painter.drawPixmap(left, Art::pixmap(m_item.art, left.size()));
        if (!m_item.artRight.isEmpty())
            painter.drawPixmap(right, Art::pixmap(m_item.artRight, right.size()));
        // The title in capitals; a second line, when there is one, in
        // smaller letters under it.
        const QRect between = rect().adjusted(left.right() + px(8), 0, -(width() - right.left()) - px(8), 0);
        // The title is the part before the first newline; the note is everything after it, further
        // lines included.
        const QString title = m_item.text.section(QLatin1Char('\n'), 0, 0);
        const QString note = m_item.text.section(QLatin1Char('\n'), 1);
        // A long title takes smaller letters rather than run under a picture.
        QFont titleFont = font();
        // Shrinks one pixel at a time until the title fits or reaches 10 pixels. A font sized in
        // points reports a pixelSize of -1, so for it the loop does not run.
        while (titleFont.pixelSize() > px(10) && QFontMetrics(titleFont).horizontalAdvance(title) > between.width()) {
            titleFont.setPixelSize(titleFont.pixelSize() - 1);
        }
        painter.setFont(titleFont);
        painter.setPen(palette().color(QPalette::WindowText));
        if (note.isEmpty()) {
            painter.drawText(between, Qt::AlignCenter, title);
            return;
        }
        // The title takes the top three fifths, moved 2 pixels down; the note takes the rest, less
        // 4 pixels at the bottom. A 60-pixel band gives the title 36 pixels.
        const int titleHeight = between.height() * 3 / 5;
        painter.drawText(between.adjusted(0, px(2), 0, -(between.height() - titleHeight)), Qt::AlignCenter, title);
        painter.setFont(Style::font(QStringLiteral("Arial"), 9));
        painter.setPen(QColor::fromRgba(NoteBlue));
        painter.drawText(between.adjusted(0, titleHeight, 0, -px(4)), Qt::AlignCenter, note);
    }

private:
    Item m_item;
};

// The tables a window applied, kept as a child of the window.
class AppliedTables : public QObject
{
public:
    // Parented to the window, so the tables live as long as it does; appliedTables finds the
    // object by this name.
    explicit AppliedTables(QWidget *window)
        : QObject(window)
    {
        setObjectName(QStringLiteral("kennoraLayoutTables"));
    }
    QList<Table> tables;
};

AppliedTables *appliedTables(const QWidget *window)
{
    // Searches direct children only, so a child window's own tables are never taken for this
    // window's.
    return window->findChild<AppliedTables *>(QStringLiteral("kennoraLayoutTables"), Qt::FindDirectChildrenOnly);
}

QWidget *parentOf(QWidget *window, const Item &item)
{
    // Without a container name, the window is the parent. Otherwise the container is looked up by
    // objectName among all descendants, and the first match is taken.
    if (!item.in)
        return window;
    return window->findChild<QWidget *>(QLatin1String(item.in));
}

QWidget *make(QWidget *parent, const Item &item)
{
    // Control items are not made here; apply finds them instead. Each other kind gets a new widget
    // named after the item, so find() reaches it later.
    QWidget *made = nullptr;
    switch (item.kind) {
    case Kind::Control:
        return nullptr;
    case Kind::Shape:
        made = new ShapeWidget(parent, item);
        break;
    case Kind::Picture:
        made = Art::pictureLabel(parent, item.name, item.art, rect(0, 0, item.w, item.h).size());
        break;
    case Kind::Text: {
        auto *label = new QLabel(item.text, parent);
        // Plain text, so an item's text is never read as markup.
        label->setTextFormat(Qt::PlainText);
        made = label;
        break;
    }
    case Kind::Heading:
        made = new HeadingWidget(parent, item);
        break;
    }
    made->setObjectName(QLatin1String(item.name));
    return made;
}

bool underStyleSheet(const QWidget *w)
{
    // True when any ancestor, however far up, has a style sheet; the widget's own sheet is not
    // checked.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->styleSheet().isEmpty())
            return true;
    return false;
}

QRect placeIn(const QSize &parentSize, const Item &item)
{
    // Centre on an axis ignores that coordinate and centres the size in the parent. An 837-wide
    // panel in an 862-wide client starts at (862 − 837) / 2 = 12.
    QRect r = rect(item.x == Centre ? 0 : item.x, item.y == Centre ? 0 : item.y, item.w, item.h);
    // Centred; a row larger than its parent starts at the parent's top left.
    if (item.x == Centre)
        r.moveLeft(qMax(0, (parentSize.width() - r.width()) / 2));
    if (item.y == Centre)
        r.moveTop(qMax(0, (parentSize.height() - r.height()) / 2));
    return r;
}

const Item *itemNamed(const QWidget *window, const char *name)
{
    // Returns the first item with that name across every table the window applied, in apply order.
    if (const AppliedTables *applied = appliedTables(window))
        for (const Table &t : applied->tables)
            for (const Item &i : t.items)
                if (qstrcmp(i.name, name) == 0)
                    return &i;
    return nullptr;
}

// Keeps the centred rows of one control centred when it is resized (a
// maximised window, or a window resized by the user).
class Recentre : public QObject
{
public:
    // Watches the parent whose size drives the centring; the parent owns the filter. m_window is a
    // guarded pointer, so a filter that outlives its window does nothing.
    Recentre(QWidget *parent, QWidget *window)
        : QObject(parent)
        , m_window(window)
    {
        setObjectName(QStringLiteral("kennoraLayoutRecentre"));
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && m_window)
            recentre(static_cast<QWidget *>(watched));
        // Never consumes the event, so the parent still handles its own resize.
        return false;
    }

private:
    void recentre(QWidget *parent) const
    {
        const AppliedTables *applied = appliedTables(m_window);
        if (!applied)
            return;
        for (const Table &t : applied->tables)
            for (const Item &i : t.items) {
                // Only items centred on at least one axis move; the other axis keeps its table
                // value.
                if (i.x != Centre && i.y != Centre)
                    continue;
                QWidget *w = find(m_window, i);
                // Only widgets that are direct children of the resized parent move. A window with
                // several centring parents has one filter on each.
                if (w && w->parentWidget() == parent)
                    w->setGeometry(placeIn(parent->size(), i));
            }
    }

    QPointer<QWidget> m_window;
};

} // namespace

QWidget *find(const QWidget *window, const Item &item)
{
    // Unlike parentOf, this requires the item to be a direct child of its container, so a control
    // nested deeper under it is not found.
    const QWidget *parent = item.in ? window->findChild<QWidget *>(QLatin1String(item.in)) : window;
    if (!parent)
        return nullptr;
    return parent->findChild<QWidget *>(QLatin1String(item.name), Qt::FindDirectChildrenOnly);
}

void apply(QWidget *window, const Table &table)
{
    // An invalid client size leaves the window's size alone; a valid one fixes it, so the user
    // cannot resize the window.
    if (table.client.isValid())
        window->setFixedSize(rect(0, 0, table.client.width(), table.client.height()).size());
    if (table.backgroundTop != 0) {
        // From the top to the bottom of the window at any size (a maximised window too).
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, QColor::fromRgba(table.backgroundTop));
        gradient.setColorAt(1, QColor::fromRgba(table.backgroundBottom ? table.backgroundBottom : White));
        QPalette pal = window->palette();
        pal.setBrush(QPalette::Window, gradient);
        window->setPalette(pal);
        window->setAutoFillBackground(true);
    }
    for (const Item &item : table.items) {
        QWidget *parent = parentOf(window, item);
        // A missing container asserts in debug builds and skips the item otherwise.
        Q_ASSERT_X(parent, "Layout::apply", item.in);
        if (!parent)
            continue;
        QWidget *w = item.kind == Kind::Control ? find(window, item) : make(parent, item);
        Q_ASSERT_X(w, "Layout::apply", item.name);
        if (!w)
            continue;
        // Placed against the parent's size at this moment, so a parent listed earlier in the table
        // already has its table size. Example: the panel at (12, 13) in an 862×560 client.
        w->setGeometry(placeIn(parent->size(), item));
        // At most one Recentre per parent, found by its object name.
        if ((item.x == Centre || item.y == Centre)
            && !parent->findChild<Recentre *>(QStringLiteral("kennoraLayoutRecentre"), Qt::FindDirectChildrenOnly))
            new Recentre(parent, window);
        if (item.font.family) {
            w->setFont(Style::font(QString::fromLatin1(item.font.family), item.font.points, item.font.bold));
            // A combo's edit may hold a font of its own (a text kept whole):
            // it takes the row's font too.
            if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
                combo->lineEdit()->setFont(w->font());
        }
        // A colour of 0 keeps the widget's own palette.
        if (item.colour != 0) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::WindowText, QColor::fromRgba(item.colour));
            pal.setColor(QPalette::Text, QColor::fromRgba(item.colour));
            w->setPalette(pal);
            // A style sheet above the control (a panel's "QLabel { color }")
            // would win over the palette: the control's own sheet wins over it.
            if (w->styleSheet().isEmpty() && underStyleSheet(w))
                w->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(item.colour)));
        }
        // Only labels and line edits take the alignment; other widgets ignore it.
        if (item.align != 0) {
            if (auto *label = qobject_cast<QLabel *>(w))
                label->setAlignment(Qt::Alignment(item.align));
            else if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setAlignment(Qt::Alignment(item.align));
        }
        // Only made items are hidden; a control's visibility is left to whoever owns it.
        if (item.kind != Kind::Control && item.hidden)
            w->hide();
        // Each widget is raised as it is placed, so later items stack above earlier ones: a band
        // listed before its text lies under it.
        w->raise();
    }
    // Focus frames lie right behind their edits.
    for (const Item &item : table.items)
        if (auto *edit = qobject_cast<QLineEdit *>(find(window, item)))
            if (QWidget *frame = EditKit::focusFrame(edit))
                frame->stackUnder(edit);
    QWidget *previous = nullptr;
    // Chains the named widgets in list order. A missing name asserts and is skipped, so the chain
    // joins the widgets on either side of it.
    for (const char *name : table.tabOrder) {
        QWidget *w = window->findChild<QWidget *>(QLatin1String(name));
        Q_ASSERT_X(w, "Layout::apply tab order", name);
        if (previous && w)
            QWidget::setTabOrder(previous, w);
        if (w)
            previous = w;
    }
    // The table is copied and appended, so a window that applies several tables keeps them all,
    // searched in order.
    AppliedTables *applied = appliedTables(window);
    if (!applied)
        applied = new AppliedTables(window);
    applied->tables.append(table);
}

// Turns a runtime name into a const char * for Item fields. The set keeps one Latin-1 copy of each
// distinct name for the program's life, so a repeated name returns the same pointer.
const char *intern(const QString &name)
{
    // Names live as long as the program: windows keep their tables.
    static QSet<QByteArray> names;
    return names.insert(name.toLatin1())->constData();
}

QList<Table> tables(const QWidget *window)
{
    const AppliedTables *applied = appliedTables(window);
    return applied ? applied->tables : QList<Table>();
}

QRect windowRect(const QWidget *window, const Item &item)
{
    // Works from the tables, not from live widgets. A container known to the tables is resolved
    // recursively; one present only as a widget uses its mapped position. With an unknown
    // container, the parent rectangle is empty at the origin. Example: cmdEsporta at (566, 15) in
    // the panel at (12, 13) gives (578, 28).
    QRect parentRect;
    if (!item.in) {
        parentRect = QRect(QPoint(0, 0), window->size());
    } else if (const Item *parentItem = itemNamed(window, item.in)) {
        parentRect = windowRect(window, *parentItem);
    } else if (const QWidget *parent = window->findChild<QWidget *>(QLatin1String(item.in))) {
        parentRect = QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    }
    return placeIn(parentRect.size(), item).translated(parentRect.topLeft());
}

} // namespace Layout
