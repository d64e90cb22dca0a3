#pragma once

// Image processors as a service offers them to the host: processors whose
// configured steps note their options runs and releases in a log shared with
// their clones and do a small, checkable piece of work on every frame of the
// image data (invert the colours, or double the size), and a provider that
// owns them. CFakeProcessorProvider::AddStandardSet gives the three a
// plug-in's host tests use: one inverting, one returning a larger image, one
// with options that the user cancels.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/Stream.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataProcessHelper.h"
#include "image/raster/Image.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ServiceInterfaces.h"
#include "support/BorrowedEnum.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace test {

struct CServiceLog
{
    int optionsShown = 0;
    HWND optionsOwner = nullptr;
    // Whether the last options run was given image data.
    bool optionsHadImage = false;
    int releases = 0;
    int applies = 0;
};

// What a processor's steps do to each frame.
enum class ProcessorWork
{
    // Nothing; Apply answers 1.
    None,
    // Inverts blue, green and red of 24- and 32-bit frames (alpha stays);
    // other depths fail.
    Invert,
    // Doubles width and height, each pixel repeated.
    Enlarge,
};

// A processor owned by the test or by a provider; Release does nothing. A
// refusing one makes no step.
class CFakeProcessor final : public IProcessor
{
public:
    CFakeProcessor(const wchar_t* name, const wchar_t* description, bool options = false,
                   CServiceLog* log = nullptr, bool refuses = false)
        : m_name(name), m_description(description), m_options(options), m_log(log), m_refuses(refuses)
    {}
    // A processor listed under a command of its own (style non-zero).
    CFakeProcessor(int style, int index) : m_name(L"processor"), m_description(L"")
    {
        commandStyle = style;
        commandIndex = index;
    }

    IProcessorProvider* provider = nullptr;
    const wchar_t* category = nullptr;
    ProcessorWork work = ProcessorWork::None;
    // What the options dialog answers: 1 confirmed, 0 cancelled.
    int optionsAnswer = 1;
    int commandStyle = 0;
    int commandIndex = 0;

    CServiceLog* GetLog() const { return m_log; }

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProcessor))
            return kResultNotSupported;
        if (object != nullptr)
            *object = static_cast<IProcessor*>(this);
        return 1;
    }
    void Release() override {}
    const wchar_t* GetName() override { return m_name; }
    const wchar_t* GetDescription() override { return m_description; }
    const wchar_t* GetCategory() override { return category; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return commandStyle; }
    int GetCommandIndex() override { return commandIndex; }
    int OpensDialog() override { return m_options ? 1 : 0; }
    IProcessorProvider* GetProvider() override { return provider; }
    int CreateService(IProcessorService** service) override;

private:
    const wchar_t* m_name;
    const wchar_t* m_description;
    bool m_options = false;
    CServiceLog* m_log = nullptr;
    bool m_refuses = false;
};

// A configured step of a processor: its options runs, applies and releases
// go to the log it was given (its clones share it).
class CFakeStep final : public IProcessorService
{
public:
    CFakeStep(CFakeProcessor* processor, CServiceLog* log) : m_processor(processor), m_log(log) {}
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProcessorService))
            return kResultNotSupported;
        if (object != nullptr)
            *object = static_cast<IProcessorService*>(this);
        return 1;
    }
    void Release() override
    {
        if (m_log != nullptr)
            ++m_log->releases;
        delete this;
    }
    IProcessor* GetProcessor() override { return m_processor; }
    int ShowOptions(HWND owner, IImageData* image) override
    {
        if (m_log != nullptr) {
            ++m_log->optionsShown;
            m_log->optionsOwner = owner;
            m_log->optionsHadImage = image != nullptr;
        }
        return m_processor->optionsAnswer;
    }
    IProcessorService* Clone() override { return new CFakeStep(m_processor, m_log); }
    void SetController(IController* controller) override { m_controller = controller; }
    // Every frame of the container, in place; 0 when one cannot be done.
    int Apply(IImageData* data) override
    {
        if (m_log != nullptr)
            ++m_log->applies;
        if (m_processor->work == ProcessorWork::None)
            return 1;
        if (data == nullptr)
            return 0;
        auto* stream = static_cast<Stream*>(data);
        if (!stream->Seek(0, 0, nullptr))
            return 0;
        CImageDataProcessHelper helper(stream);
        const bool done = helper.Process(&CFakeStep::WorkOnFrame, m_processor, 0);
        stream->Seek(0, 0, nullptr);
        return done ? 1 : 0;
    }

    IController* GetController() const { return m_controller; }

