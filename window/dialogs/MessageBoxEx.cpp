#include "base/core/Platform.h"

#include "window/dialogs/MessageBoxEx.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "window/core/SystemInfo.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

MessageBoxExSystem g_system;

enum : int
{
    kLabelAbort,
    kLabelCancel,
    kLabelContinue,
    kLabelDontAsk,
    kLabelDontTell,
    kLabelDontShow,
    kLabelHelp,
    kLabelIgnore,
    kLabelIgnoreAll,
    kLabelNo,
    kLabelNoToAll,
    kLabelOk,
    kLabelReport,
    kLabelRetry,
    kLabelSkip,
    kLabelSkipAll,
    kLabelTryAgain,
    kLabelYes,
    kLabelYesToAll,
    kLabelCount
};

struct LabelDefault
{
    int loaderId;
    const wchar_t* text;
};

const LabelDefault kLabels[kLabelCount] = {
    {9005, L"&Abort"},
    {9002, L"Cancel"},
    {9009, L"&Continue"},
    {9010, L"Don't ask me again"},
    {9011, L"Don't tell me again"},
    {9012, L"Don't show again"},
    {9006, L"&Help"},
    {9003, L"&Ignore"},
    {9017, L"I&gnore All"},
    {9008, L"&No"},
    {9014, L"N&o to All"},
    {9001, L"OK"},
    {9016, L"Re&port"},
    {9004, L"&Retry"},
    {9018, L"&Skip"},
    {9019, L"S&kip All"},
    {9015, L"&Try Again"},
    {9007, L"&Yes"},
    {9013, L"Y&es to All"},
};

constexpr int kLabelChars = 99;
constexpr int kIdYesToAll = 19;
constexpr int kIdNoToAll = 20;
constexpr int kIdCustom = 23;
constexpr int kIdSkip = 14;
constexpr int kIdSkipAll = 15;
constexpr int kIdIgnoreAll = 16;
constexpr int kIdHelp = 300;
constexpr int kIdReport = 301;
constexpr int kIdIcon = 1000;
constexpr int kIdCheckBox = 5555;
constexpr UINT kTypeYesToAll = 0x8000000;
constexpr UINT kTypeNoToAll = 0x10000000;
constexpr UINT kTypeNoLoader = 0x20000000;
constexpr UINT kTypeNoBeep = 0x40000000;
constexpr int kOptionRight = 1;
constexpr int kOptionBanner = 2;
constexpr int kOptionNarrow = 4;
constexpr int kFlagHasCancel = 8;
constexpr int kFlagOkOnly = 0x10;

enum class Kind
{
    Button,
    Static,
    CheckBox
};

struct Button
{
    int label;
    int id;
};

// One control of the box, in dialog units.
struct CMessageBoxExItem
{
    Kind kind = Kind::Static;
    DLGITEMTEMPLATE header = {};
    std::wstring text;
};

class CMessageBoxExTemplate
{
public:
    CMessageBoxExTemplate(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                          const MessageBoxExParams& params);
    int Run();

private:
    int AddButton(int label, int id, int x, int y);
    void AddItem(Kind kind, int id, const RECT& rect, const wchar_t* text);
    void AddCustomButton(const std::wstring& label, int width, int id, int x, int y);
    int LabelWidth(HDC dc, const wchar_t* text) const;
    void ShowCountdown(HWND window);
    void StopCountdown(HWND window);
    void EndBox(int result);
    void CopyToClipboard(HWND window) const;
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK IconProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND window);
    void EnableButtons(HWND window, bool enable);

    std::vector<CMessageBoxExItem> m_items;
    MessageBoxExParams m_params;
    int m_timeout;
    int m_disabledTime;
    int m_defaultNumber = 1;
    int m_buttonCounter = 0;
    int m_defaultId = 1;
    int m_nextStaticId = 1001;
    int m_messageId = 0;
    UINT m_type;
    int m_checkKind = 0;
    int m_flags = 0;
    bool m_done = false;
    int m_result = -1;
    HWND m_owner;
    std::wstring m_text;
    std::wstring m_caption;
    std::wstring m_savedDefaultText;
    bool m_defaultTextSaved = false;
    // Shared system or resource icon: never destroyed.
    HICON m_icon = nullptr;
    CGdiObject<HFONT> m_font;
    CGdiObject<HBRUSH> m_brush;
    RECT m_messageRect = {};
    std::wstring m_labels[kLabelCount];
    int m_labelWidths[kLabelCount] = {};
    int m_baseX;
    int m_baseY;
    int m_minButtonWidth;
    int m_buttonHeight;
    int m_countdownRoom;
    int m_checkSize;
    DWORD m_style = 0;
    short m_cx = 0;
    short m_cy = 0;
    WNDPROC m_iconSuper = nullptr;
};

