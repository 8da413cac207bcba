#pragma once

// The core's texts in QtTest's terms, for comparisons and for rows of test data.

#include "text.h"

#include <QByteArray>
#include <QString>
#include <QTest>

inline QString qs(vindrel::TextView text)
{
    return QString::fromStdU16String(vindrel::Text(text));
}

inline vindrel::Text toText(const QString& text)
{
    return text.toStdU16String();
}

// Checks of a text that, when they fail, show the text and what was expected, in readable
// UTF-8: QCOMPARE writes every letter outside ASCII as a \u escape, and QVERIFY shows no values.
namespace vindrel::testing {

inline QByteArray quoted(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("⏎"));
    return "«" + shown.toUtf8() + "»";
}

inline QByteArray textMismatch(const QString& actual, const QString& expected)
{
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return "\n   Actual:   " + quoted(actual) + "\n   Expected: " + quoted(expected) +
           "\n   They first differ at code unit " + QByteArray::number(at) + ".";
}

} // namespace vindrel::testing

// The same as QCOMPARE for two texts, readably.
#define VINDREL_COMPARE_TEXT(actual, expected)                                                     \
    do {                                                                                           \
        const QString actualText_ = (actual);                                                      \
        const QString expectedText_ = (expected);                                                  \
        if (actualText_ != expectedText_)                                                          \
            QFAIL(vindrel::testing::textMismatch(actualText_, expectedText_).constData());         \
    } while (false)

// That a text starts (or ends) with another, saying both when it does not.
#define VINDREL_VERIFY_TEXT_PART(text, part, holds, saying)                                        \
    do {                                                                                           \
        const QString text_ = (text);                                                              \
        const QString part_ = (part);                                                              \
        if (!text_.holds(part_))                                                                   \
            QFAIL(("\n   The text:       " + vindrel::testing::quoted(text_) +                     \
                   "\n   " saying " " + vindrel::testing::quoted(part_))                           \
                      .constData());                                                               \
    } while (false)
#define VINDREL_VERIFY_STARTS_WITH(text, start)                                                    \
    VINDREL_VERIFY_TEXT_PART(text, start, startsWith, "does not start:")
#define VINDREL_VERIFY_ENDS_WITH(text, end)                                                        \
    VINDREL_VERIFY_TEXT_PART(text, end, endsWith, "does not end:  ")
