#include "base/core/Platform.h"

#include "window/core/SystemInfo.h"

#include "base/system/SystemModule.h"

#include "base/text/String.h"

#include <cstddef>

namespace {

// The structure without iPaddedBorderWidth, which systems before Vista reject.
constexpr UINT kNonClientMetricsSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
static_assert(kNonClientMetricsSize == 500);

} // namespace

SystemInfoSource GetSystemInfoSource()
{
    SystemInfoSource source{};
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    source.getVersionEx = &::GetVersionExW;
    FindProc(kernel, "VerSetConditionMask", source.verSetConditionMask);
    FindProc(kernel, "VerifyVersionInfoW", source.verifyVersionInfo);
    source.systemParametersInfo = &::SystemParametersInfoW;
    source.getCommonControlsVersion = &QueryCommonControlsVersion;
    return source;
}

HRESULT QueryCommonControlsVersion(DLLVERSIONINFO* info)
{
    CLibraryHandle loaded;
    HMODULE module = FindSystemModule(L"comctl32.dll", loaded);
    DLLGETVERSIONPROC getVersion;
    FindProc(module, "DllGetVersion", getVersion);
    if (getVersion == nullptr)
        return E_FAIL;
    return getVersion(info);
}

CSystemInfo::CSystemInfo() : CSystemInfo(GetSystemInfoSource()) {}

CSystemInfo::CSystemInfo(const SystemInfoSource& source) : m_source(source)
{
    m_osVersion = ReadOsVersion();
    ReadMetrics();
    ReadMenuLineHeight();
    DLLVERSIONINFO version{};
    version.cbSize = sizeof(version);
    m_commonControls6 = m_source.getCommonControlsVersion != nullptr &&
                        SUCCEEDED(m_source.getCommonControlsVersion(&version)) && version.dwMajorVersion > 5;
}

int CSystemInfo::ReadOsVersion() const
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (m_source.getVersionEx == nullptr || !m_source.getVersionEx(&info))
        return kOsOther;
    if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        return info.dwMajorVersion > 4 || (info.dwMajorVersion == 4 && info.dwMinorVersion != 0)
                   ? kOsWindows98
                   : kOsWindows95;
    if (info.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return kOsOther;
    int index;
    if (info.dwMajorVersion >= 10)
        index = kOsWindows10;
    else if (info.dwMajorVersion < 5)
        index = kOsWindowsNT4;
    else if (info.dwMajorVersion == 5)
        index = info.dwMinorVersion != 0 ? kOsWindowsXP : kOsWindows2000;
    else if (info.dwMinorVersion == 0)
        index = kOsWindowsVista;
    else if (info.dwMinorVersion == 1)
        index = kOsWindows7;
    else
        index = kOsWindows8;
    // Programs without a manifest that names newer systems are told an older
    // version; the version conditions still answer the truth.
    if (index <= kOsWindows2000)
        return index;
    if (index < kOsWindows10 && IsVersionOrGreater(10, 0, 0))
        return kOsWindows10;
    if (index < kOsWindows8 && IsVersionOrGreater(6, 2, 0))
        return kOsWindows8;
    if (index < kOsWindows7 && IsVersionOrGreater(6, 1, 0))
        return kOsWindows7;
    if (index < kOsWindowsVista && IsVersionOrGreater(6, 0, 0))
        return kOsWindowsVista;
    return index;
}

bool CSystemInfo::IsVersionOrGreater(DWORD major, DWORD minor, WORD servicePackMajor) const
{
    if (m_source.verSetConditionMask == nullptr || m_source.verifyVersionInfo == nullptr)
        return false;
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.wServicePackMajor = servicePackMajor;
    ULONGLONG conditions = 0;
    conditions = m_source.verSetConditionMask(conditions, VER_MAJORVERSION, VER_GREATER_EQUAL);
    conditions = m_source.verSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
    conditions = m_source.verSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return m_source.verifyVersionInfo(&info, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                                      conditions) != FALSE;
}

void CSystemInfo::ReadMetrics()
{
    m_iconSize = SIZE{::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)};
    m_smallIconSize = SIZE{::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)};
    m_verticalScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL) + 1;
    m_horizontalScrollHeight = ::GetSystemMetrics(SM_CYHSCROLL) + 1;

    auto ask = [this](UINT action, void* data) {
        return m_source.systemParametersInfo != nullptr && m_source.systemParametersInfo(action, 0, data, 0);
    };
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = kNonClientMetricsSize;
    const bool haveMetrics = ask(SPI_GETNONCLIENTMETRICS, &metrics);
    if (!haveMetrics) {
        metrics = NONCLIENTMETRICSW{};
        metrics.cbSize = kNonClientMetricsSize;
    }
    m_nonClientMetrics = metrics;
    m_borderSize = SIZE{::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER)};
    m_menuFont.Close();
    if (haveMetrics)
        m_menuFont.Attach(::CreateFontIndirectW(&metrics.lfMenuFont));

    // Each flag exists from a given system on; older ones reject the query.
    const bool windows2000OrLater = m_osVersion != kOsOther && m_osVersion >= kOsWindows2000;
    const bool xpOrLater = m_osVersion != kOsOther && m_osVersion >= kOsWindowsXP;
    auto flag = [&](UINT action, BOOL& value) {
        BOOL answer = FALSE;
        value = ask(action, &answer) ? answer : FALSE;
    };
    m_menuAnimation = m_keyboardCues = m_menuFade = m_uiEffects = m_flatMenu = FALSE;
    if (m_osVersion == kOsWindows98 || windows2000OrLater)
        flag(SPI_GETMENUANIMATION, m_menuAnimation);
    if (windows2000OrLater) {
        flag(SPI_GETKEYBOARDCUES, m_keyboardCues);
        flag(SPI_GETUIEFFECTS, m_uiEffects);
        flag(SPI_GETMENUFADE, m_menuFade);
    }
    if (xpOrLater)
        flag(SPI_GETFLATMENU, m_flatMenu);
}

void CSystemInfo::ReadMenuLineHeight()
{
    CClientDC screen(nullptr);
    if (!screen)
        return;
    HGDIOBJ font = m_menuFont.Get();
    if (font == nullptr)
        font = ::GetStockObject(DEFAULT_GUI_FONT);
    if (font == nullptr)
        font = ::GetStockObject(SYSTEM_FONT);
    CSelectedObject selected(screen, font);
    TEXTMETRICW metrics{};
    if (::GetTextMetricsW(screen, &metrics))
        m_menuLineHeight = metrics.tmHeight + metrics.tmExternalLeading;
}

void CSystemInfo::Refresh()
{
    ReadMetrics();
    ReadMenuLineHeight();
}

bool CSystemInfo::IsMenuAnimation() const
{
    return m_menuAnimation && (m_osVersion == kOsOther || m_osVersion < kOsWindows2000 || m_uiEffects);
}

SIZE CSystemInfo::GetScreenSize()
{
    return SIZE{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

SIZE CSystemInfo::GetCursorSize()
{
    return SIZE{::GetSystemMetrics(SM_CXCURSOR), ::GetSystemMetrics(SM_CYCURSOR)};
}

CSystemInfo& GetProcessSystemInfo()
{
    static CSystemInfo info;
    return info;
}
