// What the dialog tells screen readers as it changes, beyond what Windows' own controls tell: the date a conversion
// wrote, spoken without the focus leaving the button, and the new value of a box stepped by key or wheel.
#pragma once

#include <windows.h>
// clang-format off
#include <oleacc.h>
// clang-format on

#include <string_view>

namespace converter_dialog {

// The dialog's live region: a static text of no size, which no one sees, named by the phrase last announced and
// marked polite, so that screen readers speak it once the user is done with what they hear. It is made at the first
// announcement, with its live setting: most starts convert nothing.
struct AnnouncementState {
    HWND region = nullptr;
    IAccPropServices* annotations = nullptr;  // which keep the live setting, cleared as the dialog goes

    AnnouncementState() = default;
    AnnouncementState(const AnnouncementState&) = delete;
    AnnouncementState& operator=(const AnnouncementState&) = delete;
    ~AnnouncementState();
};

// Screen readers speak the phrase: the live region takes it as its name and tells of the change
// (EVENT_OBJECT_LIVEREGIONCHANGED), and where Windows has UI Automation's notifications (Windows 10 1709 on) one
// carries the phrase too. The empty phrase says nothing.
void Announce(AnnouncementState& announcement, HWND dialog, std::u16string_view phrase);

// A step changed what the box shows: screen readers speak a focused box's new value (EVENT_OBJECT_VALUECHANGE).
void TellValueChanged(HWND box);

}  // namespace converter_dialog
