#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ListedBase.h"
#include "services/model/ExplorerInterfaces.h"

namespace kit {

// A plug-in editor as the host lists it: for every format, taking the
// current image in memory (input mode 2), with a command of its own unless
// its style is 0 (command 47251 + index). It answers IKnown and IEditor. The
// plug-in's final class names its command, texts and icon, and makes its
// worker in CreateService.
class CEditorBase : public CListedBase<IEditor, IEditorProvider, IID_IEditor>
{
public:
    int GetCommandStyle() override { return m_commandStyle; }
    int GetCommandIndex() override { return m_commandIndex; }
    int CanEditFormat(const wchar_t*) override { return 1; }
    int GetInputMode() override { return kInputCurrentImage; }
    int CanEditUri(const wchar_t*, ILocation*) override { return 0; }

protected:
    CEditorBase(IEditorProvider* provider, int commandStyle, int commandIndex, UINT nameId,
                UINT descriptionId, UINT iconId)
        : CListedBase(provider, nameId, descriptionId, iconId), m_commandStyle(commandStyle),
          m_commandIndex(commandIndex)
    {}
    ~CEditorBase() override = default;

private:
    int m_commandStyle;
    int m_commandIndex;
};

} // namespace kit