private:
    ~CFakeStep() override = default;

    static int WorkOnFrame(CImage* image, void* argument, intptr_t)
    {
        const auto* processor = static_cast<const CFakeProcessor*>(argument);
        const int bits = image->GetBitCount();
        if (bits != 24 && bits != 32)
            return -1;
        const int bytes = bits / 8;
        if (processor->work == ProcessorWork::Invert) {
            for (int y = 0; y < image->GetHeight(); ++y) {
                BYTE* pixel = image->GetRow(y);
                for (int x = 0; x < image->GetWidth(); ++x, pixel += bytes) {
                    for (int channel = 0; channel < 3; ++channel)
                        pixel[channel] = static_cast<BYTE>(255 - pixel[channel]);
                }
            }
            return 0;
        }
        CImage larger;
        if (!larger.Create(static_cast<uint32_t>(image->GetWidth() * 2),
                           static_cast<uint32_t>(image->GetHeight() * 2), static_cast<uint32_t>(bits)))
            return -1;
        for (int y = 0; y < larger.GetHeight(); ++y) {
            const BYTE* source = image->GetRow(y / 2);
            BYTE* target = larger.GetRow(y);
            for (int x = 0; x < larger.GetWidth(); ++x) {
                for (int channel = 0; channel < bytes; ++channel)
                    target[x * bytes + channel] = source[(x / 2) * bytes + channel];
            }
        }
        return image->TakeOver(larger, false) ? 0 : -1;
    }

    CFakeProcessor* m_processor;
    CServiceLog* m_log;
    IController* m_controller = nullptr;
};

inline int CFakeProcessor::CreateService(IProcessorService** service)
{
    if (service == nullptr)
        return kResultMissingArgument;
    if (m_refuses)
        return 0;
    *service = new CFakeStep(this, m_log);
    return 1;
}

// Hands out the processors it owns, in the order added, through one
// enumerator that it lends (the caller does not release it); each call
// starts the walk again from the first. Made with new and released by its
// owner, as a service releases its providers.
class CFakeProcessorProvider final : public IProcessorProvider
{
public:
    explicit CFakeProcessorProvider(IService* service = nullptr) : m_service(service) {}

    int enabled = 1;

    // Takes the processor; it answers this provider from then on.
    CFakeProcessor* Add(CFakeProcessor* processor)
    {
        processor->provider = this;
        m_owned.emplace_back(processor);
        m_processors.push_back(processor);
        return processor;
    }
    // "Invert" (ProcessorWork::Invert), "Enlarge" (ProcessorWork::Enlarge)
    // and "Options", which has options that the user cancels; all log to
    // log.
    void AddStandardSet(CServiceLog* log)
    {
        Add(new CFakeProcessor(L"Invert", L"Inverts the colours", false, log))->work = ProcessorWork::Invert;
        Add(new CFakeProcessor(L"Enlarge", L"Doubles the size", false, log))->work = ProcessorWork::Enlarge;
        Add(new CFakeProcessor(L"Options", L"Asks first", true, log))->optionsAnswer = 0;
    }
    CFakeProcessor* GetAt(size_t index) const { return m_owned[index].get(); }

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) &&
            !SameGuid(iid, IID_IProcessorProvider))
            return 0;
        if (object != nullptr)
            *object = static_cast<IProcessorProvider*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override { return L"Processors"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return enabled; }
    int SetEnabled(int value) override
    {
        enabled = value;
        return 1;
    }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = IID_IProcessorProvider;
        return 1;
    }
    IService* GetService() override { return m_service; }
    int EnumProcessors(IEnumProcessors** processors) override
    {
        if (processors == nullptr)
            return 0;
        if (!m_enumerator)
            m_enumerator.Attach(new CBorrowedEnum<IEnumProcessors, IProcessor>(&m_processors));
        m_enumerator->Reset();
        *processors = m_enumerator.Get();
        return 1;
    }

private:
    ~CFakeProcessorProvider() override = default;

    IService* m_service;
    std::vector<std::unique_ptr<CFakeProcessor>> m_owned;
    std::vector<IProcessor*> m_processors;
    CKnownPtr<IEnumProcessors> m_enumerator;
};

} // namespace test
