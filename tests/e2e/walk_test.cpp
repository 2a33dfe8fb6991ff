// The whole program walked as a person would, in a real SDL window on a virtual X screen:
// after every step the window must show exactly what the headless program shows in the same
// state. At scale 2 every screen pixel is a 2 by 2 block and clicks map back.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Bitmap.h"
#include "tests/support/ReadPng.h"
#include "tests/e2e/walk_steps.h"
#include "tests/e2e/walk_x11.h"

namespace walk {
namespace {

using namespace std::chrono_literals;

constexpr const char* kClock = "09:41:27.53";

std::filesystem::path MakeFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("sortilex-" + name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// The screen at scale 1, or blown up so each pixel is a scale by scale block.
platform::Bitmap Scaled(const platform::Bitmap& screen, int scale) {
    if (scale == 1) return screen;
    platform::Bitmap big(screen.Width() * scale, screen.Height() * scale);
    for (int y = 0; y < big.Height(); ++y) {
        for (int x = 0; x < big.Width(); ++x) big.SetPixel(x, y, screen.Pixel(x / scale, y / scale));
    }
    return big;
}

std::string Difference(const platform::Bitmap& expected, const platform::Bitmap& shown) {
    if (expected.Width() != shown.Width() || expected.Height() != shown.Height()) {
        return "the window is " + std::to_string(shown.Width()) + " by " + std::to_string(shown.Height()) +
               " pixels, not " + std::to_string(expected.Width()) + " by " + std::to_string(expected.Height());
    }
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            if (expected.Pixel(x, y) == shown.Pixel(x, y)) continue;
            if (count++ == 0) {
                first = " (first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                        platform::ToHex(shown.Pixel(x, y)) + " instead of " + platform::ToHex(expected.Pixel(x, y)) +
                        ")";
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ" + first;
}

// The walk run by the headless program: one screenshot before the first step and after each.
std::vector<platform::Bitmap> HeadlessScreens(const Walk& walk, const std::filesystem::path& work) {
    const std::filesystem::path shots = work / "headless";
    std::filesystem::create_directories(shots);
    const auto shot = [&](std::size_t i) { return (shots / ("step-" + std::to_string(i) + ".png")).string(); };
    {
        std::ofstream script(work / "walk.txt");
        script << "screenshot " << shot(0) << '\n';
        for (std::size_t i = 0; i < walk.steps.size(); ++i) {
            script << walk.steps[i].headless << '\n';
            if (!walk.steps[i].ends) script << "screenshot " << shot(i + 1) << '\n';
        }
    }
    Child headless({SORTILEX_PROGRAM, "--headless", "--script", (work / "walk.txt").string(), "--data-dir",
                    (work / "headless-data").string(), "--clock", kClock},
                   {});
    EXPECT_EQ(headless.Wait(60s), 0) << "the headless walk failed";
    std::vector<platform::Bitmap> screens;
    screens.push_back(platform::ReadPng(shot(0)));
    for (std::size_t i = 0; i < walk.steps.size() && !walk.steps[i].ends; ++i) {
        screens.push_back(platform::ReadPng(shot(i + 1)));
    }
    return screens;
}

// The real program in a window at the given scale, on its own data folder.
class RealProgram {
public:
    RealProgram(VirtualScreen& x, const std::filesystem::path& dataDir, int scale)
        : x_(x),
          scale_(scale),
          process_({SORTILEX_PROGRAM, "--scale", std::to_string(scale), "--data-dir", dataDir.string(), "--clock", kClock},
                   {"DISPLAY=" + x.Name(), "SDL_VIDEODRIVER=x11"}),
          // A fresh data folder: the built-in history of the 6/49 game, which the title names.
          window_(x.FindWindow("Sortilex - Florida Lotto 6/49 - newest draw 1997-01-04", 20s)) {}

    bool Ready() const { return window_ != 0; }
    int Scale() const { return scale_; }
    Child& Process() { return process_; }

    bool Do(const Step& step) {
        if (step.kind == Step::Kind::Key) return x_.Key(window_, step.keys);
        return x_.Click(window_, step.x * scale_ + scale_ / 2, step.y * scale_ + scale_ / 2);
    }

    // Waits until the window shows expected; the difference when it never does.
    std::string AwaitScreen(const platform::Bitmap& expected) {
        const platform::Bitmap want = Scaled(expected, scale_);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        std::string difference;
        do {
            difference = Difference(want, x_.Capture(window_));
            if (difference.empty()) return "";
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return difference;
    }

    void SaveCapture(const std::string& path) { platform::WritePng(x_.Capture(window_), path); }

private:
    VirtualScreen& x_;
    int scale_;
    Child process_;
    unsigned long window_;
};

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/test installs them)";
        work_ = MakeFolder("walk");
        walk_ = BuildWalk(kClock);
        for (const std::string& problem : walk_.problems) ADD_FAILURE() << "the walk itself: " << problem;
        ASSERT_TRUE(walk_.problems.empty());
        screens_ = HeadlessScreens(walk_, work_);
        for (std::size_t i = 0; i < screens_.size(); ++i) {
            ASSERT_EQ(screens_[i].Width(), 640) << "no headless screenshot " << i;
        }
        ASSERT_TRUE(x_.Ready()) << "Xvfb did not start";
    }
    void TearDown() override {
        if (work_.empty()) return;
        if (!HasFailure()) std::filesystem::remove_all(work_);
        else std::cerr << "screenshots kept in " << work_ << '\n';
    }

    std::filesystem::path work_;
    Walk walk_;
    std::vector<platform::Bitmap> screens_;
    VirtualScreen x_{1600, 1200};
};

TEST_F(WalkTest, EveryStepShowsWhatTheHeadlessProgramShows) {
    RealProgram real(x_, work_ / "real-data", 1);
    ASSERT_TRUE(real.Ready()) << "no window titled Sortilex appeared";
    ASSERT_EQ(real.AwaitScreen(screens_[0]), "") << "at start-up";
    for (std::size_t i = 0; i < walk_.steps.size(); ++i) {
        const Step& step = walk_.steps[i];
        ASSERT_TRUE(real.Do(step)) << "xdotool could not do step " << i + 1 << ": " << step.label;
        if (step.ends) break;
        const std::string difference = real.AwaitScreen(screens_[i + 1]);
        if (!difference.empty()) {
            real.SaveCapture((work_ / ("real-step-" + std::to_string(i + 1) + ".png")).string());
            FAIL() << "after step " << i + 1 << " (" << step.label << "): " << difference;
        }
    }
    EXPECT_EQ(real.Process().Wait(10s), 0) << "the program did not end with exit code 0";

    // The saved draw reached the real data folder exactly as the headless one.
    std::ifstream realArchive(work_ / "real-data" / "archive.bin", std::ios::binary);
    std::ifstream headlessArchive(work_ / "headless-data" / "archive.bin", std::ios::binary);
    std::stringstream realBytes;
    std::stringstream headlessBytes;
    realBytes << realArchive.rdbuf();
    headlessBytes << headlessArchive.rdbuf();
    EXPECT_EQ(realBytes.str().size(), 1254u + 6u * 454u);
    EXPECT_TRUE(realBytes.str() == headlessBytes.str()) << "archive.bin differs between the real and headless runs";
}

TEST_F(WalkTest, AtScaleTwoEachPixelIsABlockAndClicksMapBack) {
    RealProgram real(x_, work_ / "real-data", 2);
    ASSERT_TRUE(real.Ready()) << "no window titled Sortilex appeared";
    ASSERT_EQ(real.AwaitScreen(screens_[0]), "") << "at start-up";
    // The first step opens the Frequency Analyzer from its main button; the last is "Exit Program".
    ASSERT_TRUE(real.Do(walk_.steps[0]));
    ASSERT_EQ(real.AwaitScreen(screens_[1]), "") << "after " << walk_.steps[0].label;
    // Its Exit, which the walk reaches after the view's other buttons; the main window then looks
    // as it does in the walk at that point, whatever those buttons changed in the view.
    std::size_t exit = 1;
    while (exit < walk_.steps.size() &&
           walk_.steps[exit].label.find("\"Exit\" of \"Frequency Analyzer\"") == std::string::npos) {
        ++exit;
    }
    ASSERT_LT(exit, walk_.steps.size());
    ASSERT_TRUE(real.Do(walk_.steps[exit]));
    ASSERT_EQ(real.AwaitScreen(screens_[exit + 1]), "") << "after " << walk_.steps[exit].label;
    ASSERT_TRUE(real.Do(walk_.steps.back()));
    EXPECT_EQ(real.Process().Wait(10s), 0) << "the program did not end with exit code 0";
}

}  // namespace
}  // namespace walk
