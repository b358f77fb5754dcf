/*
 * Answers a screen reader's request for a box's accessible object with one that gives the
 * program's own name, value and description and leaves the rest to Windows. Name subclasses the
 * box and, where it is a separate window, the text field inside it, and gives each its own heap
 * copy of the texts. When WM_GETOBJECT arrives for the client area, the subclass loads the
 * libraries, wraps Windows' standard object in a NamedBox and returns it encoded as the message's
 * result. The object lives by its reference count, apart from the window, while the subclass's
 * copy of the texts is deleted when the window is destroyed.
 */
#include "named_box_accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include "system_libraries.h"
#include "window_subclass.h"

namespace named_box_accessible {

namespace {

// The accessibility libraries are loaded when a screen reader first asks for a box's object, not at start: most
// starts meet no screen reader, and oleacc.dll and oleaut32.dll with what they bring cost start-up time and memory.
struct AccessibilityLibraries {
    // decltype takes only the type from the header's declaration and makes no call, so these
    // pointers bring no link-time import of either DLL.
    decltype(&CreateStdAccessibleObject) createStandardObject = nullptr;
    decltype(&LresultFromObject) resultFromObject = nullptr;
    decltype(&SysAllocStringLen) allocateString = nullptr;
};

using system_libraries::Lookup;

// The libraries' functions, or none where they cannot be loaded.
const AccessibilityLibraries* Libraries() {
    // A static local is initialised once, at the first call, and its outcome is kept: after a
    // failed load later calls give nullptr again without another try.
    static const AccessibilityLibraries libraries = [] {
        const HMODULE oleacc = system_libraries::Load(L"oleacc.dll"),
                      oleaut32 = system_libraries::Load(L"oleaut32.dll");
        AccessibilityLibraries found;
        found.createStandardObject = Lookup<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
        found.resultFromObject = Lookup<decltype(&LresultFromObject)>(oleacc, "LresultFromObject");
        found.allocateString = Lookup<decltype(&SysAllocStringLen)>(oleaut32, "SysAllocStringLen");
        return found;
    }();
    // One function missing counts as all missing, so callers check a single pointer and may then
    // use all three.
    const bool complete = libraries.createStandardObject && libraries.resultFromObject && libraries.allocateString;
    return complete ? &libraries : nullptr;
}

// Windows' own accessible object for the box, with the name, value and description replaced. Where Windows has
// none to give (Wine makes none for combo boxes), the object answers the rest itself, as a plain combo box.
class NamedBox final : public IAccessible {
public:
    // Takes over the caller's reference to the standard object without adding one; the destructor
    // gives it back. The box is only a handle and is not kept alive by this object.
    NamedBox(HWND box, IAccessible* standard, BoxTexts texts)
        : box_(box), standard_(standard), texts_(std::move(texts)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        // IAccessible derives from IDispatch, and that from IUnknown, so one pointer serves all
        // three. A request for another interface goes to Windows' object, or fails with a null
        // result where there is none.
        if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
            IsEqualIID(id, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        if (standard_) return standard_->QueryInterface(id, object);
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is taken into a local first: after the delete no member may be read, yet the
        // new count must still be returned.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers call the methods themselves.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    // The count of zero above announces that there is no type information to fetch; calls by name
    // through Invoke are not served either.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: the box's own name, value and description; the rest as Windows answers.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // A child other than the box itself, such as a part Windows numbers, keeps the name
        // Windows gives it.
        if (!IsSelf(child)) return standard_ ? standard_->get_accName(child, name) : E_NOTIMPL;
        return Answer(texts_.name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        // The function is called at each request, so the answer is what the box shows at that
        // moment. Where no function was given, Windows' own value stands.
        if (!IsSelf(child) || !texts_.value) return standard_ ? standard_->get_accValue(child, value) : E_NOTIMPL;
        return Answer(Call(texts_.value), value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!IsSelf(child) || !texts_.description)
            return standard_ ? standard_->get_accDescription(child, description) : E_NOTIMPL;
        return Answer(Call(texts_.description), description);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_ ? standard_->get_accParent(parent) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (standard_) return standard_->get_accChildCount(count);
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_ ? standard_->get_accChild(child, object) : E_NOTIMPL;
    }
    // A combo box is one, whatever Windows makes of its class (Wine makes a plain client of it); its text field
    // keeps the role Windows gives it.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        wchar_t className[16] = {};
        GetClassNameW(box_, className, 16);
        const bool comboBox = lstrcmpiW(className, L"ComboBox") == 0;
        // Windows' role is passed on except for a combo box asked about itself. For example, the
        // text field with a standard object gets Windows' answer; without one it falls through to
        // ROLE_SYSTEM_TEXT below.
        if (standard_ && !(IsSelf(child) && comboBox)) return standard_->get_accRole(child, role);
        if (!IsSelf(child)) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = comboBox ? ROLE_SYSTEM_COMBOBOX : ROLE_SYSTEM_TEXT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (standard_) return standard_->get_accState(child, state);
        if (!IsSelf(child)) return E_INVALIDARG;
        const HWND focused = GetFocus();
        state->vt = VT_I4;
        // In an editable box the focus is in the text field, whose parent is the box, so that
        // counts as the box having it.
        state->lVal =
            STATE_SYSTEM_FOCUSABLE | (focused == box_ || GetParent(focused) == box_ ? STATE_SYSTEM_FOCUSED : 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_ ? standard_->get_accHelp(child, help) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_ ? standard_->get_accHelpTopic(file, child, topic) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_ ? standard_->get_accKeyboardShortcut(child, shortcut) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_ ? standard_->get_accFocus(child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_ ? standard_->get_accSelection(children) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_ ? standard_->get_accDefaultAction(child, action) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_ ? standard_->accSelect(flags, child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (standard_) return standard_->accLocation(left, top, width, height, child);
        // Screen coordinates, with a size rather than a far corner: a box from left 100 to right
        // 220 gives width 120.
        RECT place{};
        if (!IsSelf(child) || !GetWindowRect(box_, &place)) return E_INVALIDARG;
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_ ? standard_->accNavigate(direction, start, end) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_ ? standard_->accHitTest(x, y, child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_ ? standard_->accDoDefaultAction(child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_ ? standard_->put_accName(child, name) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_ ? standard_->put_accValue(child, value) : E_NOTIMPL;
    }

private:
    // Private, so that the object can only be made with new and ended through Release.
    ~NamedBox() {
        if (standard_) standard_->Release();
    }

    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    // The texts' functions may throw, and no exception may cross a COM call; a text that fails is
    // treated as empty, which Answer reports as S_FALSE.
    static std::wstring Call(const std::function<std::wstring()>& text) {
        try {
            return text();
        } catch (...) {
            return {};
        }
    }
    static HRESULT Answer(const std::wstring& text, BSTR* answer) {
        // The string is allocated with SysAllocStringLen because the caller frees it with
        // SysFreeString. Libraries() is not null here: a NamedBox is made only after
        // AnswerScreenReaders has got the complete set.
        if (!answer) return E_POINTER;
        *answer = nullptr;
        if (text.empty()) return S_FALSE;
        *answer = Libraries()->allocateString(text.data(), static_cast<UINT>(text.size()));
        return *answer ? S_OK : E_OUTOFMEMORY;
    }

    // Starts at one, the reference of the code that creates the object.
    LONG references_ = 1;
    HWND box_;
    IAccessible* standard_;  // Windows' own object, or none
    BoxTexts texts_;         // a screen reader may keep the object after the window is gone: the texts ask the window
};

// Answers a screen reader's request for the window's accessible object.
LRESULT CALLBACK AnswerScreenReaders(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR data) {
    // This window's own copy, made in Name and deleted below.
    auto* texts = reinterpret_cast<BoxTexts*>(data);
    // Only the low 32 bits of lParam are compared: OBJID_CLIENT is -4, and a 64-bit lParam may
    // hold it without the sign extended. Requests for other objects, and requests without the
    // libraries, go on to Windows.
    const AccessibilityLibraries* libraries =
        message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT ? Libraries() : nullptr;
    if (libraries) {
        IAccessible* standard = nullptr;
        if (FAILED(libraries->createStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&standard)))) {
            // A null standard object is a valid case, not an error: NamedBox then uses its own
            // fallback answers.
            standard = nullptr;
        }
        NamedBox* named = nullptr;
        try {
            // The texts are copied here, so the object does not depend on the window's copy. Until
            // construction succeeds the standard object's reference still belongs to this
            // function, hence the Release in the handler.
            named = new NamedBox(window, standard, *texts);
        } catch (...) {  // no exception may reach Windows' message loop: Windows' own answer then
            if (standard) standard->Release();
            return window_subclass::Next(window, message, wParam, lParam);
        }
        const LRESULT result =
            libraries->resultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(named));
        // LresultFromObject holds what references it needs, so the creator's is dropped here;
        // without this the object would never be deleted. If encoding failed, this ends the object
        // and the error code is returned.
        named->Release();
        return result;
    }
    if (message == WM_NCDESTROY) {
        // The subclass goes before its texts are deleted, so no later message can reach it with a
        // dangling pointer.
        window_subclass::Remove(window, AnswerScreenReaders, 0);
        delete texts;
    }
    return window_subclass::Next(window, message, wParam, lParam);
}

}  // namespace

void Name(HWND box, BoxTexts texts) {
    // Each window needs a separate copy, since each deletes its own when it is destroyed; a shared
    // one would be deleted twice.
    const auto name = [](HWND window, const BoxTexts& source) {
        window_subclass::Add(window, AnswerScreenReaders, 0, reinterpret_cast<DWORD_PTR>(new BoxTexts(source)));
    };
    name(box, texts);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // In an editable box the text field takes the focus and is asked for its own object, so it
    // carries the same texts.
    if (GetComboBoxInfo(box, &info) && info.hwndItem && info.hwndItem != box) name(info.hwndItem, texts);
}

}  // namespace named_box_accessible
