#pragma once

#include "base/core/Platform.h"

#include "services/model/ExplorerInterfaces.h"

class CImage;

// The base of every built-in processor service: one configured application
// of a processor, holding its own option record (in the derived class).
// ShowOptions decodes the first frame of the data as the preview's source and
// runs the service's dialog; Apply(IImageData*) re-encodes every frame of a
// frame container in place through the service's own image operation,
// Apply(CImage*), which derived services override. A derived service that
// overrides that overload brings the other one back with a using line.
//
// Ownership: the caller that obtains a service releases it; a service keeps
// a plain pointer to its processor, so it must not outlive the provider.
// One thread at a time: the dialog on the window thread, Apply on the
// caller's thread (a batch worker, say).
class CProcessorServiceBase : public IProcessorService
{
public:
    CProcessorServiceBase(const CProcessorServiceBase&) = delete;
    CProcessorServiceBase& operator=(const CProcessorServiceBase&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IProcessor* GetProcessor() override { return m_processor; }
    // 1 when the user confirmed the dialog; 0 when cancelled, or when data
    // is given but holds no readable frame (no dialog shows then). Without
    // data the dialog opens with an empty preview.
    int ShowOptions(HWND owner, IImageData* data) override;
    void SetController(IController* controller) override { m_controller = controller; }
    // Every frame of the container, in order, with the same options; the
    // container keeps its frame count and order. 0 as soon as a frame fails
    // to decode, to be processed or to be written back. The data is read and
    // left from its start, so the next step of a chain reads it again.
    int Apply(IImageData* data) override;

    // One image in place; non-zero on success. The base does nothing.
    virtual int Apply(CImage* image);
    // The dialog with image (may be empty) as the preview's source; 1 when
    // confirmed, and only then do the options change. The base has no
    // dialog and answers 1.
    virtual int ShowImageOptions(HWND owner, CImage* image);

    IController* GetController() const { return m_controller; }

protected:
    explicit CProcessorServiceBase(IProcessor* processor) : m_processor(processor) {}
    ~CProcessorServiceBase() override = default;

private:
    IProcessor* m_processor;
    IController* m_controller = nullptr;
};
