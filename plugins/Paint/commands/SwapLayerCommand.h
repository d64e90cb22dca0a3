#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/Command.h"

namespace paint {

// Two layers exchange their places in the stack. Each Execute swaps them in
// the document and then its own two indexes (a no-op for a pair, kept so
// that every run names the same places).
//
// Stream: nothing; the state stays in memory.
class CSwapLayerCommand : public CCommand
{
public:
    // False for a missing paper or an index that names no layer.
    bool Init(CPaintPaper* paper, int first, int second);

    bool Execute() override;

    int GetFirst() const { return m_first; }
    int GetSecond() const { return m_second; }

private:
    int m_first = -1;
    int m_second = -1;
};

} // namespace paint
