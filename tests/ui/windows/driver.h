#pragma once

// Drives a running vindrel.exe from outside, as a person at the keyboard and mouse would:
// real input through SendInput, the window and its controls found and read through the
// Windows API.

#include "clipboard.h"
#include "formdescription.h"
#include "text.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vindrel::testing {

// Checks go on after a failure; the program's exit code tells whether any failed. Each line
// names the case it belongs to. An input that had to be made again (under Wine on a busy
// machine a click or a key now and then never reaches the window) is told; past a small limit
// in one case, the case fails, naming the step, so that input the program drops cannot pass.
class Checks {
public:
    static constexpr int retryLimit = 2;

    void begin(const std::string& name)
    {
        case_ = name;
        retries_ = 0;
    }
    void check(bool ok, const std::string& what)
    {
        std::printf("%s: [%s] %s\n", ok ? "PASS" : "FAIL", case_.c_str(), what.c_str());
        std::fflush(stdout);
        if (!ok)
            ++failures_;
    }
    void retried(const std::string& step)
    {
        ++retries_;
        std::printf("NOTE: [%s] %s: made again\n", case_.c_str(), step.c_str());
        if (retries_ > retryLimit)
            check(false, step + ": more than " + std::to_string(retryLimit) +
                             " inputs made again in this case");
    }
    // Makes an input with make() until done() holds, three times at most, each time after the
    // first counted (see retried). Whether done() held at last.
    template <typename Make, typename Done>
    bool madeUntil(const std::string& step, Make make, Done done)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0)
                retried(step);
            make();
            if (done())
                return true;
        }
        return false;
    }
    int failures() const { return failures_; }

private:
    std::string case_ = "start";
    int retries_ = 0;
    int failures_ = 0;
};

// The code units of a text in hexadecimal, for reports.
std::string hex(TextView text);

// A started program and its one top-level window.
class Program {
public:
    // Starts the executable and waits for its window of the given class; window() is null
    // when it did not appear.
    Program(const std::wstring& executable, const wchar_t* windowClass);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    HWND window() const { return window_; }
    DWORD processId() const { return process_.dwProcessId; }

    // Waits until the program has handled all the input sent to it; false on time-out.
    bool settle() const;
    // Waits for the process to end; its exit code, or -1 on time-out.
    long waitForExit(DWORD milliseconds) const;

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// The child windows of a window, from the top of the Z order down.
std::vector<HWND> children(HWND window);
std::wstring className(HWND window);
Text windowText(HWND window);
RECT clientRectOf(HWND control); // in the parent's client coordinates
// Whether a control's window stands where the description puts it at dpi.
bool placedAsDescribed(HWND window, const ControlDescription& control, int dpi);
// The screen's resolution, in dots per inch.
int screenDpi();
// Checks that the window's client area has the form's size at dpi.
void checkClientSize(Checks& checks, HWND window, const FormDescription& form, int dpi);

// Real input.
void press(WORD key);
void chord(WORD modifier, WORD key);
void typeUnits(TextView text); // one key press per UTF-16 code unit, as Windows types them
void clickAt(POINT screen);
void clickControl(HWND control);

bool setClipboard(TextView text);

// Polls until the predicate holds or the time (two seconds unless given) passes.
template <typename Predicate> bool waitFor(Predicate predicate, int milliseconds = 2000)
{
    for (int i = 0; i < milliseconds / 10; ++i) {
        if (predicate())
            return true;
        Sleep(10);
    }
    return predicate();
}

} // namespace vindrel::testing
