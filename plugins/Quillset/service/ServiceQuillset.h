#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Kit/ServiceBase.h"
#include "services/model/ServiceInterfaces.h"

#include <atomic>
#include <cstdint>

namespace quillset {

class CMonitorProviderQuillset;

// The brush-set library's one service: ABR and JBR brush sets browsed as
// folders of brush images. Besides the kit's service it tells the host its
// open and save filters and its two file types, and offers its settings
// dialog, whose one setting is the colour brushes are painted in.
//
// Initialize reads "BrushColor" once and builds the seven providers in the
// order the host lists them: decode, encode, source, data, explorer, monitor,
// storage. FindProvider searches that list from its start, never from the
// position of the enumerator EnumProviders lends, so a caller that walked
// the enumerator to its end does not make every later lookup fail.
//
// Threads: made, initialised, asked for its dialog and released on the main
// thread. The workers read the brush colour on the host's search and loader
// threads while the dialog may replace it, so it is one atomic integer; the
// provider pointers do not change after Initialize. Ownership: the host owns
// the service; the service owns its providers. Workers keep plain pointers to
// their provider and the service and must be released before it.
class CServiceQuillset final : public kit::CServiceBase,
                               public IFilterStringService,
                               public IFileTypeService,
                               public ISettingService
{
public:
    static constexpr const wchar_t* kBrushColorKey = L"BrushColor";

    CServiceQuillset() = default;

    CServiceQuillset(const CServiceQuillset&) = delete;
    CServiceQuillset& operator=(const CServiceQuillset&) = delete;

    // IKnown for every part: IKnown and IService answer the service itself,
    // each other interface its own part.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    // IFilterStringService: strings 7 and 8 in the plug-in's language.
    const wchar_t* GetOpenFilter() override;
    const wchar_t* GetSaveFilter() override;

    // IFileTypeService: a new enumerator of ".abr" and ".jbr", owned by the
    // caller; 0 without an out pointer or memory.
    int EnumFileTypes(IEnumFileTypes** fileTypes) override;

    // ISettingService: the settings dialog over owner; 1 when the user
    // confirmed it, the colour then in force and stored as "BrushColor".
    int HasSettings() override { return 1; }
    int ShowSettings(HWND owner) override;

    // The colour brushes are painted in, as a COLORREF (0x00BBGGRR); black
    // until a stored value is read. Any thread.
    COLORREF GetBrushColor() const { return m_brushColor.load(std::memory_order_relaxed); }
    // The same colour in the codec's pixel order (blue, green, red, alpha
    // 255), read afresh for every brush painted.
    uint32_t GetBrushPixel() const;
    // Replaces the colour in force without storing it; main thread.
    void SetBrushColor(COLORREF color) { m_brushColor.store(color, std::memory_order_relaxed); }

    // The providers other parts reach: null when they could not be made.
    ISourceProvider* GetSourceProvider() const { return m_sourceProvider; }
    IMonitorProvider* GetMonitorProvider() const;
    // The monitor provider as the storage workers and the New Brush command
    // tell it of changes; null when it could not be made.
    CMonitorProviderQuillset* GetBrushMonitors() const { return m_monitorProvider; }

protected:
    bool OnInitialize() override;

private:
    ~CServiceQuillset() override = default;

    void AddProviders();

    CString m_openFilter;
    CString m_saveFilter;
    std::atomic<COLORREF> m_brushColor{0};
    ISourceProvider* m_sourceProvider = nullptr;
    CMonitorProviderQuillset* m_monitorProvider = nullptr;
};

} // namespace quillset
