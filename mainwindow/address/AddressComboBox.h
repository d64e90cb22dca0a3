#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "mainwindow/address/AddressEdit.h"
#include "mainwindow/address/AddressEditObserver.h"
#include "mainwindow/address/AddressInnerComboBox.h"
#include "window/controls/ComboBoxEx.h"
#include "window/images/ImageMapMgr.h"

class CAddressBoxHandler;
class CAddressProviderSource;
class CModule;
class COpenHistory;

// The editable drop-down box of an address bar: the location open in the
// browser, the recently opened locations with the icon of the source that
// handles each, and what the user types. It acts on nothing itself; it
// reports through its handler, so the main window's address bar and the
// viewer's full-screen one can each do their own. Window thread only.
class CAddressComboBox : public CComboBoxEx, public CAddressEditObserver
{
public:
    // The default picture, for texts no source handles.
    static constexpr UINT kDefaultIconId = 215;

    // Where the box takes what it shows; all lent, all may be null.
    struct Sources
    {
        CAddressProviderSource* providers = nullptr;
        COpenHistory* history = nullptr;
        const CModule* resources = nullptr;
        // The program's own folder, against which "." and ".\" resolve;
        // empty: the running program's.
        CString programFolder;
    };

    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnReturn() override;
    int OnDropFiles(HDROP drop) override;
    int OnKillFocus() override;
    int OnHover(int hover) override;

    bool Create(HWND parent, DWORD style, const RECT& rect, UINT id);
    void SetHandler(CAddressBoxHandler* handler) { m_handler = handler; }
    void SetSources(const Sources& sources) { m_sources = sources; }
    // Who opens dropped files (the main window); lent, may be null.
    void SetDropTarget(CAddressEditObserver* target) { m_dropTarget = target; }

    // Puts text at the top of the list, selected, removing an entry equal to
    // it ignoring case; 0 for an empty text, else 1.
    int PushAddress(const wchar_t* text);
    void SetText(const wchar_t* text);
    // The box's text, "." and ".\..." resolved against the program's
    // folder (the text as typed when that fails).
    bool GetText(CString& text) const;
    // Loads the list from the open history the first time; later calls only
    // mark the list as dropped down.
    void FillFromHistory();
    void AddProviderIcons();
    // index < 0 appends.
    int InsertEntry(int index, const wchar_t* text);
    int GetEntryCount() const { return m_texts.GetSize(); }
    bool GetEntry(int index, CString& text) const;
    int GetEntryImage(int index) const;
    int GetImageIndexFor(const void* key) const;

    bool IsFilled() const { return m_filled != 0; }
    bool IsDropped() const { return m_dropped != 0; }
    CAddressEdit& GetEdit() { return m_edit; }
    CAddressInnerComboBox& GetInnerCombo() { return m_innerCombo; }
    CImageMapMgr& GetImageMap() { return m_images; }

private:
    void OnCreate();

    CAddressBoxHandler* m_handler = nullptr;
    CAddressInnerComboBox m_innerCombo;
    CAddressEdit m_edit;
    CImageMapMgr m_images;
    CStringArray m_texts;
    int m_filled = 0;
    int m_dropped = 0;
    Sources m_sources;
    CAddressEditObserver* m_dropTarget = nullptr;
};
