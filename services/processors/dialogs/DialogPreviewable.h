#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "image/raster/Image.h"
#include "services/processors/preview/ImagePreview.h"
#include "window/core/TaskService.h"
#include "window/dialogs/ResizableDialog.h"

#include <memory>

class CModule;

// The module whose templates the processors' dialogs run: the program's own
// file, where the dialog templates are.
CModule* GetProcessorDialogModule();

// The base of every processor options dialog: the options above, a live
// preview of the processed image in the place of group box 1108, a status
// line (1187) and OK and Cancel. Each change of the options cancels the
// render in progress through the result image's cancel flag, waits for it
// and queues the next, so at most one render runs and only the latest
// options reach the preview; the completion of a cancelled render is
// dropped, that of a failed one still shown.
//
// Threading: everything runs on the dialog's window thread except Execute
// and Render, which run on the dialog's one render worker. The source image
// is written only before the dialog runs (SetImage) and only read by renders;
// the result image is written by the render and taken over by the preview on
// the window thread once the render has finished. Render reads the options
// through a copy it makes first. The worker is stopped (the render in
// progress cancelled and waited for) when the window goes.
class CDialogPreviewable : public CResizableDialog, public CTaskExecuter
{
public:
    // Group box that marks the preview's place, and the status line.
    static constexpr int kPreviewBoxId = 1108;
    static constexpr int kStatusId = 1187;
    // What Render answers.
    static constexpr int kRenderOk = 0;
    static constexpr int kRenderFailed = -2;
    static constexpr int kRenderCancelled = -3;

    CDialogPreviewable(CModule* module, UINT templateId, HWND owner);
    ~CDialogPreviewable() override;

    // Takes the image's contents over (the caller's is left empty) as the
    // source of every render; false for null. Before the dialog runs.
    virtual bool SetImage(CImage* image);
    // Fills the option controls from the record, before the render worker
    // exists (so a preview asked for here is refused). Base: nothing.
    virtual void InitControls() {}
    // Every handler that changes the options calls this.
    virtual void UpdatePreview() { StartPreview(); }
    // The status line while no render runs.
    virtual void GetStatusText(CString& text);
    // Worker thread: the processed copy into the result image; kRenderOk,
    // kRenderFailed or kRenderCancelled. Base: renders nothing.
    virtual int Render() { return kRenderOk; }

    // Cancels and waits for the render in progress, then queues a new one.
    void StartPreview();
    // "Previewing..." or the hint.
    void SetStatus(bool previewing);

    bool ShouldAutoCenter() override { return true; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void InitLayout() override;

    void OnTaskStarted(void*) override {}
    int Execute(void* data, int id) override;
    // Any thread; never blocks.
    void Cancel(void* data) override;
    void OnTaskCompleted(void* data, int index, int result) override;

    CImagePreview& GetPreview() { return m_preview; }
    const CImage& GetSourceImage() const { return m_source; }
    // Whether the render worker runs (from the dialog's start to its end).
    bool IsRenderServiceRunning() const { return m_tasks != nullptr; }

protected:
    // The first steps of every Render: clears the cancel flag and copies the
    // source, pixels and extra block, into the result image (left as it is
    // without a source).
    void BeginRender();
    // The last: kRenderCancelled when the cancel flag was raised, else
    // kRenderOk.
    int EndRender() const;
    CImage& GetResultImage() { return m_result; }

    // Cancels and waits for the render in progress and ends the worker.
    void StopRenderService();

private:
    void CreatePreview();

    CImagePreview m_preview;
    CImage m_source;
    CImage m_result;
    // Made when the dialog opens and gone with its window, so a dialog object
    // can run again.
    std::unique_ptr<CTaskService> m_tasks;
};
