// A long random session in the Windows window, run as a CTest test of its own (windows_window_session).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "box_texts.h"
#include "design_controls.h"
#include "window_harness.h"
#include "window_test_text.h"

namespace {

using namespace windows_window_harness;

// A long random session in the window, a fixed number of actions (400, or LUNAR_SESSION_ACTIONS): choices with the
// mouse, typing and pasting of any kind, key and wheel steps, both buttons, the message box closed when it opens.
// After every action the window stands, the lists hold their items, each box's list stands on the item its text
// names, and a conversion shows what the engine gives for the texts shown, or leaves the other group as it was.
// A seed gives the same actions on every machine, and so the same verdict; set LUNAR_SESSION_SEED to repeat another
// session; a failure names its seed and action. The session's time has a ceiling only as a safety net, far above
// what the slowest machine needs (under Wine on one loaded core a few hundred actions take about a minute).
class RandomSession {
public:
    explicit RandomSession(unsigned seed) : seed_(seed), random_(seed) {}

    void Run(int actions, std::chrono::seconds ceiling) {
        window_.Open(std::chrono::year{2014} / 10 / 24);
        const auto deadline = std::chrono::steady_clock::now() + ceiling;
        for (step_ = 0; step_ < actions && !::testing::Test::HasFailure(); ++step_) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "the session reached its ceiling of " << ceiling.count() << " s after " << step_
                              << " of " << actions << " actions";
                break;
            }
            Act();
            if (!::testing::Test::HasFailure()) CheckInvariants();
        }
        std::printf(
            "seed %u: %d of %d actions; %d conversions to lunar and %d to solar changed the other group; %d message "
            "boxes closed\n",
            seed_, step_, actions, lunarConversions_, solarConversions_, messageBoxes_);
        if (::testing::Test::HasFailure()) return;
        // A session whose conversions all fail would check nothing.
        EXPECT_GT(lunarConversions_, 10) << Where();
        EXPECT_GT(solarConversions_, 10) << Where();
        EXPECT_GT(messageBoxes_, 0) << Where();
    }

