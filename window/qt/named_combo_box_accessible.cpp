#include "named_combo_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "converter_window.h"
#include "group_tip.h"
#include "qt_form_box.h"

namespace {

// Qt names a combo box on Linux after what it shows, so that a screen reader would read "2026, combo box" for
// the year and "22, combo box" for the day. The window's boxes are named after what they hold instead (阳历年 …),
// and their value is what they show. An editable box's text field reads out its text; a choice-only box offers
// its shown text itself, read-only.
class NamedComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NamedComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // Qt asks from its event loop, which must never see an exception: no text then.
    QString text(QAccessible::Text kind) const override {
        try {
            if (kind == QAccessible::Name) return Box()->accessibleName();
            if (kind == QAccessible::Value) return ShownText(Box());
            if (kind == QAccessible::Description) {
                const GroupTip* tip = GroupTip::Of(Box());
                return tip ? tip->Text() : QString();
            }
            return QAccessibleWidget::text(kind);
        } catch (...) {
            return {};
        }
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && !Box()->isEditable()) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The shown text, read-only: no selection, no cursor, no positions on the screen.
    QString text(int startOffset, int endOffset) const override {
        return ShownText(Box()).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(ShownText(Box()).size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    const QComboBox* Box() const { return static_cast<const QComboBox*>(object()); }
};

// The converter window's boxes, known by their class and their window; their names are the design table's.
QAccessibleInterface* NamedComboBoxFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    if (!box || !qobject_cast<Form1*>(box->window())) return nullptr;
    return new NamedComboBoxAccessible(box);
}

}  // namespace

void NameComboBoxesForScreenReaders() {
    static const bool installed = [] {
        QAccessible::installFactory(NamedComboBoxFactory);
        return true;
    }();
    (void)installed;
}
