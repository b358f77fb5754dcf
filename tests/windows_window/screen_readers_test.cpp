// What a screen reader hears of the Windows window's boxes: their names, values and descriptions, which are the
// design table's names and the groups' tips.
#include "design_controls.h"
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

TEST(WindowsWindow, ScreenReadersHearWhatEachBoxHolds) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    const std::pair<int, const wchar_t*> boxes[] = {{IDC_Cbl_Year, L"阳历年"}, {IDC_Cbl_Month, L"阳历月"},
                                                    {IDC_Cbl_day, L"阳历日"},  {IDC_Combo1, L"阴历年"},
                                                    {IDC_Combo2, L"阴历月"},   {IDC_Combo3, L"阴历日"}};
    for (const auto& [id, name] : boxes) {
        SCOPED_TRACE(id);
        const Heard heard = HeardFrom(window.Control(id));
        EXPECT_EQ(heard.name, name);
        EXPECT_EQ(heard.value, Wide(window.Shown(id)));
        EXPECT_EQ(heard.role, ROLE_SYSTEM_COMBOBOX);
    }
    // The text field inside an editable box is heard by the box's name, as the focus goes to it.
    EXPECT_EQ(HeardFrom(Window::EditOf(window.Control(IDC_Cbl_day))).name, L"阳历日");
    window.Type(IDC_Cbl_day, u"05");
    EXPECT_EQ(HeardFrom(window.Control(IDC_Cbl_day)).value, L"05");
    EXPECT_EQ(HeardFrom(window.Control(IDC_Combo1)).description, L"丙午年（马年）");
    EXPECT_EQ(HeardFrom(window.Control(IDC_Cbl_Year)).description, L"星期六");  // 2026-12-05
}

// Each box of the dialog is the design table's box of its name: editable ones have a text field, choice-only ones
// none, and screen readers hear the table's name.
TEST(WindowsWindow, BoxesAreWhatTheDesignTableSays) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    ASSERT_EQ(std::size(converter_dialog::BoxControls), std::size(window_design::Boxes));
    for (const auto& [id, name] : converter_dialog::BoxControls) {
        SCOPED_TRACE(id);
        const window_design::BoxDesign* design = window_design::BoxNamed(name);
        ASSERT_NE(design, nullptr);
        const HWND box = window.Control(id);
        const HWND edit = Window::EditOf(box);
        EXPECT_EQ(edit && edit != box, design->editable);
        EXPECT_EQ(HeardFrom(box).name, Wide(design->accessibleName));
    }
}

// Every box, and the text field inside an editable one, shows its group's tip, and a screen reader hears the box by
// its name, its value and the same tip. 12 May 2020 has no solar term and no lunar festival: the tips are one line.
TEST(WindowsWindow, EveryBoxShowsItsGroupsTipAndIsHeardWhole) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Window window;
    window.Open(std::chrono::year{2020} / 5 / 12);
    const auto firstLine = [](const std::wstring& text) { return text.substr(0, text.find_first_of(L"\r\n")); };
    const std::wstring solarTip = Wide(converter_dialog::TipText(window.dialog, IDC_Frame1));
    const std::wstring lunarTip = Wide(converter_dialog::TipText(window.dialog, IDC_Frame2));
    EXPECT_EQ(firstLine(solarTip), L"星期二");
    EXPECT_EQ(firstLine(lunarTip), L"庚子年（鼠年）");
    struct Row {
        int id;
        const wchar_t* name;
        const std::wstring& tip;
    };
    const Row rows[] = {{IDC_Cbl_Year, L"阳历年", solarTip}, {IDC_Cbl_Month, L"阳历月", solarTip},
                        {IDC_Cbl_day, L"阳历日", solarTip},  {IDC_Combo1, L"阴历年", lunarTip},
                        {IDC_Combo2, L"阴历月", lunarTip},   {IDC_Combo3, L"阴历日", lunarTip}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const HWND box = window.Control(row.id);
        EXPECT_EQ(TipOpenedOver(window.dialog, box), row.tip);
        const Heard heard = HeardFrom(box);
        EXPECT_EQ(heard.name, row.name);
        EXPECT_EQ(heard.value, Wide(window.Shown(row.id)));
        EXPECT_FALSE(heard.value.empty());
        EXPECT_EQ(heard.description, row.tip);
        const HWND field = Window::EditOf(box);
        if (field && field != box) {
            EXPECT_EQ(TipOpenedOver(window.dialog, field), row.tip);
            EXPECT_EQ(HeardFrom(field).name, row.name);
        }
    }
}

}  // namespace
