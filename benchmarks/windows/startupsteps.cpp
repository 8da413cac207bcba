/*
 * Takes a performance-counter reading as each step ends and holds it in unlocked shared state,
 * leaving the differences between readings and the file work until the steps are written.
 */
#include "startupsteps.h"

#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace vindrel {

namespace {

struct Step {
    // Only the pointer is kept, so the name must outlive writeStartupSteps().
    const char* name;
    LARGE_INTEGER counter;
};

std::array<Step, 32> steps;
int stepCount = 0;
double sinceCreation = 0; // milliseconds from the process's creation to the first step

ULONGLONG ticks(FILETIME time)
{
    return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

void startupStep(const char* name)
{
    if (stepCount == 0) {
        FILETIME created, exited, kernel, user, now;
        GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
        GetSystemTimePreciseAsFileTime(&now);
        // FILETIME counts units of 100 ns, so 10,000 make a millisecond: a difference of 250,000
        // gives 25 ms.
        sinceCreation = double(ticks(now) - ticks(created)) / 10'000;
    }
    // Steps after the 32nd are dropped.
    if (stepCount < int(steps.size())) {
        steps[stepCount].name = name;
        QueryPerformanceCounter(&steps[stepCount].counter);
        ++stepCount;
    }
}

void writeStartupSteps()
{
    const char* path = std::getenv("VINDREL_STEPS_FILE");
    if (!path || stepCount == 0)
        return;
    FILE* file = std::fopen(path, "a");
    if (!file)
        return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::fprintf(file, "%s=%.3f", steps[0].name, sinceCreation);
    for (int i = 1; i < stepCount; ++i) {
        const double ms = double(steps[i].counter.QuadPart - steps[i - 1].counter.QuadPart) * 1000 /
                          double(frequency.QuadPart);
        std::fprintf(file, "\t%s=%.3f", steps[i].name, ms);
    }
    std::fprintf(file, "\n");
    std::fclose(file);
    // Empties the list, so the next step measures from process creation again.
    stepCount = 0;
}

} // namespace vindrel
