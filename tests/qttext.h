#pragma once

// The core's texts in QtTest's terms, for comparisons and for rows of test data.

#include "text.h"

#include <QString>

inline QString qs(vindrel::TextView text)
{
    return QString::fromStdU16String(vindrel::Text(text));
}

inline vindrel::Text toText(const QString& text)
{
    return text.toStdU16String();
}
