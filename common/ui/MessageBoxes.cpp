/*
 * Every message box of the program is built and run in show, which the named wrappers call with
 * their kind; a handler set through setHandler takes the place of the box entirely. The kind
 * chooses the box's title, icon and buttons, the text goes through displayText first, and the box
 * runs modally before its answer is turned into the bool that show returns.
 */
#include "common/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWindow>

#include "common/ui/WindowKit.h"

namespace MessageBoxes
{

namespace
{
// A function-local static is created on first use, whatever the order of static initialisation;
// while it is empty, real boxes are shown.
Handler &handler()
{
    static Handler h;
    return h;
}

// The Plain kind breaks out of the switch to an empty title; Confirmation and Question share the
// same caption.
QString title(Kind kind)
{
    switch (kind) {
    case Kind::Warning:
        return QStringLiteral("Avviso");
    case Kind::Information:
        return QStringLiteral("Informazione");
    case Kind::Error:
        return QStringLiteral("Errore");
    case Kind::Confirmation:
    case Kind::Question:
        return QStringLiteral("Conferma");
    case Kind::Plain:
        break;
    }
    return QString();
}
} // namespace

bool show(Kind kind, const QString &text, QWidget *parent)
{
    // Once a handler is set, no part of the box is built, and the handler's bool is returned as it
    // is, even for kinds whose answer callers ignore.
    if (handler())
        return handler()(kind, text);
    if (!parent)
        parent = QApplication::activeWindow();
    // A window in which no control has the focus keeps it so: the activation
    // that follows the box (at once, or later from the window manager) gives
    // a window its focus widget back, and one without any its first field.
    if (QWidget *owner = parent ? parent->window() : nullptr; owner && !owner->focusWidget())
        owner->setFocus(Qt::OtherFocusReason);
    // When no window is active, parent stays null here and the box has no owner.
    QMessageBox box(parent);
    WindowKit::prepareFixedWindow(&box);
    box.setWindowTitle(title(kind));
    box.setText(displayText(text));
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Kind::Confirmation:
    case Kind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Kind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    // A Question makes No both the default and the Escape answer, so neither Enter nor Escape
    // alone says Yes; a Confirmation defaults to Yes.
    if (kind == Kind::Confirmation || kind == Kind::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("S\u00EC"));
        box.button(QMessageBox::No)->setText(QStringLiteral("No"));
        box.setDefaultButton(kind == Kind::Question ? QMessageBox::No : QMessageBox::Yes);
        if (kind == Kind::Question)
            box.setEscapeButton(QMessageBox::No);
    } else if (kind == Kind::Plain) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        // Warning, information and error boxes get OK and Cancel, but the return below gives true
        // for them whichever is pressed.
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annulla"));
        box.setDefaultButton(QMessageBox::Ok);
    }
    if (kind == Kind::Plain) {
        // An empty caption: the window system would show the program's name
        // in place of an empty title, so the native title is a blank.
        box.winId();
        // Calling winId above creates the native window, so windowHandle is not null here and the
        // blank title is set on the native window directly.
        if (QWindow *window = box.windowHandle())
            window->setTitle(QStringLiteral(" "));
    }
    // The call blocks in a nested event loop until the box closes, and returns the standard button
    // that closed it.
    const int answer = box.exec();
    if (kind == Kind::Question)
        return answer == QMessageBox::Yes;
    // For example, a Confirmation answered Yes gives true and one answered No gives false, while a
    // Warning closed with Cancel still gives true.
    return kind != Kind::Confirmation || answer != QMessageBox::No;
}

void warning(const QString &text, QWidget *parent)
{
    show(Kind::Warning, text, parent);
}
void information(const QString &text, QWidget *parent)
{
    show(Kind::Information, text, parent);
}
void error(const QString &text, QWidget *parent)
{
    show(Kind::Error, text, parent);
}
bool confirmation(const QString &text, QWidget *parent)
{
    return show(Kind::Confirmation, text, parent);
}
bool question(const QString &text, QWidget *parent)
{
    return show(Kind::Question, text, parent);
}
void plain(const QString &text, QWidget *parent)
{
    show(Kind::Plain, text, parent);
}

void setHandler(Handler h)
{
    handler() = std::move(h);
}

QString displayText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a pair of two different characters merges: "a\r\nb" gives "a\nb" and "\n\r" gives
        // one "\n". "\n\n" stays as two breaks, and a lone "\r" becomes "\n".
        if ((c == QLatin1Char('\r') || c == QLatin1Char('\n')) && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if ((next == QLatin1Char('\r') || next == QLatin1Char('\n')) && next != c) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
        }
        out += c == QLatin1Char('\r') ? QLatin1Char('\n') : c;
    }
    return out;
}

} // namespace MessageBoxes
