#pragma once

// A stand-in printer behind the printing entry-point table: one or more named
// printers with their DEVNAMES and DEVMODE blocks, dialogs answered from a
// script, a memory context of a page's size as the printer context, and a log
// of the document: "doc <name>", "page <n>" (n read back from the red channel
// of the page's centre, which the test views paint with their page number),
// "enddoc", "abortdoc". StartDoc, StartPage and EndPage fail on demand.
// Installed for its lifetime; the system's table comes back afterwards.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "window/print/PrintFunctions.h"

#include <deque>
#include <string>
#include <vector>

class CStandInPrinter
{
public:
    struct Printer
    {
        std::wstring driver;
        std::wstring device;
        std::wstring port;
    };
    // One scripted answer of the print or page-setup dialog.
    struct Answer
    {
        bool ok = false;
        DWORD error = 0;       // non-zero: the dialog fails with this extended error
        int choose = -1;       // OK: the printer picked; -1 keeps the one shown
        short copies = 0;      // non-zero: the device mode comes back with these copies
        DWORD addFlags = 0;    // OK: flags the user's choices add (PD_PAGENUMS, ...)
        WORD from = 0, to = 0; // OK with PD_PAGENUMS: the range typed
        RECT margins{};        // page setup OK: the margins typed
    };

    static constexpr SIZE kPage{64, 48};

    std::vector<Printer> m_printers{{L"standin", L"First Printer", L"LPT1:"},
                                    {L"standin", L"Second Printer", L"FILE:"}};
    int m_default = 0; // -1: no default printer
    std::deque<Answer> m_answers;
    // The device each interactive dialog was opened with ("" when none).
    std::vector<std::wstring> m_shown;
    std::vector<std::string> m_log;
    int m_defaultQueries = 0;
    int m_failStartDoc = 0;
    int m_failStartPageAt = 0; // 1-based count of StartPage calls; 0 never
    int m_failEndPageAt = 0;
    DWORD m_lastError = 0;

    CStandInPrinter() : m_previousCurrent(s_current)
    {
        s_current = this;
        m_functions.printDlg = &PrintDlg;
        m_functions.pageSetupDlg = &PageSetupDlg;
        m_functions.commDlgExtendedError = &ExtendedError;
        m_functions.createDC = &CreateDC;
        m_functions.startDoc = &StartDoc;
        m_functions.startPage = &StartPage;
        m_functions.endPage = &EndPage;
        m_functions.endDoc = &EndDoc;
        m_functions.abortDoc = &AbortDoc;
        m_previous = SetPrintFunctions(&m_functions);
    }
    ~CStandInPrinter()
    {
        SetPrintFunctions(m_previous);
        s_current = m_previousCurrent;
    }
    CStandInPrinter(const CStandInPrinter&) = delete;
    CStandInPrinter& operator=(const CStandInPrinter&) = delete;

    // The device named by a DEVNAMES block, "" for none.
    static std::wstring DeviceOf(HGLOBAL devNames)
    {
        if (devNames == nullptr)
            return L"";
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
        std::wstring device = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
        GlobalUnlock(devNames);
        return device;
    }
    static short CopiesOf(HGLOBAL devMode)
    {
        if (devMode == nullptr)
            return 0;
        const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(devMode));
        const short copies = mode->dmCopies;
        GlobalUnlock(devMode);
        return copies;
    }

    HGLOBAL MakeDevNames(int index) const
    {
        const Printer& p = m_printers[static_cast<size_t>(index)];
        const size_t chars = p.driver.size() + p.device.size() + p.port.size() + 3;
        const size_t header = sizeof(DEVNAMES) / sizeof(wchar_t);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (header + chars) * sizeof(wchar_t));
        auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
        auto* text = reinterpret_cast<wchar_t*>(names);
        WORD offset = static_cast<WORD>(header);
        auto put = [&](const std::wstring& s) {
            const WORD at = offset;
            s.copy(text + offset, s.size());
            offset = static_cast<WORD>(offset + s.size() + 1);
            return at;
        };
        names->wDriverOffset = put(p.driver);
        names->wDeviceOffset = put(p.device);
        names->wOutputOffset = put(p.port);
        names->wDefault = index == m_default ? DN_DEFAULTPRN : 0;
        GlobalUnlock(block);
        return block;
    }
    HGLOBAL MakeDevMode(int index, short copies) const
    {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
        auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
        m_printers[static_cast<size_t>(index)].device.copy(mode->dmDeviceName, CCHDEVICENAME - 1);
        mode->dmSize = sizeof(DEVMODEW);
        mode->dmFields = DM_COPIES;
        mode->dmCopies = copies;
        GlobalUnlock(block);
        return block;
    }
    int IndexOf(const std::wstring& device) const
    {
        for (size_t i = 0; i < m_printers.size(); ++i)
            if (m_printers[i].device == device)
                return static_cast<int>(i);
        return -1;
    }

