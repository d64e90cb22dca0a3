#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DecorationDialog.h"
#include "services/processors/options/AddImageOption.h"
#include "services/processors/preview/ImagePreviewObserver.h"

class CProcessorServiceAddImage;
class IServiceManager;

// The options of "Add Image" (template 266): the overlay file's path (typed
// or browsed for), its place by alignment and margins (typed, or set by a
// click on the preview by thirds) and its opacity on a slider. The preview
// of a path that cannot be read shows the failure.
class CDialogAddImage : public CDecorationDialog<CAddImageOption>, public CImagePreviewObserver
{
public:
    static constexpr UINT kTemplateId = 266;
    static constexpr int kPathId = 1498;
    static constexpr int kBrowseId = 1002;
    static constexpr int kOpacitySliderId = 1229;
    static constexpr int kOpacityTextId = 1230;

    // service: where the overlay and the open dialog's filter come from; may
    // be null (no file can be read then). module null: the program's own.
    CDialogAddImage(HWND owner, CProcessorServiceAddImage* service, CModule* module = nullptr);
    ~CDialogAddImage() override;

    void InitControls() override;
    void GetStatusText(CString& text) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnPreviewClick(const RECT& rect, const POINT& point) override;
    // Everything read once more; stays open while a list has no selection.
    void OnOK() override;

    // The filter of the open dialog: every service's open filters, then
    // "All Files".
    CString BuildOpenFilter() const;

protected:
    int ApplyEffect(CImage* image, const CAddImageOption& option) override;

private:
    bool OnCommand(int id, int code);
    void OnBrowse();
    void OnHScroll();
    IServiceManager* GetServiceManager() const;

    CProcessorServiceAddImage* m_service;
    // Set while a click writes into the controls.
    bool m_updating = false;
};
