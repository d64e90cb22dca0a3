#pragma once

// Processors and configured steps for the sheets that edit a processor
// chain: the steps note their options runs and releases in a log shared
// with their clones; a refusing processor makes no step.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "services/model/ExplorerInterfaces.h"

namespace test {

struct CServiceLog
{
    int optionsShown = 0;
    HWND optionsOwner = nullptr;
    // Whether the last options run was given image data.
    bool optionsHadImage = false;
    int releases = 0;
};

// A configured step that notes its options runs and releases; its clones
// share the log.
class CFakeStep final : public IProcessorService
{
public:
    CFakeStep(IProcessor* processor, CServiceLog* log) : m_processor(processor), m_log(log) {}
    int QueryInterface(const GUID&, void**) override { return kResultNotSupported; }
    void Release() override
    {
        ++m_log->releases;
        delete this;
    }
    IProcessor* GetProcessor() override { return m_processor; }
    int ShowOptions(HWND owner, IImageData* image) override
    {
        ++m_log->optionsShown;
        m_log->optionsOwner = owner;
        m_log->optionsHadImage = image != nullptr;
        return 1;
    }
    IProcessorService* Clone() override { return new CFakeStep(m_processor, m_log); }
    void SetController(IController*) override {}
    int Apply(IImageData*) override { return 1; }

private:
    ~CFakeStep() override = default;

    IProcessor* m_processor;
    CServiceLog* m_log;
};

// A processor owned by the test; a refusing one makes no step.
class CFakeProcessor final : public IProcessor
{
public:
    CFakeProcessor(const wchar_t* name, const wchar_t* description, bool options, CServiceLog* log,
                   bool refuses = false)
        : m_name(name), m_description(description), m_options(options), m_log(log), m_refuses(refuses)
    {}
    int QueryInterface(const GUID&, void**) override { return kResultNotSupported; }
    void Release() override {}
    const wchar_t* GetName() override { return m_name; }
    const wchar_t* GetDescription() override { return m_description; }
    const wchar_t* GetCategory() override { return nullptr; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return 0; }
    int GetCommandIndex() override { return 0; }
    int OpensDialog() override { return m_options ? 1 : 0; }
    IProcessorProvider* GetProvider() override { return nullptr; }
    int CreateService(IProcessorService** service) override
    {
        if (m_refuses)
            return 0;
        *service = new CFakeStep(this, m_log);
        return 1;
    }

private:
    const wchar_t* m_name;
    const wchar_t* m_description;
    bool m_options;
    CServiceLog* m_log;
    bool m_refuses;
};

// Highlights a list line as a click does, the notification included.
inline void SelectLine(HWND window, int listId, int line)
{
    SendDlgItemMessageW(window, listId, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, listId)));
}

} // namespace test
