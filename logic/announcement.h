#pragma once

#include "text.h"

namespace vindrel {

// What a screen reader is told once the products command has run, the focus staying on the
// button: one short sentence, never the whole table, which the user reads by moving into the
// result box. The table's header and how many lines and products it has ("Резултатът от
// произведенията е: 4 реда, 12 произведения.").
Text tableAnnouncement(std::size_t lines, std::size_t products);

} // namespace vindrel
