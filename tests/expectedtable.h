#pragma once

// What a window's products command must show, worked out by the core's own rules on the
// in-memory form: a window test then checks that the window ran them, not how.

#include "memorycontrols.h"
#include "procedures.h"

namespace vindrel::testing {

inline Text tableFor(TextView a, TextView b)
{
    MemoryControls model;
    model.element(inputA).setText(a);
    model.element(inputB).setText(b);
    Command1_Click(model, productsButton.index);
    return model.element(resultBox).text();
}

} // namespace vindrel::testing
