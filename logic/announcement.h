#pragma once

#include "text.h"

namespace vindrel {

// What a screen reader is told once a click has run, the focus staying on the button: one
// short sentence, never the whole table, which the user reads by moving into the result box.
// Made from the result box's text as the click left it: for a table, its header and how many
// lines and products it has ("Резултатът от произведенията е: 4 реда, 12 произведения."); for
// anything else, such as the clear command's prompt, the text itself.
Text announcementOf(TextView resultText);

} // namespace vindrel
