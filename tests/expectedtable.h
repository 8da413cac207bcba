#pragma once

// What a window's products command must show, worked out by the core's own rules on the
// in-memory form: a window test then checks that the window ran them, not how.

#include "memorycontrols.h"
#include "procedures.h"

#include <utility>

namespace vindrel::testing {

// A products click on the in-memory form with these inputs: the table it writes, and what a
// screen reader is told of it.
struct ProductsClick {
    Text table;
    Text announcement;
};

inline ProductsClick productsClickFor(TextView a, TextView b)
{
    MemoryControls model;
    model.element(inputA).setText(a);
    model.element(inputB).setText(b);
    Text announcement = Command1_Click(model, productsButton.index);
    return {model.element(resultBox).text(), std::move(announcement)};
}

inline Text tableFor(TextView a, TextView b)
{
    return productsClickFor(a, b).table;
}

} // namespace vindrel::testing