int DefaultNumber(UINT type)
{
    switch (type & 0xF00) {
    case 0x100:
        return 2;
    case 0x200:
        return 3;
    case 0x300:
        return 4;
    case 0x400:
        return 5;
    case 0x500:
        return 6;
    default:
        return 1;
    }
}

std::vector<Button> ButtonSet(UINT type, int& flags)
{
    const bool yesToAll = (type & kTypeYesToAll) != 0;
    const bool noToAll = (type & kTypeNoToAll) != 0;
    std::vector<Button> yesNo = {{kLabelYes, IDYES}};
    if (yesToAll)
        yesNo.push_back({kLabelYesToAll, kIdYesToAll});
    yesNo.push_back({kLabelNo, IDNO});
    if (noToAll)
        yesNo.push_back({kLabelNoToAll, kIdNoToAll});
    switch (type & 0x0F) {
    case 1:
        flags |= kFlagHasCancel;
        return {{kLabelOk, IDOK}, {kLabelCancel, IDCANCEL}};
    case 2:
        return {{kLabelAbort, IDABORT}, {kLabelRetry, IDRETRY}, {kLabelIgnore, IDIGNORE}};
    case 3:
        flags |= kFlagHasCancel;
        yesNo.push_back({kLabelCancel, IDCANCEL});
        return yesNo;
    case 4:
        return yesNo;
    case 5:
        flags |= kFlagHasCancel;
        return {{kLabelRetry, IDRETRY}, {kLabelCancel, IDCANCEL}};
    case 6:
        flags |= kFlagHasCancel;
        return {{kLabelCancel, IDCANCEL}, {kLabelTryAgain, IDTRYAGAIN}, {kLabelContinue, IDCONTINUE}};
    case 7:
        return {{kLabelContinue, IDCONTINUE}, {kLabelAbort, IDABORT}};
    case 8:
        flags |= kFlagHasCancel;
        return {{kLabelSkip, kIdSkip}, {kLabelSkipAll, kIdSkipAll}, {kLabelCancel, IDCANCEL}};
    case 9:
        flags |= kFlagHasCancel;
        return {{kLabelIgnore, IDIGNORE}, {kLabelIgnoreAll, kIdIgnoreAll}, {kLabelCancel, IDCANCEL}};
    default:
        flags |= kFlagOkOnly;
        return {{kLabelOk, IDOK}};
    }
}

std::vector<std::wstring> SplitCustom(const wchar_t* text)
{
    std::vector<std::wstring> labels;
    std::wstring rest(text);
    while (!rest.empty() && labels.size() < 4) {
        const size_t end = rest.find(L'\n');
        labels.push_back(rest.substr(0, end));
        rest = end == std::wstring::npos ? std::wstring() : rest.substr(end + 1);
    }
    return labels;
}

std::wstring Cut(const wchar_t* text, size_t limit)
{
    std::wstring copy(text != nullptr ? text : L"");
    if (copy.size() > limit)
        copy.resize(limit);
    return copy;
}

} // namespace

