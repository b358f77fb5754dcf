#include "screen_reader_events.h"

#include <uiautomationcore.h>

#include <string>

#include "system_libraries.h"
#include "windows_text.h"

namespace converter_dialog {

namespace {

// What Windows' headers of the cross-build lack: the live setting's property and its value for a polite region, and
// UI Automation's notification kinds and how a screen reader is to take a run of them.
constexpr GUID LiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG PoliteLiveSetting = 1;
constexpr GUID AccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID AccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr int ActionCompletedNotification = 2;  // NotificationKind_ActionCompleted
constexpr int MostRecentProcessing = 3;         // NotificationProcessing_MostRecent: a newer result replaces this one
constexpr std::wstring_view ConversionActivity = L"cn.lanzhou.LunarConverter.Conversion";

// UI Automation's notifications, from the system's folder only (the program may be started from a folder holding
// other DLLs of these names), loaded at the first announcement; none where Windows is older than 10 1709.
struct Notifications {
    HRESULT(WINAPI* hostProvider)(HWND, IRawElementProviderSimple**) = nullptr;
    HRESULT(WINAPI* raise)(IRawElementProviderSimple*, int, int, BSTR, BSTR) = nullptr;
    decltype(&SysAllocStringLen) allocateString = nullptr;
    decltype(&SysFreeString) freeString = nullptr;
};

using system_libraries::Lookup;

const Notifications* NotificationFunctions() {
    static const Notifications functions = [] {
        const HMODULE automation = system_libraries::Load(L"uiautomationcore.dll"),
                      oleaut32 = system_libraries::Load(L"oleaut32.dll");
        Notifications found;
        found.hostProvider = Lookup<decltype(found.hostProvider)>(automation, "UiaHostProviderFromHwnd");
        found.raise = Lookup<decltype(found.raise)>(automation, "UiaRaiseNotificationEvent");
        found.allocateString = Lookup<decltype(&SysAllocStringLen)>(oleaut32, "SysAllocStringLen");
        found.freeString = Lookup<decltype(&SysFreeString)>(oleaut32, "SysFreeString");
        return found;
    }();
    const bool complete = functions.hostProvider && functions.raise && functions.allocateString && functions.freeString;
    return complete ? &functions : nullptr;
}

// The region's live setting, through the annotations Windows keeps for a window's accessible object; where COM or
// the service is missing the region still tells of its changes, unmarked.
IAccPropServices* MarkPolite(HWND region) {
    IAccPropServices* annotations = nullptr;
    if (FAILED(CoCreateInstance(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, AccPropServicesInterface,
                                reinterpret_cast<void**>(&annotations)))) {
        return nullptr;
    }
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = PoliteLiveSetting;
    if (annotations) {
        annotations->SetHwndProp(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSettingProperty, polite);
    }
    return annotations;
}

// A static text without size at the dialog's corner: in the accessible tree, but neither drawn nor in the Tab order.
void MakeRegion(AnnouncementState& announcement, HWND dialog) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    announcement.region = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, dialog,
                                          nullptr, instance, nullptr);
    if (announcement.region) announcement.annotations = MarkPolite(announcement.region);
}

void RaiseNotification(HWND region, std::wstring_view text) {
    const Notifications* functions = NotificationFunctions();
    if (!functions) return;
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(functions->hostProvider(region, &provider)) || !provider) return;
    const BSTR shown = functions->allocateString(text.data(), static_cast<UINT>(text.size()));
    const BSTR activity =
        functions->allocateString(ConversionActivity.data(), static_cast<UINT>(ConversionActivity.size()));
    if (shown && activity)
        functions->raise(provider, ActionCompletedNotification, MostRecentProcessing, shown, activity);
    functions->freeString(shown);
    functions->freeString(activity);
    provider->Release();
}

}  // namespace

AnnouncementState::~AnnouncementState() {
    if (!annotations) return;
    annotations->ClearHwndProps(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &LiveSettingProperty, 1);
    annotations->Release();
}

void Announce(AnnouncementState& announcement, HWND dialog, std::u16string_view phrase) {
    if (phrase.empty()) return;
    if (!announcement.region) MakeRegion(announcement, dialog);
    if (!announcement.region) return;
    const std::wstring text = windows_text::Wide(phrase);
    SetWindowTextW(announcement.region, text.c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, announcement.region, OBJID_CLIENT, CHILDID_SELF);
    RaiseNotification(announcement.region, text);
}

void TellValueChanged(HWND box) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, box, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace converter_dialog
