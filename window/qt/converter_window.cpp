// The Qt window: the form file's layout with the design applied, the form's handlers on its signals, and the
// program. The rooms: applied_design (caption, colours, kinds, fonts), qt_form_box (a box as the form sees it),
// group_tip (the groups' tips), named_combo_box_accessible (the boxes for screen readers) and screen_reader_events
// (what screen readers are told as the window changes).
#include "converter_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "applied_design.h"
#include "converter_form.h"
#include "group_tip.h"
#include "lunar_calendar.h"
#include "named_combo_box_accessible.h"
#include "qt_form_box.h"
#include "qt_text.h"
#include "screen_reader_events.h"
#include "ui_converter_window.h"
#include "window_design.h"

namespace lc = lunar_calendar;

namespace {

// Enter and the keypad's Enter press the focused button, as they do on Windows; Space already does.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (auto* button = qobject_cast<QPushButton*>(watched); button && !key->isAutoRepeat()) button->click();
        return true;
    }
};

// ↑ and ↓ in a box whose list is closed, and the wheel over it, step the list by the form's rule instead of Qt's,
// which steps from the current item whatever the box shows.
class StepsByTheForm : public QObject {
public:
    StepsByTheForm(QComboBox* box, converter_form::ConverterForm* form, converter_form::FormBox* formBox)
        : QObject(box), box_(box), form_(form), formBox_(formBox) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (box_->view()->isVisible()) return false;
        int steps = 0;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Alt+↓ opens the list, Ctrl with an arrow is the line edit's.
            if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
            if (key->key() == Qt::Key_Up) steps = -1;
            if (key->key() == Qt::Key_Down) steps = 1;
        } else if (event->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            steps = delta > 0 ? -1 : delta < 0 ? 1 : 0;  // a notch away from the user goes up the list
            if (steps == 0) return false;
        }
        if (steps == 0) return false;
        const ShownBeforeStep before = BeforeStep(box_);
        if (form_->StepItems(*formBox_, steps)) TellStepped(box_, before);
        return true;
    }

private:
    QComboBox* box_;
    converter_form::ConverterForm* form_;
    converter_form::FormBox* formBox_;
};

// Qt opens a list on the box's current item, which a typed text that stands for no item leaves where it was ("31"
// in April on "3", typed on the way): the open list then marks no item. Runs once Qt has marked its item, as the
// list shows.
class ListMarksTheShownItem : public QObject {
public:
    ListMarksTheShownItem(QComboBox* box, const converter_form::ConverterForm* form,
                          const converter_form::FormBox* formBox)
        : QObject(box), box_(box), form_(form), formBox_(formBox) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show || form_->ShownItem(*formBox_) >= 0) return false;
        // Through the view, which then also leaves the first item unmarked as it takes the focus.
        QAbstractItemView* list = box_->view();
        list->setCurrentIndex(QModelIndex());
        if (QItemSelectionModel* marks = list->selectionModel()) marks->clearSelection();
        return false;
    }

private:
    QComboBox* box_;
    const converter_form::ConverterForm* form_;
    const converter_form::FormBox* formBox_;
};

}  // namespace

// The form and the six boxes it works on.
struct Form1::FormParts {
    FormParts(Ui::Form1* ui, lc::MessageSink showMessage)
        : Cbl_Year(ui->Cbl_Year),
          Cbl_Month(ui->Cbl_Month),
          Cbl_day(ui->Cbl_day),
          Combo1(ui->Combo1),
          Combo2(ui->Combo2),
          Combo3(ui->Combo3),
          form({Cbl_Year, Cbl_Month, Cbl_day, Combo1, Combo2, Combo3}, std::move(showMessage)) {}

    QtFormBox Cbl_Year, Cbl_Month, Cbl_day, Combo1, Combo2, Combo3;
    converter_form::ConverterForm form;
};

