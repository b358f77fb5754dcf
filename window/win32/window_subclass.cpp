#include "window_subclass.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace window_subclass {

namespace {

struct Subclass {
    SUBCLASSPROC procedure;  // none once removed while the chain ran
    UINT_PTR id;
    DWORD_PTR data;
};

struct Chain {
    WNDPROC original = nullptr;
    std::vector<Subclass> subclasses;  // the one called first at the end
    std::size_t next = 0;              // while a message passes: how many of the chain it has still to pass
    int running = 0;                   // messages passing through the chain, one inside another
};

// The windows of the program's one thread. The chains are nodes of their own: a reference to one stays good while
// others are added.
std::unordered_map<HWND, Chain>& Chains() {
    static std::unordered_map<HWND, Chain> chains;
    return chains;
}

Chain* ChainOf(HWND window) {
    const auto found = Chains().find(window);
    return found == Chains().end() ? nullptr : &found->second;
}

// Takes out what was removed while messages passed; once the chain is empty and the window still has this
// procedure, the window gets its own back.
void Tidy(HWND window, Chain& chain, WNDPROC dispatch) {
    if (chain.running > 0) return;
    if (!IsWindow(window)) {  // destroyed inside another of its messages: nothing is left to give back
        Chains().erase(window);
        return;
    }
    std::erase_if(chain.subclasses, [](const Subclass& subclass) { return !subclass.procedure; });
    if (!chain.subclasses.empty()) return;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) != dispatch) return;  // another's on top
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
    Chains().erase(window);
}

LRESULT CALLBACK Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Chain* chain = ChainOf(window);
    if (!chain) return DefWindowProcW(window, message, wParam, lParam);
    const std::size_t outerNext = chain->next;
    chain->next = chain->subclasses.size();
    ++chain->running;
    const LRESULT result = Next(window, message, wParam, lParam);
    --chain->running;
    chain->next = outerNext;
    // The window is going: whatever is left of the chain goes with it.
    if (message == WM_NCDESTROY) {
        for (Subclass& subclass : chain->subclasses) subclass.procedure = nullptr;
    }
    Tidy(window, *chain, Dispatch);
    return result;
}

}  // namespace

bool Add(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    if (!window || !procedure) return false;
    Chain* chain = ChainOf(window);
    if (!chain) {
        chain = &Chains()[window];
        chain->original =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Dispatch)));
        if (!chain->original) {
            Chains().erase(window);
            return false;
        }
    }
    for (Subclass& subclass : chain->subclasses) {
        if (subclass.procedure == procedure && subclass.id == id) {
            subclass.data = data;
            return true;
        }
    }
    // Added while a message passes, it is called from the next message on, as the common controls do.
    chain->subclasses.push_back({procedure, id, data});
    return true;
}

LRESULT Next(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Chain* chain = ChainOf(window);
    if (!chain) return DefWindowProcW(window, message, wParam, lParam);
    const std::size_t entry = chain->next;
    std::size_t at = entry;
    while (at > 0 && !chain->subclasses[at - 1].procedure) --at;  // skips those removed while the message passed
    if (at == 0) return CallWindowProcW(chain->original, window, message, wParam, lParam);
    const Subclass subclass = chain->subclasses[at - 1];
    chain->next = at - 1;
    const LRESULT result = subclass.procedure(window, message, wParam, lParam, subclass.id, subclass.data);
    // A subclass that passes the message on twice passes it to the same next one.
    chain->next = entry;
    return result;
}

void Remove(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
    Chain* chain = ChainOf(window);
    if (!chain) return;
    for (Subclass& subclass : chain->subclasses) {
        if (subclass.procedure == procedure && subclass.id == id) subclass.procedure = nullptr;
    }
    Tidy(window, *chain, Dispatch);
}

}  // namespace window_subclass
