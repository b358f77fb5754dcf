// The cases every face of the window runs, here against the Qt window.
#include <QAbstractItemView>
#include <QtTest>
#include <array>
#include <chrono>
#include <memory>

#include "window_cases.h"
#include "window_harness.h"

// The Qt window as the shared cases drive it.
struct WindowTest::QtWindow {
    WindowTest* test;
    std::unique_ptr<MessageBoxWatcher> messages{};

    void Open(std::chrono::year_month_day today) {
        test->Open(QDate(static_cast<int>(today.year()), static_cast<int>(static_cast<unsigned>(today.month())),
                         static_cast<int>(static_cast<unsigned>(today.day()))));
        messages = std::make_unique<MessageBoxWatcher>();
    }
    void FillSolar(const window_cases::Group& g) { test->SetSolar({Q(g.year), Q(g.month), Q(g.day)}); }
    void FillLunar(const window_cases::Group& g) { test->SetLunar({Q(g.year), Q(g.month), Q(g.day)}); }
    void ChooseSolarMonth(const std::u16string& month) { Choose(test->Box("Cbl_Month"), Q(month)); }
    void PressSolarToLunar() { test->Click("Command2"); }
    void PressLunarToSolar() { test->Click("Command1"); }
    window_cases::Group Solar() const {
        const SolarShown shown = test->Solar();
        return {U(shown.year), U(shown.month), U(shown.day)};
    }
    window_cases::Group Lunar() const {
        const LunarShown shown = test->Lunar();
        return {U(shown.year), U(shown.month), U(shown.day)};
    }
    // The boxes in the order of window_cases::Box.
    QComboBox* BoxOf(window_cases::Box box) const {
        static constexpr std::array<const char*, 6> names{"Cbl_Year", "Cbl_Month", "Cbl_day",
                                                          "Combo1",   "Combo2",    "Combo3"};
        return test->Box(names.at(static_cast<std::size_t>(box)));
    }
    std::vector<std::u16string> Items(window_cases::Box box) const {
        std::vector<std::u16string> items;
        for (const QString& item : ::Items(BoxOf(box))) items.push_back(U(item));
        return items;
    }
    void StepBox(window_cases::Box box, window_cases::Step step) {
        using window_cases::Step;
        QComboBox* combo = BoxOf(box);
        combo->setFocus();
        if (step == Step::KeyUp || step == Step::KeyDown) {
            WindowTest::Step(combo, step == Step::KeyUp ? Qt::Key_Up : Qt::Key_Down);
        } else {
            Wheel(combo, step == Step::WheelUp ? 120 : -120);
        }
    }
    // The item current in the box's list as it opens, or the empty text for none; the list closes again.
    std::u16string ListOpensOn(window_cases::Box box) const {
        QComboBox* combo = BoxOf(box);
        combo->showPopup();
        QWidget* popup = combo->view()->window();
        if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, LongWait)) return u"(no list)";
        const int row = combo->view()->currentIndex().row();
        combo->hidePopup();
        (void)QTest::qWaitFor([popup] { return !popup->isVisible(); }, LongWait);
        return row < 0 ? std::u16string() : U(combo->itemText(row));
    }
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const auto& seen : messages->seen()) texts.push_back(U(seen.text));
        return texts;
    }
    std::vector<window_cases::ShownMessageBox> MessageBoxes() const {
        std::vector<window_cases::ShownMessageBox> boxes;
        for (const auto& seen : messages->seen()) {
            window_cases::ShownMessageBox& box = boxes.emplace_back();
            box.title = U(seen.title);
            for (const QString& button : seen.buttons) box.buttons.push_back(U(button));
            box.icon = seen.icon;
        }
        return boxes;
    }
    std::u16string SolarTip() const { return U(OpenTipOver(test->Box("Cbl_Month"))); }
    std::u16string LunarTip() const { return U(OpenTipOver(test->Box("Combo3"))); }
    std::u16string SolarDescription() const { return U(DescriptionOf(test->Box("Cbl_Year"))); }
    std::u16string LunarDescription() const { return U(DescriptionOf(test->Box("Combo2"))); }
};

// The cases every face of the window runs, here against the Qt window.
void WindowTest::sharedWindowCases_data() {
    QTest::addColumn<int>("index");
    const auto& cases = window_cases::Cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        QTest::newRow(std::string(cases[i].name).c_str()) << static_cast<int>(i);
    }
}
void WindowTest::sharedWindowCases() {
    QFETCH(int, index);
    QtWindow window{this};
    const std::string differences = window_cases::Check(window, window_cases::Cases()[static_cast<std::size_t>(index)]);
    QVERIFY2(differences.empty(), differences.c_str());
}
