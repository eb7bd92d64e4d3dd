#pragma once

#include "common/ui/MessageBoxes.h"
#include "tests/support/CoreSupport.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

class QAbstractItemView;
class QWidget;
class RecordList;

namespace TestSupport
{

// Replaces the message boxes while alive: records every box and answers
// confirmations and questions from a queue (Yes when the queue is empty).
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void answerNext(bool yes) { m_answers.append(yes); }
    // Called for every box, after it was recorded (to act while the "box" is up).
    void onMessage(std::function<void(MessageBoxes::Kind, const QString &)> f) { m_onMessage = std::move(f); }

    int count() const { return int(m_messages.size()); }
    MessageBoxes::Kind kind(int i) const { return m_messages.at(i).first; }
    QString text(int i) const { return m_messages.at(i).second; }
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().second; }
    MessageBoxes::Kind lastKind() const { return m_messages.last().first; }
    void clear() { m_messages.clear(); }

private:
    QList<QPair<MessageBoxes::Kind, QString>> m_messages;
    QList<bool> m_answers;
    std::function<void(MessageBoxes::Kind, const QString &)> m_onMessage;
};

// Runs `action` on the next modal widget that appears (polling the event loop),
// so a test can drive a dialog opened with exec(). If no modal widget shows up
// within timeoutMs the test fails instead of hanging.
void onNextModal(std::function<void(QWidget *modal)> action, int timeoutMs = 5000);

// While alive, closes the modal window that still stands `afterMs` after it
// was made: a window that should close by itself fails its test instead of
// hanging it; closedOne() tells whether it had to.
class ModalCloser
{
public:
    explicit ModalCloser(int afterMs = 3000);

    bool closedOne() const { return m_closed; }

private:
    QTimer m_timer;
    bool m_closed = false;
};

// Clicks the enabled button named `command` of `window` (a failed check when
// it is missing or disabled).
void press(QWidget &window, const char *command);

// The line a list view draws at `row`, asked for as a paint asks for it; and
// every line, top to bottom (a scroll through the whole list).
QString drawnLine(const QAbstractItemView *list, int row);
QStringList drawnLines(const QAbstractItemView *list);

// The lines of a result list as they are listed, top to bottom, read afresh;
// throws when a line cannot be read (see RecordListing::texts).
QStringList listedLines(const RecordList *list);

} // namespace TestSupport
