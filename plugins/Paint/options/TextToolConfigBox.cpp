#include "base/core/Platform.h"

#include "plugins/Paint/options/TextToolConfigBox.h"

#include "plugins/Paint/text/TextTool.h"

namespace paint {

CTextTool* CTextToolConfigBox::GetTextTool() const
{
    return dynamic_cast<CTextTool*>(GetTool());
}

bool CTextToolConfigBox::PopulateItems()
{
    AddDrawModeItem();
    return CPaintToolConfigBox::PopulateItems();
}

} // namespace paint
