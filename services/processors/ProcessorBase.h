#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"

// The base of every built-in image processor: a long-lived descriptor that
// the processor provider's enumerator owns and the menus list. A processor
// declares its name and category string numbers (its description is always
// the next number), its icon and tool-bar command where it has one, and
// whether applying it shows an options dialog first. CreateService hands out
// what NewService makes: a service of the processor's own class carrying the
// processor's default options; a processor whose service is not there yet
// makes none, so CreateService answers 0.
//
// The texts are loaded again on every call, so a language change needs
// nothing from a processor; each result stays valid until the same
// operation is called again on the same processor. Read on the main thread.
class CProcessorBase : public IProcessor
{
public:
    CProcessorBase(const CProcessorBase&) = delete;
    CProcessorBase& operator=(const CProcessorBase&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    // Null for the top level.
    const wchar_t* GetCategory() override;
    // The program's shared icon at that size; null when it has none.
    HICON GetIcon(int reserved, int size) override;
    int GetCommandStyle() override { return 0; }
    int GetCommandIndex() override { return 0; }
    int OpensDialog() override { return 1; }
    IProcessorProvider* GetProvider() override { return m_provider; }
    int CreateService(IProcessorService** service) override;

    virtual UINT GetNameId() const = 0;
    UINT GetDescriptionId() const { return GetNameId() + 1; }
    // 0: the top level.
    virtual UINT GetCategoryId() const = 0;
    // 0: no icon.
    virtual UINT GetIconId() const { return 0; }
    // A new service with the default options; null when allocation fails or
    // the processor has no service.
    virtual IProcessorService* NewService() { return nullptr; }

protected:
    explicit CProcessorBase(IProcessorProvider* provider) : m_provider(provider) {}
    ~CProcessorBase() override = default;

private:
    IProcessorProvider* m_provider;
    CString m_name;
    CString m_description;
    CString m_category;
};
