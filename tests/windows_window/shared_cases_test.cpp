// The cases every face of the window runs, here against the Windows window.
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

class SharedWindowCase : public testing::TestWithParam<window_cases::WindowCase> {};

TEST_P(SharedWindowCase, BehavesAsTheCaseSays) {
    Window window;
    EXPECT_EQ(window_cases::Check(window, GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(WindowsWindow, SharedWindowCase, testing::ValuesIn(window_cases::Cases()),
                         window_cases::TestName());

}  // namespace
