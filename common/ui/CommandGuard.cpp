/*
 * Runs a command under a catch-all and turns any exception into exactly one message box. run picks
 * the text: the ArchiveAccessError's own message, otherwise ArchiveFailure::message for an archive
 * guard, else the exception's what() or a generic warning. show then picks the box: the standard
 * guard always uses an error box with that text, while the fixed and archive guards use m_kind,
 * and the fixed guard replaces the text with m_message.
 */
#include "common/ui/CommandGuard.h"

#include "common/ArchiveFile.h"

#include <exception>

CommandGuard::CommandGuard(MessageBoxes::Kind kind, const QString &message)
    : m_fixed(true)
    , m_kind(kind)
    , m_message(message)
{
}

CommandGuard CommandGuard::archiveAccess(MessageBoxes::Kind kind)
{
    CommandGuard guard;
    guard.m_archive = true;
    guard.m_kind = kind;
    return guard;
}

void CommandGuard::show(const QString &ownText, QWidget *parent) const
{
    if (!m_fixed && !m_archive) {
        MessageBoxes::error(ownText, parent);
        return;
    }
    const QString &text = m_fixed ? m_message : ownText;
    switch (m_kind) {
    case MessageBoxes::Kind::Warning:
        MessageBoxes::warning(text, parent);
        break;
    case MessageBoxes::Kind::Information:
        MessageBoxes::information(text, parent);
        break;
    case MessageBoxes::Kind::Error:
        MessageBoxes::error(text, parent);
        break;
    case MessageBoxes::Kind::Confirmation:
        MessageBoxes::confirmation(text, parent);
        break;
    case MessageBoxes::Kind::Question:
        MessageBoxes::question(text, parent);
        break;
    case MessageBoxes::Kind::Plain:
        MessageBoxes::plain(text, parent);
        break;
    }
}

bool CommandGuard::run(const std::function<void()> &command, QWidget *parent) const
{
    QString text;
    try {
        command();
        return true;
    } catch (const ArchiveAccessError &e) {
        text = e.message();
    } catch (const std::exception &e) {
        // what() gives plain bytes, decoded here with the local 8-bit encoding.
        text = m_archive ? ArchiveFailure::message() : QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = m_archive ? ArchiveFailure::message()
                         : QStringLiteral("Attenzione: si \u00E8 verificato un errore imprevisto.");
    }
    // The box is shown outside the handler: a failure while it is up (or in
    // the test seam) cannot meet a half-unwound exception.
    show(text, parent);
    return false;
}

bool RunGuarded(const std::function<void()> &command, QWidget *parent)
{
    // A default-built guard has neither m_fixed nor m_archive set, so every failure goes to an
    // error box with its own text.
    return CommandGuard().run(command, parent);
}
