#include "announcement.h"

#include "procedures.h"

#include <string>

namespace vindrel {

namespace {

Text number(std::size_t n)
{
    Text text;
    for (const char digit : std::to_string(n))
        text += char16_t(digit);
    return text;
}

// A count and its noun, as Bulgarian says it after a numeral.
Text counted(std::size_t n, TextView one, TextView many)
{
    return number(n) + u" " + Text(n == 1 ? one : many);
}

std::size_t occurrences(TextView text, TextView part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != TextView::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

Text announcementOf(TextView resultText)
{
    if (!resultText.starts_with(tableHeader))
        return Text(resultText);
    // Every line starts with a line break; every product ends in "; ".
    const std::size_t lines = occurrences(resultText, lineBreak);
    const std::size_t products = occurrences(resultText, u"; ");
    Text header(tableHeader);
    while (!header.empty() && header.back() == u' ')
        header.pop_back();
    return header + u" " + counted(lines, u"ред", u"реда") + u", " +
           counted(products, u"произведение", u"произведения") + u".";
}

} // namespace vindrel
