#pragma once

#include "base/core/Platform.h"

class CProcessorSimpleOptionBase;

// The option record of a one-parameter processor: the value and the
// processor that interprets it (borrowed; processors outlive their
// services and dialogs).
class CProcessorSimpleOption
{
public:
    CProcessorSimpleOption() = default;
    CProcessorSimpleOption(int value, CProcessorSimpleOptionBase* processor)
        : m_value(value), m_processor(processor)
    {}
    CProcessorSimpleOption(const CProcessorSimpleOption&) = default;
    CProcessorSimpleOption& operator=(const CProcessorSimpleOption&) = default;

    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    CProcessorSimpleOptionBase* GetProcessor() const { return m_processor; }
    void SetProcessor(CProcessorSimpleOptionBase* processor) { m_processor = processor; }

private:
    int m_value = 0;
    CProcessorSimpleOptionBase* m_processor = nullptr;
};