CMessageBoxExTemplate::CMessageBoxExTemplate(HWND owner, const wchar_t* text, const wchar_t* caption,
                                             UINT type, const MessageBoxExParams& params)
    : m_params(params), m_timeout(params.timeout), m_disabledTime(params.disabledTime), m_type(type),
      m_owner(owner), m_text(Cut(text, 65535)), m_caption(Cut(caption, 65535))
{
    const LONG units = GetDialogBaseUnits();
    m_baseX = LOWORD(units);
    m_baseY = HIWORD(units);
    const bool banner = (m_params.options & kOptionBanner) != 0;
    m_minButtonWidth = MulDiv(38, m_baseX, 4) + (banner ? MulDiv(6, m_baseX, 4) : 0);
    m_buttonHeight = MulDiv(12, m_baseY, 8) + (banner ? MulDiv(1, m_baseY, 8) : 0);
    m_countdownRoom = MulDiv(13, m_baseX, 4);
    m_checkSize = MulDiv(10, m_baseY, 8);
    if (banner) {
        m_params.options |= kOptionRight;
        if (m_params.backColor == static_cast<COLORREF>(-1))
            m_params.backColor = GetSysColor(COLOR_WINDOW);
    }
    if (m_params.backColor != static_cast<COLORREF>(-1))
        m_brush.Attach(CreateSolidBrush(m_params.backColor));
    m_defaultNumber = DefaultNumber(type);
    if ((type & 0x1000000) != 0)
        m_checkKind = 1;
    else if ((type & 0x2000000) != 0)
        m_checkKind = 2;
    else if ((type & 0x4000000) != 0)
        m_checkKind = 4;

    // 1. Labels.
    if (m_params.reportLabel[0] != L'\0')
        m_labels[kLabelReport] = Cut(m_params.reportLabel, kLabelChars);
    for (int i = 0; i < kLabelCount; ++i) {
        if (m_labels[i].empty())
            m_labels[i] = kLabels[i].text;
    }
    if ((type & kTypeNoLoader) == 0 && m_params.loadLabel != nullptr) {
        for (int i = 0; i < kLabelCount; ++i) {
            wchar_t buffer[kLabelChars + 1] = {};
            if (m_params.loadLabel(kLabels[i].loaderId, buffer, kLabelChars) != 0) {
                buffer[kLabelChars] = L'\0';
                m_labels[i] = buffer;
            }
        }
    }

    // 2. Font.
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        m_font.Attach(CreateFontIndirectW(&metrics.lfMessageFont));
    CClientDC dc(nullptr);
    CSelectedObject selected(dc,
                             m_font ? static_cast<HGDIOBJ>(m_font.Get()) : GetStockObject(DEFAULT_GUI_FONT));

    // 3. Label widths.
    for (int i = 0; i < kLabelCount; ++i)
        m_labelWidths[i] = LabelWidth(dc, m_labels[i].c_str());

    // 4. and 5. The message.
    const SIZE screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    int limit = banner ? screen.cx / 2 - 10 : screen.cx / 2 + 80;
    if ((m_params.options & kOptionNarrow) != 0)
        limit = screen.cx / 3;
    const SIZE iconSize = {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    if ((type & 0xF0) != 0)
        limit -= iconSize.cx + 16;
    RECT measure = {0, 0, limit, limit};
    DrawTextW(dc, m_text.c_str(), -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    RECT line = {0, 0, limit, limit};
    DrawTextW(dc, L"My", -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const int tw = measure.right - measure.left;
    const int th = measure.bottom - measure.top;
    const int lineHeight = line.bottom - line.top;

    // 6. The message rectangle.
    m_messageRect = {16, banner ? 32 : 16, tw + 28, th + (banner ? 61 : 29)};
    int clientWidth = (m_messageRect.right - m_messageRect.left) + 16 + (banner ? 16 : 0);

    // 7. The icon.
    HINSTANCE iconInstance =
        m_params.iconInstance != nullptr ? m_params.iconInstance : GetModuleHandleW(nullptr);
    if (m_params.iconId != 0)
        m_icon = LoadIconW(iconInstance, MAKEINTRESOURCEW(m_params.iconId));
    else if (m_params.iconName[0] != L'\0')
        m_icon = LoadIconW(iconInstance, m_params.iconName);
    else if ((type & 0xF0) != 0) {
        const wchar_t* system = IDI_EXCLAMATION;
        switch (type & 0xF0) {
        case 0x10:
            system = IDI_HAND;
            break;
        case 0x20:
            system = IDI_QUESTION;
            break;
        case 0x40:
            system = IDI_ASTERISK;
            break;
        }
        m_icon = LoadIconW(nullptr, system);
    }
    int iconBottom = 0;
    if (m_icon != nullptr) {
        const int margin = banner ? 24 : 8;
        const RECT iconRect = {margin, margin, margin + iconSize.cx + 2, margin + iconSize.cy + 2};
        AddItem(Kind::Static, kIdIcon, iconRect, L"");
        iconBottom = iconRect.bottom;
        OffsetRect(&m_messageRect, margin + iconSize.cx, 0);
        clientWidth = m_messageRect.right + (banner ? 24 : 8);
        if (banner && th > lineHeight)
            OffsetRect(&m_messageRect, 0, iconRect.top - m_messageRect.top);
    }

    // 8. The message.
    m_messageId = m_nextStaticId++;
    AddItem(Kind::Static, m_messageId, m_messageRect, m_text.c_str());

    // 9. The button row.
    std::vector<Button> buttons = ButtonSet(type, m_flags);
    const std::vector<std::wstring> custom = SplitCustom(m_params.customButtons);
    std::vector<int> customWidths;
    for (const std::wstring& label : custom)
        customWidths.push_back(LabelWidth(dc, label.c_str()));
    int rowWidth = 0;
    int count = 0;
    auto count_width = [&](int width) { rowWidth += width + (count++ > 0 ? 6 : 0); };
    if (!custom.empty()) {
        for (int width : customWidths)
            count_width(width);
    } else {
        for (const Button& button : buttons)
            count_width(m_labelWidths[button.label]);
    }
    if ((type & 0x4000) != 0)
        count_width(m_labelWidths[kLabelHelp]);
    if (m_params.report != nullptr)
        count_width(m_labelWidths[kLabelReport]);
    const int rowTop = (m_messageRect.bottom > iconBottom ? m_messageRect.bottom : iconBottom) +
                       (m_icon != nullptr || m_brush ? 14 : 5);

    // 10. Width and row position.
    if (rowWidth + 32 > clientWidth)
        clientWidth = rowWidth + 32;
    const int checkLabel = m_checkKind == 1   ? kLabelDontAsk
                           : m_checkKind == 2 ? kLabelDontTell
                                              : kLabelDontShow;
    const int checkWidth = m_labelWidths[checkLabel] + m_checkSize;
    if (m_checkKind != 0 && checkWidth > clientWidth)
        clientWidth = checkWidth + 16;
    int x =
        (m_params.options & kOptionRight) != 0 ? clientWidth - rowWidth - 16 : (clientWidth - rowWidth) / 2;

    // 11. The buttons.
    if (!custom.empty()) {
        for (size_t i = 0; i < custom.size(); ++i) {
            AddCustomButton(custom[i], customWidths[i], kIdCustom + static_cast<int>(i), x, rowTop);
            x += customWidths[i] + 6;
        }
    } else {
        for (const Button& button : buttons)
            x += AddButton(button.label, button.id, x, rowTop);
    }
    if ((type & 0x4000) != 0)
        x += AddButton(kLabelHelp, kIdHelp, x, rowTop);
    if (m_params.report != nullptr)
        x += AddButton(kLabelReport, kIdReport, x, rowTop);
    const int rowRight = x - 6;
    // A default-button number beyond the buttons makes the first the default.
    if (m_defaultNumber > m_buttonCounter) {
        for (CMessageBoxExItem& item : m_items) {
            if (item.kind == Kind::Button) {
                item.header.style |= BS_DEFPUSHBUTTON;
                m_defaultId = item.header.id;
                break;
            }
        }
    }

    // 12. The check box.
    int clientHeight = rowTop + m_buttonHeight + 12;
    if (m_checkKind != 0) {
        const int top = rowTop + m_buttonHeight + 12;
        const RECT rect = {17, top, 17 + checkWidth, top + m_checkSize};
        AddItem(Kind::CheckBox, kIdCheckBox, rect, m_labels[checkLabel].c_str());
        clientHeight = rect.bottom + 8;
    }

    // 13. The dialog.
    if (rowRight + 16 > clientWidth)
        clientWidth = rowRight + 16;
    m_cx = static_cast<short>(clientWidth * 4 / m_baseX);
    m_cy = static_cast<short>(clientHeight * 8 / m_baseY);
    m_style = 0x90C80880 | ((type & 0x1000) != 0 ? DS_SYSMODAL : 0);
}

int CMessageBoxExTemplate::LabelWidth(HDC dc, const wchar_t* text) const
{
    RECT rect = {0, 0, 0, 0};
    DrawTextW(dc, text, -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    int width = rect.right - rect.left + 20;
    if (width < m_minButtonWidth)
        width = m_minButtonWidth;
    if (m_timeout > 0)
        width += m_countdownRoom;
    return width;
}

void CMessageBoxExTemplate::AddItem(Kind kind, int id, const RECT& rect, const wchar_t* text)
{
    CMessageBoxExItem item;
    item.kind = kind;
    item.text = text;
    item.header.x = static_cast<short>(rect.left * 4 / m_baseX);
    item.header.y = static_cast<short>(rect.top * 8 / m_baseY);
    item.header.cx = static_cast<short>((rect.right - rect.left) * 4 / m_baseX);
    item.header.cy = static_cast<short>((rect.bottom - rect.top) * 8 / m_baseY);
    item.header.id = static_cast<WORD>(id);
    switch (kind) {
    case Kind::Button:
        item.header.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        if (++m_buttonCounter == m_defaultNumber) {
            item.header.style |= BS_DEFPUSHBUTTON;
            m_defaultId = id;
        }
        break;
    case Kind::Static:
        item.header.style = WS_CHILD | WS_VISIBLE;
        break;
    case Kind::CheckBox:
        item.header.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
        break;
    }
    m_items.push_back(std::move(item));
}

int CMessageBoxExTemplate::AddButton(int label, int id, int x, int y)
{
    const int width = m_labelWidths[label];
    const RECT rect = {x, y, x + width, y + m_buttonHeight};
    AddItem(Kind::Button, id, rect, m_labels[label].c_str());
    return width + 6;
}

void CMessageBoxExTemplate::AddCustomButton(const std::wstring& label, int width, int id, int x, int y)
{
    const RECT rect = {x, y, x + width, y + m_buttonHeight};
    AddItem(Kind::Button, id, rect, label.c_str());
}

int CMessageBoxExTemplate::Run()
{
    // The layout: header, menu, class, caption; then each item on a 4-byte
    // boundary with its class atom, text and an empty creation-data word.
    const std::wstring caption = m_caption.substr(0, 1023);
    size_t size = 18 + 2 + 2 + (caption.size() + 1) * 2;
    for (const CMessageBoxExItem& item : m_items)
        size = ((size + 3) & ~size_t(3)) + 18 + 4 + (item.text.size() + 1) * 2 + 2;
    CLocalMemory block(LocalAlloc(LHND, size));
    BYTE* base = block ? static_cast<BYTE*>(LocalLock(block)) : nullptr;
    if (base == nullptr)
        return IDCANCEL;
    size_t pos = 0;
    auto put = [&](const void* data, size_t length) {
        std::memcpy(base + pos, data, length);
        pos += length;
    };
    auto putWord = [&](WORD value) { put(&value, 2); };
    DLGTEMPLATE header = {};
    header.style = m_style;
    header.cdit = static_cast<WORD>(m_items.size());
    header.cx = m_cx;
    header.cy = m_cy;
    put(&header, 18);
    putWord(0);
    putWord(0);
    put(caption.c_str(), (caption.size() + 1) * 2);
    for (const CMessageBoxExItem& item : m_items) {
        pos = (pos + 3) & ~size_t(3);
        put(&item.header, 18);
        putWord(0xFFFF);
        putWord(item.kind == Kind::Static ? 0x82 : 0x80);
        put(item.text.c_str(), (item.text.size() + 1) * 2);
        putWord(0);
    }

    HWND box = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(base),
                                          m_owner, &DialogProc, reinterpret_cast<LPARAM>(this));
    if (box == nullptr) {
        LocalUnlock(block);
        return -1;
    }
    if (m_owner != nullptr)
        EnableWindow(m_owner, FALSE);
    MSG message;
    while (!m_done) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (m_done)
                break;
            WaitMessage();
            continue;
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // The Ctrl state that goes with this message, not the keyboard's now.
        if (message.message == WM_KEYDOWN && message.wParam == 'C' &&
            (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
            CopyToClipboard(box);
            continue;
        }
        if (!IsDialogMessageW(box, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (m_owner != nullptr && IsWindow(m_owner))
        EnableWindow(m_owner, TRUE);
    DestroyWindow(box);
    LocalUnlock(block);
    return m_result;
}

void CMessageBoxExTemplate::EndBox(int result)
{
    m_result = result;
    m_done = true;
}

void CMessageBoxExTemplate::EnableButtons(HWND window, bool enable)
{
    for (int id = 1; id <= 26; ++id) {
        HWND control = GetDlgItem(window, id);
        wchar_t name[16] = {};
        if (control != nullptr && GetClassNameW(control, name, 16) > 0 && lstrcmpiW(name, L"Button") == 0)
            EnableWindow(control, enable);
    }
}

void CMessageBoxExTemplate::OnInitDialog(HWND window)
{
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const WPARAM font = reinterpret_cast<WPARAM>(m_font.Get());
    SendDlgItemMessageW(window, m_messageId, WM_SETFONT, font, 0);
    for (int id = 1; id <= 26; ++id)
        SendDlgItemMessageW(window, id, WM_SETFONT, font, 0);
    SendDlgItemMessageW(window, kIdHelp, WM_SETFONT, font, 0);
    SendDlgItemMessageW(window, kIdReport, WM_SETFONT, font, 0);
    SendDlgItemMessageW(window, kIdCheckBox, WM_SETFONT, font, 0);
    CheckDlgButton(window, kIdCheckBox, BST_UNCHECKED);
    HMENU menu = GetSystemMenu(window, FALSE);
    if (m_disabledTime > 0) {
        EnableButtons(window, false);
        EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    SetFocus(GetDlgItem(window, m_defaultId));
    if ((m_flags & (kFlagHasCancel | kFlagOkOnly)) == 0)
        EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    HWND icon = GetDlgItem(window, kIdIcon);
    if (icon != nullptr) {
        SetWindowLongPtrW(icon, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_iconSuper = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(icon, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&IconProc)));
    }
    if ((m_type & 0x40000) != 0)
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if ((m_type & 0x10000) != 0)
        SetForegroundWindow(window);
    if (m_params.x != 0 || m_params.y != 0) {
        SetWindowPos(window, nullptr, m_params.x, m_params.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else if (GetParent(window) != nullptr) {
        RECT parent;
        RECT own;
        GetWindowRect(GetParent(window), &parent);
        GetWindowRect(window, &own);
        const int x = parent.left + ((parent.right - parent.left) - (own.right - own.left)) / 2;
        const int y = parent.top + ((parent.bottom - parent.top) - (own.bottom - own.top)) / 2;
        SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m_timeout > 0) {
        ShowCountdown(window);
        g_system.setTimer(window, 1, 1000, nullptr);
    }
    if (m_disabledTime > 0)
        g_system.setTimer(window, 2, 1000, nullptr);
    SetForegroundWindow(window);
}

// The default button's own label is kept the first time, to be put back when
// the countdown stops.
void CMessageBoxExTemplate::ShowCountdown(HWND window)
{
    if (!m_defaultTextSaved) {
        wchar_t text[kLabelChars + 1] = {};
        GetDlgItemTextW(window, m_defaultId, text, kLabelChars + 1);
        m_savedDefaultText = text;
        m_defaultTextSaved = true;
    }
    wchar_t shown[kLabelChars + 16];
    swprintf(shown, kLabelChars + 16, L"%ls = %d", m_savedDefaultText.c_str(), m_timeout);
    SetDlgItemTextW(window, m_defaultId, shown);
}

void CMessageBoxExTemplate::StopCountdown(HWND window)
{
    g_system.killTimer(window, 1);
    m_timeout = 0;
    if (m_defaultTextSaved) {
        SetDlgItemTextW(window, m_defaultId, m_savedDefaultText.c_str());
        m_defaultTextSaved = false;
    }
}

// The icon static paints the icon itself; everything else goes to the
// control's own procedure, so the box's loop never sees WM_PAINT again and
// again for a static that validated nothing.
LRESULT CALLBACK CMessageBoxExTemplate::IconProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CMessageBoxExTemplate*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_PAINT && self != nullptr) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        DrawIcon(dc, 0, 0, self->m_icon);
        EndPaint(window, &paint);
        return 0;
    }
    WNDPROC super = self != nullptr ? self->m_iconSuper : nullptr;
    return super != nullptr ? CallWindowProcW(super, window, message, wParam, lParam)
                            : DefWindowProcW(window, message, wParam, lParam);
}

INT_PTR CALLBACK CMessageBoxExTemplate::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        reinterpret_cast<CMessageBoxExTemplate*>(lParam)->OnInitDialog(window);
        return FALSE;
    }
    auto* self = reinterpret_cast<CMessageBoxExTemplate*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->HandleMessage(window, message, wParam, lParam) : FALSE;
}

INT_PTR CMessageBoxExTemplate::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        if (m_brush) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            RECT client;
            GetClientRect(window, &client);
            FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
            client.bottom = m_messageRect.bottom;
            FillRect(dc, &client, m_brush);
            SetWindowLongPtrW(window, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLORSTATIC:
        if (m_brush) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, m_params.backColor != static_cast<COLORREF>(-1) ? m_params.backColor
                                                                           : GetSysColor(COLOR_WINDOW));
            SetTextColor(dc, m_params.textColor != static_cast<COLORREF>(-1) ? m_params.textColor
                                                                             : GetSysColor(COLOR_WINDOWTEXT));
            if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == m_messageId)
                return reinterpret_cast<INT_PTR>(m_brush.Get());
        }
        return FALSE;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        StopCountdown(window);
        return FALSE;
    case WM_COMMAND: {
        const bool fromCountdown = (wParam & 0x80000000) != 0;
        if (!fromCountdown)
            StopCountdown(window);
        const int id = LOWORD(wParam);
        switch (id) {
        case IDCANCEL:
            if ((m_flags & kFlagHasCancel) != 0)
                EndBox(IDCANCEL);
            else if ((m_flags & kFlagOkOnly) != 0)
                EndBox(IDOK);
            return TRUE;
        case 8:
        case kIdCheckBox:
            return TRUE;
        case kIdHelp: {
            wchar_t path[MAX_PATH] = {};
            GetModuleFileNameW(nullptr, path, MAX_PATH);
            wchar_t* dot = wcsrchr(path, L'.');
            wchar_t* slash = wcsrchr(path, L'\\');
            if (dot != nullptr && (slash == nullptr || dot > slash) && (dot - path) + 5 < MAX_PATH)
                wcscpy(dot, L".hlp");
            if (m_params.helpContext != 0)
                g_system.winHelp(window, path, HELP_CONTEXT, static_cast<ULONG_PTR>(m_params.helpContext));
            else
                g_system.winHelp(window, path, HELP_FINDER, 0);
            return TRUE;
        }
        case kIdReport:
            if (m_params.report != nullptr)
                m_params.report(m_text.c_str(), m_params.reportValue);
            return TRUE;
        default: {
            int result = id | (fromCountdown ? static_cast<int>(0x80000000) : 0);
            if (m_checkKind != 0 && IsDlgButtonChecked(window, kIdCheckBox) == BST_CHECKED)
                result |= m_checkKind << 24;
            EndBox(result);
            return TRUE;
        }
        }
    }
    case WM_TIMER:
        if (wParam == 1) {
            // The full count shows from the opening, so the tick that shows 0
            // is the last second's and presses the button: n seconds, n ticks.
            // A tick after a stopped countdown changes nothing.
            if (m_timeout > 0) {
                --m_timeout;
                ShowCountdown(window);
                if (m_timeout == 0) {
                    g_system.killTimer(window, 1);
                    SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(m_defaultId) | 0x80000000, 0);
                }
            }
        } else if (wParam == 2) {
            if (m_disabledTime > 0) {
                std::wstring caption = m_caption.substr(0, 1023) + L" " + std::to_wstring(m_disabledTime);
                SetWindowTextW(window, caption.c_str());
                --m_disabledTime;
            } else {
                g_system.killTimer(window, 2);
                EnableButtons(window, true);
                if ((m_flags & (kFlagHasCancel | kFlagOkOnly)) != 0)
                    EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
                SetWindowTextW(window, m_caption.substr(0, 1023).c_str());
                RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            }
        }
        return TRUE;
    }
    return FALSE;
}

