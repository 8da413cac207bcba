// Only whole states in the result box while quick clicks come.

#include "winwindow.h"

#include "announcement.h"
#include "characterclasses.h"
#include "colours.h"
#include "expectedtable.h"
#include "procedures.h"
#include "twips.h"
#include "wincolour.h"

#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cwchar>
#include <thread>

namespace winwindow {

namespace {

// A picture of pixels() as a binary PPM file, rows of width pixels.
bool writePicture(const std::string& file, const std::vector<std::uint32_t>& pixels, int width)
{
    if (width <= 0 || pixels.size() % std::size_t(width) != 0)
        return false;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "P6\n%d %zu\n255\n", width, pixels.size() / std::size_t(width));
    for (const std::uint32_t pixel : pixels) {
        const unsigned char rgb[] = {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8),
                                     std::uint8_t(pixel)};
        std::fwrite(rgb, 1, sizeof rgb, out);
    }
    return std::fclose(out) == 0;
}

} // namespace

// Quick clicks, as a child's: while they come, the box's text is taken from the screen over
// and over by a thread of its own, and each picture must be one of the two whole states, the
// finished 9 x 9 table or the prompt, never a frame between them. (The scroll bars are drawn
// apart from the text, a moment after it, and are left out.)
void checkWholeStates(Checks& checks, const Form& window)
{
    const HWND box = window[resultBox];
    const auto fillInputs = [&] {
        enterFactors(checks, window, u"9", u"9");
        window.program.settle();
    };
    const auto click = [&](ControlId button) {
        clickControl(window[button]);
        window.program.settle();
    };
    const Text table = testing::tableFor(u"9", u"9");
    const Text prompt = Text(clearPrompt);
    // What the screen settles on: the same picture for a quarter of a second.
    const auto steadyPicture = [&] {
        std::vector<std::uint32_t> last = Shot(box).pixels();
        auto since = std::chrono::steady_clock::now();
        const auto until = since + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until &&
               std::chrono::steady_clock::now() - since < std::chrono::milliseconds(250)) {
            Sleep(10);
            auto shown = Shot(box).pixels();
            if (shown != last) {
                last = std::move(shown);
                since = std::chrono::steady_clock::now();
            }
        }
        return last;
    };
    fillInputs();
    click(productsButton);
    checks.check(waitFor([&] { return window.text(resultBox) == table; }), "the table of 9 and 9");
    window.program.settle();
    const auto tableShown = steadyPicture();
    click(clearButton);
    checks.check(waitFor([&] { return window.text(resultBox) == prompt; }), "the prompt");
    window.program.settle();
    const auto promptShown = steadyPicture();
    checks.check(tableShown != promptShown, "the two states look different");

    std::atomic<bool> done{false};
    int pictures = 0;
    int between = 0;
    // Of the pictures of neither state, told when there are any: the longest run of them one
    // after another (a frame half drawn passes in one or two pictures; a third state stays),
    // and where the longest-held one differs from each state.
    int run = 0;
    int longestRun = 0;
    std::vector<std::uint32_t> longestHeld;
    std::thread camera([&] {
        while (!done) {
            auto shown = Shot(box).pixels();
            ++pictures;
            if (shown == tableShown || shown == promptShown) {
                run = 0;
                continue;
            }
            ++between;
            if (++run > longestRun) {
                longestRun = run;
                longestHeld = std::move(shown);
            }
        }
    });
    for (int round = 0; round < 4; ++round) {
        fillInputs();
        for (int i = 0; i < 3; ++i)
            clickControl(window[productsButton]);
        window.program.settle();
        clickControl(window[clearButton]);
        window.program.settle();
    }
    waitFor([&] { return window.text(resultBox) == prompt; });
    window.program.settle();
    done = true;
    camera.join();
    checks.check(pictures > 50, std::to_string(pictures) + " pictures of the box taken");
    checks.check(between == 0, "during 16 quick clicks, " + std::to_string(between) + " of " +
                                   std::to_string(pictures) +
                                   " pictures of the box's text showed neither whole state");
    if (between == 0)
        return;
    const auto differing = [&](const std::vector<std::uint32_t>& state) {
        if (state.size() != longestHeld.size())
            return std::string("a picture of another size");
        std::size_t count = 0;
        for (std::size_t i = 0; i < state.size(); ++i)
            count += state[i] != longestHeld[i];
        return std::to_string(count) + " pixels";
    };
    std::printf("NOTE: the longest run of such pictures: %d, its last differing from the table "
                "in %s and from the prompt in %s, of %zu\n",
                longestRun, differing(tableShown).c_str(), differing(promptShown).c_str(),
                longestHeld.size());
    // The pictures themselves, for whoever looks into it.
    RECT client;
    GetClientRect(box, &client);
    using Picture = std::pair<const char*, const std::vector<std::uint32_t>*>;
    for (const auto& [name, picture] :
         {Picture{"table", &tableShown}, Picture{"prompt", &promptShown},
          Picture{"between", &longestHeld}}) {
        const std::string file = std::string("whole-states-") + name + ".ppm";
        if (writePicture(file, *picture, client.right))
            std::printf("NOTE: written: %s\n", file.c_str());
    }
}

} // namespace winwindow
