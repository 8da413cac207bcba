// The cost of a products click: Command1_Click(0) at A = 9, B = 9 against the in-memory
// controls and against the real widgets (offscreen), beside writing the same finished text
// into the result box once; and the table builder at growing sizes through the model.

#include "memorycontrols.h"
#include "procedures.h"
#include "vindrel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

using namespace vindrel;

namespace {

Text digits(long n)
{
    const std::string text = std::to_string(n);
    return Text(text.begin(), text.end());
}

void setInputs(Controls& controls, long a, long b)
{
    controls.Text2(0).setText(digits(a));
    controls.Text2(1).setText(digits(b));
}

void ClickModel(benchmark::State& state)
{
    MemoryControls controls;
    setInputs(controls, 9, 9);
    for (auto _ : state)
        Command1_Click(controls, 0);
}
BENCHMARK(ClickModel);

void ClickWidgets(benchmark::State& state)
{
    Vindrel form;
    setInputs(form.controls(), 9, 9);
    for (auto _ : state)
        Command1_Click(form.controls(), 0);
}
BENCHMARK(ClickWidgets);

// The floor of a click with the widgets: the finished table written into the box once.
void WriteFinishedTable(benchmark::State& state)
{
    Vindrel form;
    setInputs(form.controls(), 9, 9);
    Command1_Click(form.controls(), 0);
    const Text table = form.controls().Text1(0).text();
    for (auto _ : state)
        form.controls().Text1(0).setText(table);
}
BENCHMARK(WriteFinishedTable);

// A = B = n through the model: the table grows with n squared, and so must the time, no faster.
void TableOfSize(benchmark::State& state)
{
    MemoryControls controls;
    setInputs(controls, state.range(0), state.range(0));
    for (auto _ : state) {
        BuildProductTable(controls);
        benchmark::ClobberMemory();
    }
    const std::size_t length = controls.Text1(0).text().size();
    state.SetComplexityN(static_cast<benchmark::IterationCount>(length));
    state.counters["table_units"] = static_cast<double>(length);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length * 2));
}
BENCHMARK(TableOfSize)->RangeMultiplier(2)->Range(8, 1024)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
