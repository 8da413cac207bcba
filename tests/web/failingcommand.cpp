// The page as a test build: the products command writes into the result box and then raises
// the overflow error, as a command can; the clear command is the program's own.

#include "bindings.h"

#include "procedures.h"
#include "runtimeerror.h"

namespace vindrel {

ClickHandler pageClickHandler()
{
    return [](Controls& controls, std::int16_t index) {
        if (index == 0) {
            controls.Text1(0).setText(u"до грешката");
            throw RuntimeError::fromNumber(RuntimeError::Overflow);
        }
        Command1_Click(controls, index);
    };
}

} // namespace vindrel
