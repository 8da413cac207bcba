/*
 * Builds the runtime's errors from a number and a message, and words them for display.
 */
#include "runtimeerror.h"

#include "text.h"

namespace vindrel {

// The members are initialised in the order the class declares them, so what_ must read message_:
// the parameter has already been moved from.
RuntimeError::RuntimeError(int number, std::u16string message)
    : number_(number), message_(std::move(message)),
      what_(std::to_string(number) + ": " + toUtf8(message_))
{
}

std::u16string RuntimeError::report() const
{
    return u"Грешка при изпълнение '" + fromAscii(std::to_string(number_)) + u"':\n\n" + message_;
}

RuntimeError RuntimeError::fromNumber(Number number)
{
    switch (number) {
    case Overflow:
        return {number, u"Препълване"};
    case OutOfMemory:
        return {number, u"Недостатъчно памет"};
    case OutOfStringSpace:
        return {number, u"Недостатъчно място за низове"};
    case InternalError:
        return {number, u"Вътрешна грешка"};
    case NoSuchControlArrayElement:
        return {number, u"Елементът на масива от контроли не съществува"};
    }
    // Reached by a value cast to Number that matches no enumerator; the error keeps that number.
    return {number, u"Грешка, определена от приложението"};
}

} // namespace vindrel