// Sized from the texts themselves, whatever their lengths.
void CMessageBoxExTemplate::CopyToClipboard(HWND window) const
{
    const std::wstring dashes = std::wstring(27, L'-') + L"\r\n";
    std::wstring text =
        dashes + m_caption.substr(0, 999) + L"\r\n" + dashes + m_text.substr(0, 3999) + L"\r\n" + dashes;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (lstrcmpiW(name, L"Button") != 0)
            continue;
        wchar_t label[199] = {};
        GetWindowTextW(child, label, 199);
        for (const wchar_t* p = label; *p != L'\0'; ++p) {
            if (*p != L'&')
                text += *p;
        }
        text += L"   ";
    }
    text += L"\r\n" + dashes;
    if (!OpenClipboard(window))
        return;
    EmptyClipboard();
    CGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t)));
    void* target = memory ? GlobalLock(memory) : nullptr;
    if (target != nullptr) {
        std::memcpy(target, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        // The clipboard owns the block once it takes it.
        if (SetClipboardData(CF_UNICODETEXT, memory) != nullptr)
            memory.Detach();
    }
    CloseClipboard();
}

MessageBoxExSystem SetMessageBoxExSystem(const MessageBoxExSystem& system)
{
    const MessageBoxExSystem old = g_system;
    g_system = system;
    return old;
}