Form1::Form1(QDate today, QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form1>()) {
    NameComboBoxesForScreenReaders();
    ui->setupUi(this);
    // A fixed window: it can be moved, minimised and closed, not maximised or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Drawing the icon (the picture plugin, four sizes for the window manager) takes as long as a fifth of the
    // start-up; it is set once the window is on the screen, a moment later.
    QTimer::singleShot(0, this, [this] { setWindowIcon(QIcon(QStringLiteral(":/lunar-converter.svg"))); });
    ApplyDesign(this);

    auto* enterPresses = new EnterPressesButton(this);
    ui->Command1->installEventFilter(enterPresses);
    ui->Command2->installEventFilter(enterPresses);

    parts = std::make_unique<FormParts>(
        ui.get(), [this](std::u16string_view message) { ShowWrongDateMessage(ToQString(message)); });
    converter_form::ConverterForm* form = &parts->form;
    // What the user types: the list goes on from the item the text stands for.
    const std::pair<QComboBox*, converter_form::FormBox*> boxes[] = {
        {ui->Cbl_Year, &parts->Cbl_Year}, {ui->Cbl_Month, &parts->Cbl_Month}, {ui->Cbl_day, &parts->Cbl_day},
        {ui->Combo1, &parts->Combo1},     {ui->Combo2, &parts->Combo2},       {ui->Combo3, &parts->Combo3}};
    for (const auto& [box, formBox] : boxes) {
        if (QLineEdit* edit = box->lineEdit()) {
            connect(edit, &QLineEdit::textEdited, this, [form, formBox] { form->TextEdited(*formBox); });
        }
        box->installEventFilter(new StepsByTheForm(box, form, formBox));
        // The list is a window of its own, shown when it opens.
        box->view()->window()->installEventFilter(new ListMarksTheShownItem(box, form, formBox));
        // A choice from the list, also of the item already chosen.
        connect(box, &QComboBox::activated, this, [form, formBox] { form->ItemChosen(*formBox); });
    }
    // A press converts, and screen readers speak the date it wrote, the focus staying on the button.
    auto* announcement = new ResultAnnouncement(this);
    connect(ui->Command1, &QPushButton::clicked, this, [form, announcement] {
        form->Command1_Click();
        announcement->Announce(form->ConversionPhrase());
    });
    connect(ui->Command2, &QPushButton::clicked, this, [form, announcement] {
        form->Command2_Click();
        announcement->Announce(form->ConversionPhrase());
    });

    // The lunar year's stem, branch and animal, and the solar date's weekday, on hover; in the window's Song face.
    auto* solarTip = new GroupTip(ui->Frame1, [form] { return ToQString(form->SolarGroupTip()); });
    auto* lunarTip = new GroupTip(ui->Frame2, [form] { return ToQString(form->LunarGroupTip()); });
    for (QComboBox* box : findChildren<QComboBox*>()) {
        // Queued: a conversion writes the boxes one by one, and the tip takes the text of the date they end on.
        for (GroupTip* tip : {solarTip, lunarTip}) {
            connect(box, &QComboBox::currentTextChanged, tip, &GroupTip::Refresh, Qt::QueuedConnection);
        }
    }
    QToolTip::setFont(SongFontOf(this));
    setAttribute(Qt::WA_AlwaysShowToolTips);  // as on Windows, also while another window is active

    form->Load(std::chrono::year_month_day{std::chrono::year{today.year()},
                                           std::chrono::month{static_cast<unsigned>(today.month())},
                                           std::chrono::day{static_cast<unsigned>(today.day())}});

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    ui->Command1->setFocus();
}

Form1::~Form1() = default;

namespace {

// Under a window manager the box's title bar holds its caption in the title face, bold as window managers draw
// it, beside an icon and three buttons about as wide as the bar is high: the box is made that wide.
int WidthForCaption(const QMessageBox& box) {
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 4 * bar + bar / 2;
}

// The text and the button across the whole box and in its middle, as in the Windows face, not beside the room Qt
// keeps for an icon; the box as wide as its caption needs.
void CentreTextUnderWholeCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label) return;
    grid->removeWidget(label);
    grid->addWidget(label, 0, 0, 1, grid->columnCount(), Qt::AlignCenter);
    label->setAlignment(Qt::AlignCenter);
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) buttons->setCenterButtons(true);
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(WidthForCaption(box) - margins.left() - margins.right(), 0), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

// The message speaks the window's language and face, whatever the system's language; its one button bears its
// word alone, as the design has it, without the icon a style may give it.
void Form1::ShowWrongDateMessage(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(window_design::MessageBoxTitle), message, QMessageBox::Ok, this);
    box.setFont(SongFontOf(this));
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(ToQString(window_design::MessageBoxButton));
    ok->setIcon(QIcon());
    CentreTextUnderWholeCaption(box);
    box.exec();
}

bool HasChineseFont() {
    return !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
}

void SetUpApplication() {
    // The desktop matches the window to its menu entry, lunar-converter.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("lunar-converter"));
}

namespace {

// The platform Qt is asked for: the command line's -platform, else QT_QPA_PLATFORM; empty for Qt's own choice.
std::string_view RequestedPlatform(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") return argv[i + 1];
    }
    const char* variable = std::getenv("QT_QPA_PLATFORM");
    return variable ? variable : "";
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether the command line names an X display itself, with Qt's own -display option.
bool NamesDisplay(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if ((argument == "-display" || argument == "--display") && *argv[i + 1]) return true;
    }
    return false;
}

// Whether the window has a desktop's display to open on. Qt's own choice and its desktop platforms (xcb,
// wayland) need one, named by DISPLAY, WAYLAND_DISPLAY or -display; without it Qt aborts with a message that speaks
// of reinstalling the program. A list of platforms ("wayland;xcb") needs one unless it names another kind.
bool HasDisplayToOpenOn(int argc, char* argv[]) {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || NamesDisplay(argc, argv)) return true;
    std::string_view platforms = RequestedPlatform(argc, argv);
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        const std::string_view platform = platforms.substr(0, end);
        if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland")) return true;
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    return false;
}

}  // namespace

int Main(int argc, char* argv[]) {
    if (!HasDisplayToOpenOn(argc, argv)) {
        std::fputs(
            "lunar_converter: the window needs a graphical desktop session, and none was found (neither DISPLAY "
            "nor WAYLAND_DISPLAY is set)\n",
            stderr);
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    SetUpApplication();
    if (!HasChineseFont()) {
        std::fputs(
            "lunar_converter: no Chinese font was found, so the window's texts cannot be shown; install one, for "
            "instance with the Debian packages fonts-arphic-uming and fonts-arphic-ukai (or fonts-noto-cjk)\n",
            stderr);
    }
    lc::FillCalendarTables();
    Form1 window;
    window.show();
    return application.exec();
}
