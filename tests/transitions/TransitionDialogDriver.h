// Runs the transition dialogs from the test side: a context over a settings
// store of its own, a factory of its own (so kinds remember only this test's
// edits), the test program's templates and a preview clock and waits that
// never take real time; and a script of steps, each for one kind of dialog,
// that the modal loops run one after another as the dialogs appear.
#pragma once

#include "base/core/Platform.h"

#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TemplateDialog.h"
#include "support/TransitionDoubles.h"
#include "transitions/DialogTransitionBase.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionThemeMgr.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

enum class DialogKind
{
    None,
    Themes,
    Theme,
    Transition,
};

// The enabled dialog of this thread: the one a modal loop runs now (its
// owners are disabled while it runs).
inline HWND FindRunningDialog()
{
    struct CSearch
    {
        HWND found;
    } search{nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window) && IsWindowEnabled(window)) {
                reinterpret_cast<CSearch*>(lParam)->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline DialogKind KindOf(HWND dialog)
{
    if (dialog == nullptr)
        return DialogKind::None;
    if (GetDlgItem(dialog, 1243) != nullptr)
        return DialogKind::Themes;
    if (GetDlgItem(dialog, 1246) != nullptr)
        return DialogKind::Theme;
    if (GetDlgItem(dialog, 1254) != nullptr)
        return DialogKind::Transition;
    return DialogKind::None;
}

// A click as the control would send it, posted so that the step returns
// before a nested dialog starts its own loop.
inline void Click(HWND dialog, int id)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Selects a combo entry and tells the dialog, as a user's pick would.
inline void PickCombo(HWND dialog, int id, int index)
{
    HWND combo = GetDlgItem(dialog, id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Types text into an editable combo and tells the dialog.
inline void TypeCombo(HWND dialog, int id, const wchar_t* text)
{
    HWND combo = GetDlgItem(dialog, id);
    SetWindowTextW(combo, text);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(combo));
}

inline std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

inline int ComboSelection(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

inline bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// The rows of a report list view: each row's cells in order.
inline std::vector<std::vector<std::wstring>> ListRows(HWND dialog, int id, int columns)
{
    HWND list = GetDlgItem(dialog, id);
    std::vector<std::vector<std::wstring>> rows;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::vector<std::wstring> cells;
        for (int column = 0; column < columns; ++column) {
            wchar_t text[512] = {};
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 512;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            cells.emplace_back(text);
        }
        rows.push_back(cells);
    }
    return rows;
}

inline int ListSelection(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, id, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                MAKELPARAM(LVNI_SELECTED, 0)));
}

// Selects one row as a click would (the list tells the dialog itself).
inline void SelectRow(HWND dialog, int id, int row)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = item.stateMask;
    SendDlgItemMessageW(dialog, id, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&item));
}

// The steps of one run, in order, each for the kind of dialog it expects.
// A step runs once, when a dialog of its kind is the running one and every
// step before it has run. A run that gets stuck (a dialog no step expects,
// for longer than a bound) is cancelled dialog by dialog and marked failed.
class CDialogScript
{
public:
    using Step = std::function<void(HWND dialog)>;

    CDialogScript& Then(DialogKind kind, Step step)
    {
        m_steps.push_back({kind, std::move(step)});
        return *this;
    }

    // Runs call (which opens the first dialog) with the script driving
    // every dialog; its answer.
    int Run(const std::function<int()>& call)
    {
        CDialogAutoCloser closer([this](HWND) { Tick(); }, true);
        return call();
    }

    bool Finished() const { return m_next == m_steps.size() && !m_stuck; }

private:
    static constexpr int kMaxIdleTicks = 1500;

    void Tick()
    {
        HWND dialog = FindRunningDialog();
        if (dialog == nullptr)
            return;
        if (m_next < m_steps.size() && m_steps[m_next].kind == KindOf(dialog)) {
            m_idle = 0;
            // Advanced first: a step may open a dialog whose loop runs the
            // next steps before this one returns.
            Step& step = m_steps[m_next++].step;
            step(dialog);
            return;
        }
        if (++m_idle > kMaxIdleTicks) {
            m_stuck = true;
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    }

    struct CEntry
    {
        DialogKind kind;
        Step step;
    };
    std::vector<CEntry> m_steps;
    size_t m_next = 0;
    int m_idle = 0;
    bool m_stuck = false;
};

// The context every dialog of a test runs in.
class CDialogFixtureContext
{
public:
    explicit CDialogFixtureContext(const wchar_t* tag) : store(tag), themes(&store.Settings())
    {
        factory.RegisterBuiltIns();
        themes.Build();
        context.module = &ProgramModule();
        context.themes = &themes;
        context.factory = &factory;
        context.settings = &store.Settings();
        context.ticks = &ticks;
        context.waiter = &waiter;
    }

    CSettingsStore store;
    CTransitionThemeMgr themes;
    CTransitionFactory factory;
    RecordingTransitionWaiter waiter;
    // Every reading moves the clock on, so each preview transition reaches
    // its end after a few frames without real time passing.
    ManualTickSource ticks{1000, 20};
    CTransitionDialogContext context;
};

} // namespace test
