#include "announcement.h"

#include "procedures.h"

#include <string>

namespace vindrel {

namespace {

// A count and its noun, as Bulgarian says it after a numeral.
Text counted(std::size_t n, TextView one, TextView many)
{
    return fromAscii(std::to_string(n)) + u" " + Text(n == 1 ? one : many);
}

} // namespace

Text tableAnnouncement(std::size_t lines, std::size_t products)
{
    Text header(tableHeader);
    while (!header.empty() && header.back() == u' ')
        header.pop_back();
    return header + u" " + counted(lines, u"ред", u"реда") + u", " +
           counted(products, u"произведение", u"произведения") + u".";
}

} // namespace vindrel