private:
    static constexpr int Boxes[] = {IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day, IDC_Combo1, IDC_Combo2, IDC_Combo3};
    static constexpr int EditableBoxes[] = {IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day, IDC_Combo2};

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <typename T, std::size_t N>
    const T& Any(const T (&items)[N]) {
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(N) - 1))];
    }

    std::string Where() const {
        return "seed " + std::to_string(seed_) + ", action " + std::to_string(step_) + " (" + action_ + ")";
    }

    std::u16string RandomText() {
        static constexpr std::u16string_view pieces[] = {
            u"0",          u"1",     u"2",         u"5",    u"9",    u"12",
            u"29",         u"30",    u"31",        u"05",   u"1899", u"1900",
            u"2014",       u"2100",  u"2101",      u"-",    u"+",    u" ",
            u"a",          u"x",     u"闰",        u"九",   u"十二", u"冬",
            u"腊",         u"初一",  u"三十",      u"２０", u"１２", u"99999999999999999999",
            u"4294967297", u"65537", u"\U0001F600"};
        std::u16string text;
        for (int i = Uniform(0, 3); i > 0; --i) text += Any(pieces);
        return text;
    }

    // A long text as a paste brings it: hundreds of characters, digits mostly.
    std::u16string LongText() {
        std::u16string text;
        const int length = Uniform(100, 2000);
        while (static_cast<int>(text.size()) < length) text += Uniform(0, 3) == 0 ? RandomText() : u"9";
        return text;
    }

    void ChooseAny(int id) {
        const HWND box = window_.Control(id);
        const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
        if (count <= 0) return;
        // Day 30 often, for the months that have none: the message box.
        const int index = id == IDC_Combo3 && Uniform(0, 2) == 0 ? count - 1 : Uniform(0, count - 1);
        window_.Choose(id, window_.Item(id, index));
    }

    int Find(int id, std::u16string_view text) const {
        if (text.empty()) return -1;
        const auto index = SendMessageW(window_.Control(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(Wide(text).c_str()));
        // Windows' search ignores case; the items have none, and the found one must be the text itself.
        return index >= 0 && window_.Item(id, static_cast<int>(index)) == text ? static_cast<int>(index) : -1;
    }

    void Act() {
        const int id = Any(Boxes);
        switch (Uniform(0, 14)) {
            case 0:
            case 1:
                action_ = "choose";
                ChooseAny(Uniform(0, 2) == 0 ? IDC_Combo3 : id);  // the lunar day often, for day 30
                break;
            case 2:
            case 3: {
                action_ = "type";
                window_.Type(Any(EditableBoxes), RandomText());
                break;
            }
            case 4:
                action_ = "paste a long text";
                window_.Paste(Any(EditableBoxes), LongText());
                break;
            case 5:
            case 6: {
                action_ = "key step";
                const HWND box = window_.Control(id);
                const HWND edit = Window::EditOf(box);
                SetFocus(edit && edit != box ? edit : box);
                static constexpr UINT keys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT};
                window_.Key(Any(keys));
                break;
            }
            case 7:
            case 8: {
                action_ = "wheel step";
                const HWND box = window_.Control(id);
                const HWND edit = Window::EditOf(box);
                const HWND over = edit && edit != box && Uniform(0, 1) == 0 ? edit : box;
                window_.TurnWheel(over, Uniform(-3, 3) * WHEEL_DELTA);
                break;
            }
            case 9:
            case 10:
            case 11:
                action_ = "solar to lunar";
                PressSolarToLunar();
                break;
            default:
                action_ = "lunar to solar";
                PressLunarToSolar();
                break;
        }
    }

    // With the mouse, or with Enter or Space on the focused button.
    void Press(int button) {
        if (Uniform(0, 3) > 0) return window_.Click(button);
        SetFocus(window_.Control(button));
        window_.Key(Uniform(0, 1) == 0 ? VK_RETURN : VK_SPACE);
    }

    void PressSolarToLunar() {
        const Group solar = window_.Solar(), lunarBefore = window_.Lunar();
        const std::u16string lunarDate =
            lunar_calendar::SolarToLunar(solar.year + u' ' + solar.month + u' ' + solar.day);
        Press(IDC_Command2);
        const Group lunar = window_.Lunar();
        EXPECT_EQ(window_.Solar(), solar) << Where();
        if (lunarDate.empty()) {
            EXPECT_EQ(lunar, lunarBefore) << Where();
            return;
        }
        // "2014闰九月初一": the year, the month part before 月 and the day name.
        const std::size_t monthEnd = lunarDate.find(u'月');
        ASSERT_NE(monthEnd, std::u16string::npos) << Where();
        const Group expected{lunarDate.substr(0, 4), lunarDate.substr(4, monthEnd - 4), lunarDate.substr(monthEnd + 1)};
        EXPECT_EQ(lunar, expected) << Where();
        if (lunar != lunarBefore) ++lunarConversions_;
    }

    void PressLunarToSolar() {
        const Group solarBefore = window_.Solar(), lunar = window_.Lunar();
        const std::u16string& monthText = lunar.month;
        const bool leap = monthText.starts_with(u"闰");
        const int named = monthText.empty() ? -1 : Find(IDC_Combo2, monthText.substr(monthText.size() - 1));
        const int month = (named >= 0 ? named : converter_dialog::CurrentItem(window_.dialog, IDC_Combo2)) + 1;
        const int day = Find(IDC_Combo3, lunar.day) + 1;
        int year = 0;
        for (const char16_t c : lunar.year)
            year = c >= u'0' && c <= u'9' && year < 10000 ? year * 10 + (c - u'0') : 99999;
        int refusals = 0;
        const std::u16string solarDate =
            year <= 9999 ? lunar_calendar::LunarToSolar(
                               static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                               static_cast<std::int16_t>(day), leap, [&](std::u16string_view) { ++refusals; })
                         : std::u16string();
        const std::size_t boxesBefore = MessageBoxes::seen.size();
        Press(IDC_Command1);
        const std::size_t boxes = MessageBoxes::seen.size() - boxesBefore;
        messageBoxes_ += static_cast<int>(boxes);
        EXPECT_EQ(boxes, static_cast<std::size_t>(refusals)) << Where();
        const Group solar = window_.Solar(), lunarAfter = window_.Lunar();
        EXPECT_EQ(lunarAfter.year, lunar.year) << Where();
        EXPECT_EQ(lunarAfter.day, lunar.day) << Where();
        if (solarDate.empty()) {
            EXPECT_EQ(solar, solarBefore) << Where();
            return;
        }
        // "2014/10/5": the year, the month as its item, the day in two digits.
        const std::size_t first = solarDate.find(u'/'), second = solarDate.rfind(u'/');
        std::u16string dayText = solarDate.substr(second + 1);
        if (dayText.size() < 2) dayText = std::u16string(1, u'0') + dayText;
        const Group expected{solarDate.substr(0, first), solarDate.substr(first + 1, second - first - 1), dayText};
        EXPECT_EQ(solar, expected) << Where();
        if (named >= 0) {
            std::u16string month = leap ? std::u16string(1, u'闰') : std::u16string();
            month += window_.Item(IDC_Combo2, named);
            EXPECT_EQ(lunarAfter.month, month) << Where();
        }
        if (solar != solarBefore) ++solarConversions_;
    }

    void CheckInvariants() {
        ASSERT_TRUE(IsWindow(window_.dialog)) << Where();
        // No message box is left open.
        bool boxOpen = false;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND other, LPARAM open) -> BOOL {
                if (ClassOf(other) == L"#32770" && GetWindow(other, GW_OWNER) == MessageBoxes::owner &&
                    IsWindowVisible(other))
                    *reinterpret_cast<bool*>(open) = true;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&boxOpen));
        EXPECT_FALSE(boxOpen) << Where();

        // Reading every item is slow under Wine: the whole lists every 20 actions, and their lengths always.
        const auto count = [this](int id) { return SendMessageW(window_.Control(id), CB_GETCOUNT, 0, 0); };
        EXPECT_EQ(count(IDC_Cbl_Year), 201) << Where();
        EXPECT_EQ(count(IDC_Combo1), 201) << Where();
        EXPECT_EQ(count(IDC_Cbl_Month), 12) << Where();
        EXPECT_EQ(count(IDC_Combo2), 12) << Where();
        EXPECT_EQ(count(IDC_Combo3), 30) << Where();
        const auto days = count(IDC_Cbl_day);
        EXPECT_TRUE(days == 0 || (days >= 28 && days <= 31)) << Where() << ": " << days << " days";
        if (step_ % 20 == 0) CheckWholeLists();

        // The item a box shows is its current item: the item its text stands for, as the form reads a box of its kind.
        for (const int id : Boxes) {
            const window_design::BoxDesign* design = converter_dialog::BoxDesignOf(id);
            ASSERT_NE(design, nullptr) << id;
            const std::u16string shown = window_.Shown(id);
            const int current = static_cast<int>(SendMessageW(window_.Control(id), CB_GETCURSEL, 0, 0));
            const int named = Find(id, converter_form::ItemTextStoodFor(design->kind, shown));
            if (!design->editable) {
                EXPECT_TRUE(current >= 0 ? window_.Item(id, current) == shown : named < 0) << Where() << ", box " << id;
            }
            if (named >= 0) {
                EXPECT_EQ(current, named) << Where() << ", box " << id << " shows " << Wide(shown).size() << " units";
            }
        }
    }

    void CheckWholeLists() {
        EXPECT_EQ(window_.Items(IDC_Cbl_Year), window_cases::YearItems()) << Where();
        EXPECT_EQ(window_.Items(IDC_Combo1), window_cases::YearItems()) << Where();
        EXPECT_EQ(window_.Items(IDC_Cbl_Month), window_cases::SolarMonthItems()) << Where();
        EXPECT_EQ(window_.Items(IDC_Combo2), window_cases::LunarMonthItems()) << Where();
        EXPECT_EQ(window_.Items(IDC_Combo3), window_cases::LunarDayItems()) << Where();
        const auto solarDays = window_.Items(IDC_Cbl_day);
        EXPECT_TRUE(solarDays.empty() || solarDays == window_test_text::Numbers(1, static_cast<int>(solarDays.size())))
            << Where();
    }

    unsigned seed_;
    std::mt19937 random_;
    Window window_;
    int step_ = 0;
    std::string action_;
    int lunarConversions_ = 0, solarConversions_ = 0, messageBoxes_ = 0;
};

TEST(WindowsWindowSession, RandomActionsKeepTheWindowTrue) {
    lunar_calendar::FillCalendarTables();
    const char* seedText = std::getenv("LUNAR_SESSION_SEED");
    const char* actionsText = std::getenv("LUNAR_SESSION_ACTIONS");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261222U;
    const int actions = actionsText ? std::clamp(std::atoi(actionsText), 1, 1000000) : 400;
    // CTest's timeout for the session stands above this ceiling, so that a session cut short says how far it got.
    RandomSession(seed).Run(actions, std::chrono::minutes(20));
}

}  // namespace
