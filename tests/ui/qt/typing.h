#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types text as a keyboard would, one key press per character, also for letters outside
// Latin-1 and for characters beyond the 16-bit range (QTest::keyClicks knows ASCII keys only).
inline void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}
