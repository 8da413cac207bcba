#pragma once

#include <exception>
#include <string>

namespace vindrel {

// The one error the runtime raises. It carries the error number and its message in
// Bulgarian, as the user is shown it. Raised (thrown), never returned; nothing catches it but
// the click runner (runClick, in logic/clicks.h), which every front end routes a click through.
class RuntimeError : public std::exception {
public:
    enum Number : int {
        Overflow = 6,
        OutOfMemory = 7,
        OutOfStringSpace = 14,
        InternalError = 51,
        NoSuchControlArrayElement = 340,
    };

    RuntimeError(int number, std::u16string message);

    // The standard message of a known error number.
    static RuntimeError fromNumber(Number number);

    int number() const noexcept { return number_; }
    const std::u16string& message() const noexcept { return message_; }

    // What the user is shown of the error: "Грешка при изпълнение 'N':", an empty line and the
    // message, the lines separated by a line feed, as message boxes take them.
    std::u16string report() const;

    // UTF-8 form of "number: message", for std::exception's sake.
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    std::u16string message_;
    std::string what_;
};

} // namespace vindrel
