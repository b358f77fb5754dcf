// The Windows window's message box: its whole caption in the system's caption face, usual and large, and the box
// centred over the window with its text and button in the middle.
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

// The system's non-client metrics as they are, and the same with a caption face twice as large (a window manager's
// title, a user's choice); false where the system gives none.
bool CaptionMetrics(NONCLIENTMETRICSW& usual, NONCLIENTMETRICSW& large) {
    usual = {};
    usual.cbSize = sizeof(usual);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(usual), &usual, 0)) return false;
    large = usual;
    large.lfCaptionFont.lfHeight = usual.lfCaptionFont.lfHeight == 0 ? -22 : 2 * usual.lfCaptionFont.lfHeight;
    return true;
}

// For the system's caption face and one twice as large: the window opened, the lunar date given converted, and the
// one message box that shows handed to check; the system's metrics put back after each.
void ForEachCaptionFace(const Group& lunar,
                        const std::function<void(const MessageBoxes::Seen&, const Window&)>& check) {
    NONCLIENTMETRICSW usual{}, large{};
    ASSERT_TRUE(CaptionMetrics(usual, large));
    for (const NONCLIENTMETRICSW* metrics : {&usual, &large}) {
        SCOPED_TRACE(metrics->lfCaptionFont.lfHeight);
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(*metrics), const_cast<NONCLIENTMETRICSW*>(metrics), 0);
        Window window;
        window.Open(std::chrono::year{2020} / 5 / 5);
        window.FillLunar(lunar);
        window.Click(IDC_Command1);
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(usual), &usual, 0);
        EXPECT_EQ(MessageBoxes::seen.size(), 1U);
        if (MessageBoxes::seen.size() == 1) check(MessageBoxes::seen.front(), window);
    }
}

// The whole caption shows in the box's title bar, in the system's caption face, also where that face is large (a
// window manager's title, a user's choice); at 96 dpi and, in the prefix at 144 dpi, there too.
TEST(WindowsWindow, MessageBoxShowsItsWholeCaption) {
    ForEachCaptionFace({u"2033", u"闰冬", u"三十"}, [](const MessageBoxes::Seen& seen, const Window& window) {
        EXPECT_EQ(seen.title, L"岚舟阴阳历转换 1.0 ");
        EXPECT_GT(seen.captionWidth, 0);
        EXPECT_GE(seen.titleBarWidth, seen.captionWidth) << "at " << GetDpiForWindow(window.dialog) << " dpi";
    });
}

// A box widened for its caption in a large caption face grows to both sides: it stays centred over the window, as
// Windows placed it.
TEST(WindowsWindow, AWidenedMessageBoxStaysCentredOverTheWindow) {
    NONCLIENTMETRICSW usual{}, large{};
    ASSERT_TRUE(CaptionMetrics(usual, large));
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(large), &large, 0);
    Window window;
    window.Open(std::chrono::year{2020} / 5 / 5);
    window.FillLunar({u"2033", u"闰冬", u"三十"});
    window.Click(IDC_Command1);
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(usual), &usual, 0);
    ASSERT_EQ(MessageBoxes::seen.size(), 1U);
    const auto& seen = MessageBoxes::seen.front();
    ASSERT_GT(seen.captionWidth, 0);
    ASSERT_GE(seen.titleBarWidth, seen.captionWidth);  // the box was widened for it
    RECT windowPlace{};
    GetWindowRect(window.dialog, &windowPlace);
    // Twice the middles, so that a half pixel counts: within a pixel of each other.
    EXPECT_LE(std::abs((seen.frame.left + seen.frame.right) - (windowPlace.left + windowPlace.right)), 2)
        << "box " << seen.frame.left << "-" << seen.frame.right << " over the window " << windowPlace.left << "-"
        << windowPlace.right;
}

// Under a window manager the box's title bar has an icon and three buttons beside the caption: the whole caption
// still shows, and the text stands in the middle of the box; with the usual caption face and a large one.
TEST(WindowsWindow, MessageBoxFitsItsCaptionUnderAWindowManagerAndCentresItsText) {
    ForEachCaptionFace({u"2014", u"正", u"三十"}, [](const MessageBoxes::Seen& seen, const Window& window) {
        EXPECT_GE(seen.roomUnderManager, seen.captionWidth) << "at " << GetDpiForWindow(window.dialog) << " dpi";
        ASSERT_GE(seen.textLeftMargin, 0);
        EXPECT_NEAR(seen.textLeftMargin, seen.textRightMargin, 2);
        ASSERT_GE(seen.buttonLeftMargin, 0);
        EXPECT_NEAR(seen.buttonLeftMargin, seen.buttonRightMargin, 2) << "确定";
    });
}

// A box whose width changes once it is shown (without a window manager Wine draws its frame itself, as Windows
// does, and a window manager may size it too) keeps its text and button in the middle: here it grows by 60 pixels,
// 30 to each side.
TEST(WindowsWindow, MessageBoxWidenedOnceShownKeepsItsTextCentred) {
    MessageBoxes::beforeMeasuring = [](HWND box) {
        RECT frame{};
        GetWindowRect(box, &frame);
        SetWindowPos(box, nullptr, frame.left - 30, frame.top, frame.right - frame.left + 60, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    Window window;
    window.Open(std::chrono::year{2020} / 5 / 5);
    window.FillLunar({u"2014", u"正", u"三十"});
    window.Click(IDC_Command1);
    MessageBoxes::beforeMeasuring = nullptr;
    ASSERT_EQ(MessageBoxes::seen.size(), 1U);
    const auto& seen = MessageBoxes::seen.front();
    ASSERT_GE(seen.textLeftMargin, 0);
    EXPECT_NEAR(seen.textLeftMargin, seen.textRightMargin, 2) << "at " << GetDpiForWindow(window.dialog) << " dpi";
    ASSERT_GE(seen.buttonLeftMargin, 0);
    EXPECT_NEAR(seen.buttonLeftMargin, seen.buttonRightMargin, 2) << "确定";
}

}  // namespace
