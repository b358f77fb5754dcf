// The converter window's design in one table, for the form, both faces and the tests: what each box is, the fonts,
// the colours and the fixed texts. The layout files (qt/converter_window.ui, win32/converter_dialog.rc) hold the
// controls' positions, sizes, texts and Tab order under the design's names, and nothing this table says.
#pragma once

#include <span>
#include <string_view>

namespace window_design {

enum class Group { Solar, Lunar };

// What a box holds, which says how the form reads and writes its text: a number ("2014", "05" is 5); a lunar month
// by its name, whose last character names the month ("闰九" and "九" are 九); a lunar day by its name ("初一").
enum class BoxKind { Number, LunarMonth, LunarDayName };

struct BoxDesign {
    std::u16string_view name;            // the box's name in the window design, as the layout files name it
    bool editable;                       // shows any text typed; else it shows one of its items (choice only)
    Group group;                         // the group it stands in: hovering over it shows that group's tip
    BoxKind kind;                        // what its text stands for
    bool choosingFitsDays;               // choosing its item (a month) fits the group's day list to it
    std::u16string_view accessibleName;  // what screen readers call it
    std::u16string_view widestText;      // the widest text it must show whole, whatever face stands in
};

// In the order of the form's FormBoxes.
inline constexpr BoxDesign Boxes[] = {
    {u"Cbl_Year", true, Group::Solar, BoxKind::Number, false, u"阳历年", u"2026"},
    {u"Cbl_Month", true, Group::Solar, BoxKind::Number, true, u"阳历月", u"12"},
    {u"Cbl_day", true, Group::Solar, BoxKind::Number, false, u"阳历日", u"31"},
    {u"Combo1", false, Group::Lunar, BoxKind::Number, false, u"阴历年", u"2026"},
    {u"Combo2", true, Group::Lunar, BoxKind::LunarMonth, true, u"阴历月", u"闰九"},
    {u"Combo3", false, Group::Lunar, BoxKind::LunarDayName, false, u"阴历日", u"廿九"},
};

// The group boxes that frame each group's boxes.
struct GroupDesign {
    std::u16string_view name;
    Group group;
};
inline constexpr GroupDesign Groups[] = {{u"Frame1", Group::Solar}, {u"Frame2", Group::Lunar}};

// How many items an open list shows before it scrolls.
inline constexpr int VisibleListItems = 12;

// The design's faces, and where a system lacks them the closest it has, in this order: Windows 10 and 11 have
// KaiTi but no 楷体_GB2312, and every Windows has its Chinese UI face; on Linux (and under Wine) the Chinese faces
// that distributions ship stand in: Debian's AR PL Song and Kai, then Noto CJK, then WenQuanYi.
inline constexpr std::u16string_view SongFaces[] = {u"宋体",
                                                    u"SimSun",
                                                    u"NSimSun",
                                                    u"Microsoft YaHei UI",
                                                    u"AR PL UMing CN",
                                                    u"Noto Serif CJK SC",
                                                    u"Noto Sans CJK SC",
                                                    u"WenQuanYi Zen Hei",
                                                    u"WenQuanYi Micro Hei"};
inline constexpr std::u16string_view KaiFaces[] = {u"楷体_GB2312",
                                                   u"KaiTi",
                                                   u"楷体",
                                                   u"Microsoft YaHei UI",
                                                   u"AR PL UKai CN",
                                                   u"Noto Serif CJK SC",
                                                   u"Noto Sans CJK SC",
                                                   u"WenQuanYi Zen Hei",
                                                   u"WenQuanYi Micro Hei"};

struct FontDesign {
    // The face by its English name, as font matchers that class faces by name (fontconfig: SimSun is a serif)
    // know it; and the whole fallback order, that name included.
    std::u16string_view englishName;
    std::span<const std::u16string_view> faces;
    int tenthsOfPoints;
    bool bold;
    // Windows draws its Song face at 9 points from the face's bitmap strikes, black and crisp: without smoothing.
    bool crisp;
};
// The boxes, labels and buttons, the tips and the message box.
inline constexpr FontDesign SongFont{u"SimSun", SongFaces, 90, false, true};
// The groups' titles.
inline constexpr FontDesign KaiFont{u"KaiTi", KaiFaces, 105, true, false};

struct Colour {
    int red, green, blue;
};
// The window, its groups and labels, and the buttons' face.
inline constexpr Colour Pink{255, 192, 192};
// The buttons: their face under the pointer and while pressed, and their border, wider and darker while focused.
inline constexpr Colour ButtonHot{255, 208, 208};
inline constexpr Colour ButtonPressed{232, 168, 168};
inline constexpr Colour ButtonBorder{150, 105, 105};
inline constexpr Colour FocusedButtonBorder{110, 60, 60};
inline constexpr int ButtonBorderWidth = 1;
inline constexpr int FocusedButtonBorderWidth = 2;
// The text on every colour of the design: dark, as a default Windows desktop draws it. A desktop's own text colour
// may be light (a dark theme) and unreadable on the pink, so a text on a colour of the design is in this one.
inline constexpr Colour DesignText{0, 0, 0};

// Each colour the design paints, with the text drawn on it. The boxes and their lists keep the system's colours;
// under Windows' high contrast the window paints in the system's colours only.
struct ColourPair {
    Colour background, text;
};
inline constexpr ColourPair WindowColours{Pink, DesignText};  // the window, its labels and the groups' titles
inline constexpr ColourPair ButtonColours{Pink, DesignText};
inline constexpr ColourPair HotButtonColours{ButtonHot, DesignText};
inline constexpr ColourPair PressedButtonColours{ButtonPressed, DesignText};

inline constexpr std::u16string_view WindowCaption = u"岚舟阴阳历转换 1.0 ";
// The window's one message box: the window's caption above the form's message, and one button.
inline constexpr std::u16string_view MessageBoxTitle = WindowCaption;
inline constexpr std::u16string_view MessageBoxButton = u"确定";

// The box of that design name, or none.
constexpr const BoxDesign* BoxNamed(std::u16string_view name) {
    for (const BoxDesign& box : Boxes) {
        if (box.name == name) return &box;
    }
    return nullptr;
}

}  // namespace window_design