private:
    // The page bitmaps outlive the contexts they are selected into.
    HDC MakePageDC()
    {
        HDC dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kPage.cx;
        info.bmiHeader.biHeight = -kPage.cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_pages.emplace_back(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        SelectObject(dc, m_pages.back().Get());
        return dc;
    }

    static BOOL WINAPI PrintDlg(PRINTDLGW* record)
    {
        CStandInPrinter& self = *s_current;
        if (record->Flags & PD_RETURNDEFAULT) {
            ++self.m_defaultQueries;
            if (record->hDevNames != nullptr || record->hDevMode != nullptr) {
                self.m_lastError = PDERR_RETDEFFAILURE;
                return FALSE;
            }
            if (self.m_default < 0) {
                self.m_lastError = PDERR_NODEFAULTPRN;
                return FALSE;
            }
            record->hDevNames = self.MakeDevNames(self.m_default);
            record->hDevMode = self.MakeDevMode(self.m_default, 1);
            self.m_lastError = 0;
            return TRUE;
        }
        const std::wstring shown = DeviceOf(record->hDevNames);
        self.m_shown.push_back(shown);
        Answer answer;
        if (!self.m_answers.empty()) {
            answer = self.m_answers.front();
            self.m_answers.pop_front();
        }
        self.m_lastError = answer.error;
        if (answer.error != 0)
            return FALSE;
        int index = answer.choose >= 0 ? answer.choose : self.IndexOf(shown);
        if (index < 0)
            index = self.m_default;
        if (index < 0) {
            self.m_lastError = PDERR_NODEFAULTPRN;
            return FALSE;
        }
        const short copies = answer.copies != 0 ? answer.copies : CopiesOf(record->hDevMode);
        if (answer.ok || answer.copies != 0 || answer.choose >= 0) {
            // Replaced blocks are freed, as the system's dialog does.
            if (record->hDevNames != nullptr)
                GlobalFree(record->hDevNames);
            if (record->hDevMode != nullptr)
                GlobalFree(record->hDevMode);
            record->hDevNames = self.MakeDevNames(index);
            record->hDevMode = self.MakeDevMode(index, copies != 0 ? copies : 1);
        }
        if (!answer.ok)
            return FALSE;
        record->Flags |= answer.addFlags;
        if (answer.addFlags & PD_PAGENUMS) {
            record->nFromPage = answer.from;
            record->nToPage = answer.to;
        }
        if (record->Flags & PD_RETURNDC)
            record->hDC = self.MakePageDC();
        return TRUE;
    }

    static BOOL WINAPI PageSetupDlg(PAGESETUPDLGW* record)
    {
        CStandInPrinter& self = *s_current;
        self.m_shown.push_back(DeviceOf(record->hDevNames));
        Answer answer;
        if (!self.m_answers.empty()) {
            answer = self.m_answers.front();
            self.m_answers.pop_front();
        }
        self.m_lastError = answer.error;
        if (!answer.ok)
            return FALSE;
        record->rtMargin = answer.margins;
        if (answer.choose >= 0) {
            if (record->hDevNames != nullptr)
                GlobalFree(record->hDevNames);
            if (record->hDevMode != nullptr)
                GlobalFree(record->hDevMode);
            record->hDevNames = self.MakeDevNames(answer.choose);
            record->hDevMode = self.MakeDevMode(answer.choose, 1);
        }
        return TRUE;
    }

    static DWORD WINAPI ExtendedError() { return s_current->m_lastError; }

    static HDC WINAPI CreateDC(const wchar_t*, const wchar_t* device, const wchar_t*, const DEVMODEW*)
    {
        CStandInPrinter& self = *s_current;
        return device != nullptr && self.IndexOf(device) >= 0 ? self.MakePageDC() : nullptr;
    }

    static int WINAPI StartDoc(HDC, const DOCINFOW* info)
    {
        CStandInPrinter& self = *s_current;
        if (self.m_failStartDoc)
            return SP_ERROR;
        std::string name;
        for (const wchar_t* c = info->lpszDocName; c != nullptr && *c != 0; ++c)
            name.push_back(static_cast<char>(*c));
        self.m_log.push_back("doc " + name);
        return 1;
    }

    static int WINAPI StartPage(HDC dc)
    {
        CStandInPrinter& self = *s_current;
        if (++self.m_startPages == self.m_failStartPageAt)
            return SP_ERROR;
        PatBlt(dc, 0, 0, kPage.cx, kPage.cy, WHITENESS);
        return 1;
    }

    static int WINAPI EndPage(HDC dc)
    {
        CStandInPrinter& self = *s_current;
        if (++self.m_endPages == self.m_failEndPageAt)
            return SP_ERROR;
        const COLORREF centre = GetPixel(dc, kPage.cx / 2, kPage.cy / 2);
        self.m_log.push_back("page " + std::to_string(GetRValue(centre)));
        return 1;
    }

    static int WINAPI EndDoc(HDC)
    {
        s_current->m_log.push_back("enddoc");
        return 1;
    }

    static int WINAPI AbortDoc(HDC)
    {
        s_current->m_log.push_back("abortdoc");
        return 1;
    }

    static inline CStandInPrinter* s_current = nullptr;
    CStandInPrinter* m_previousCurrent;
    CPrintFunctions m_functions;
    const CPrintFunctions* m_previous = nullptr;
    std::vector<CGdiObject<HBITMAP>> m_pages;
    int m_startPages = 0;
    int m_endPages = 0;
};
