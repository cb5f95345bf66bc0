// SPDX-License-Identifier: MIT
#include "support/ScriptedPrompter.h"

#include <QTest>

namespace {
// A mark no ordinary message text equals; show() skips the comparison for an entry whose text is
// this.
const QString kAny = QStringLiteral("\x01any");
}

ScriptedPrompter& ScriptedPrompter::expect(const QString& text, const QString& title, MessageIcon icon,
                                           MessageAnswer answer) {
    m_queue.append({text, title, icon, answer});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectAny(MessageAnswer answer) {
    // The icon only fills the field: show() reads neither title nor icon of such an entry.
    m_queue.append({kAny, kAny, MessageIcon::Critical, answer});
    return *this;
}

MessageAnswer ScriptedPrompter::show(const Message& m) {
    // Recorded before any check, so a message that fails the test is listed as well.
    m_shown.append(m);
    if (m_queue.isEmpty()) {
        ++m_unexpected;
        QTest::qFail(qPrintable(QStringLiteral("unexpected message: \"%1\" titled \"%2\"").arg(m.text, m.title)),
                     __FILE__, __LINE__);
        // qFail records the failure but does not leave the function, so the caller still needs an
        // answer.
        return m.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    // Used up even when it does not match, so one wrong message does not shift the entries after
    // it.
    const Expected e = m_queue.takeFirst();
    if (e.text != kAny) {
        if (m.text != e.text || m.title != e.title || m.icon != e.icon) {
            ++m_unexpected;
            QTest::qFail(qPrintable(QStringLiteral("message \"%1\" titled \"%2\" (icon %3), expected \"%4\" titled "
                                                   "\"%5\" (icon %6)")
                                        .arg(m.text, m.title)
                                        .arg(int(m.icon))
                                        .arg(e.text, e.title)
                                        .arg(int(e.icon))),
                         __FILE__, __LINE__);
        }
    }
    return e.answer;
}

bool ScriptedPrompter::verifyDone(std::source_location where) const {
    QString fault;
    // Left-over entries are reported first: with one still waiting and one unexpected message
    // counted, only the waiting one is named.
    if (!m_queue.isEmpty())
        fault = QStringLiteral("an expected message was not shown: %1")
                    .arg(m_queue.first().text == kAny ? QStringLiteral("any message")
                                                      : QLatin1Char('"') + m_queue.first().text + QLatin1Char('"'));
    else if (m_unexpected != 0)
        fault = QStringLiteral("%1 unexpected message(s) shown").arg(m_unexpected);
    if (fault.isEmpty())
        return true;
    QTest::qFail(qPrintable(fault), where.file_name(), int(where.line()));
    return false;
}
