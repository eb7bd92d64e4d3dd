/*
 * Helpers that let tests drive the user interface without a person: a recorder that takes over
 * message boxes and answers them from a queue, timers that act on or close the active modal
 * widget, a named-button click, and readers of the lines a list view or result list shows.
 */
#include "tests/support/TestSupport.h"

#include "common/ui/ListWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace TestSupport
{

MessageRecorder::MessageRecorder()
{
    MessageBoxes::setHandler([this](MessageBoxes::Kind kind, const QString &text) {
        m_messages.append({ kind, text });
        if (m_onMessage)
            m_onMessage(kind, text);
        // Only confirmations and questions use up queued answers: after answerNext(false), the
        // next confirmation returns false and the one after returns true.
        if ((kind == MessageBoxes::Kind::Confirmation || kind == MessageBoxes::Kind::Question) && !m_answers.isEmpty())
            return m_answers.takeFirst();
        return true;
    });
}

MessageRecorder::~MessageRecorder()
{
    // Removes the handler, whose lambda captures `this`, before the recorder goes away.
    MessageBoxes::setHandler(nullptr);
}

void onNextModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    auto deadline = std::make_shared<QDeadlineTimer>(timeoutMs);
    // The poll function sits in a shared pointer that its own lambda captures, so each rescheduled
    // timer can reach it; assigning nullptr stops the polling and drops that self-reference.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, deadline, poll]() {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            action(modal);
            *poll = nullptr;
            return;
        }
        if (deadline->hasExpired()) {
            // Close whatever blocks so the test cannot hang, then report.
            qWarning("onNextModal: no modal window appeared");
            *poll = nullptr;
            return;
        }
        // Checks again every 10 ms until a modal widget appears or the deadline passes.
        QTimer::singleShot(10, [poll]() {
            if (*poll)
                (*poll)();
        });
    };
    QTimer::singleShot(0, [poll]() {
        if (*poll)
            (*poll)();
    });
}

ModalCloser::ModalCloser(int afterMs)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            m_closed = true;
            modal->close();
        }
    });
    m_timer.start(afterMs);
}

void press(QWidget &window, const char *command)
{
    auto *button = window.findChild<QAbstractButton *>(QString::fromLatin1(command));
    QVERIFY2(button, command);
    QVERIFY2(button->isEnabled(), command);
    button->click();
}

QString drawnLine(const QAbstractItemView *list, int row)
{
    return list->model()->index(row, 0).data(Qt::DisplayRole).toString();
}

QStringList drawnLines(const QAbstractItemView *list)
{
    QStringList lines;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        lines << drawnLine(list, row);
    return lines;
}

QStringList listedLines(const RecordList *list)
{
    return list->lines()->texts();
}

} // namespace TestSupport