int ShowMessageBoxEx(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                     const MessageBoxExParams* params)
{
    if (owner == nullptr) {
        HWND active = GetActiveWindow();
        owner = active != nullptr ? GetLastActivePopup(active) : nullptr;
    }
    if ((type & 0x1000) != 0 && (type & 0x10) != 0)
        return g_system.messageBox(owner, text, caption, type);
    MessageBoxExParams copy;
    if (params != nullptr) {
        copy = *params;
    } else {
        std::memset(&copy, 0, sizeof(copy));
        copy.textColor = static_cast<COLORREF>(-1);
        copy.backColor = static_cast<COLORREF>(-1);
    }
    copy.iconName[259] = L'\0';
    copy.customButtons[259] = L'\0';
    copy.reportLabel[261] = L'\0';
    if (copy.timeout >= 1000)
        copy.timeout = 10;
    if (copy.disabledTime >= 1000)
        copy.disabledTime = 10;
    const int os = g_system.osVersion >= 0 ? g_system.osVersion : GetProcessSystemInfo().GetOsVersion();
    if (os > kOsWindowsXP && os != kOsOther)
        copy.options |= kOptionBanner;
    CMessageBoxExTemplate box(owner, text, caption != nullptr ? caption : L"Error", type, copy);
    if ((type & kTypeNoBeep) == 0)
        MessageBeep(type & 0xF0);
    return box.Run();
}
